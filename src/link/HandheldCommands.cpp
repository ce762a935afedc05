/*
 * Runs the load, erase and format commands as a chain of steps, each of which can end the command:
 * list the unit's files, let the user choose through the host, then start the transfer. The names
 * travel in state.FileList, which the listing fills and which is refilled with the chosen names
 * just before the transfer.
 */
#include "link/HandheldCommands.h"

#include "doc/MakeFolder.h"
#include "link/LinkOperations.h"

#include <QDir>
#include <QStringList>

bool LoadFilesFromUnit(HandheldState &state, LinkHost &host, QString &dataDir, QStringList *written,
                       QStringList *partial)
{
    // Tested before the list is cleared, because a running listing appends to that same list.
    if (state.LinkBusy)
        return false;
    state.FileList.clear();
    if (!ListHandheldFiles(state, host, 0))
        return false;

    // Moving the names out leaves FileList empty if the user cancels.
    QList<QByteArray> names = std::exchange(state.FileList, {});
    QString folder = dataDir;
    bool includeModel = true;
    if (!host.ChooseFilesToSave(names, folder, includeModel) || names.isEmpty())
        return false;

    QString saveFolder = QDir::toNativeSeparators(folder);
    if (!saveFolder.endsWith(QDir::separator()))
        saveFolder += QDir::separator();
    // The caller's folder changes as soon as the choice is made, so it keeps the new value even
    // when the folder cannot be made.
    state.SaveFolder = dataDir = saveFolder;
    // A missing folder is made; one that cannot be is said once, before
    // the unit is asked for any file.
    if (QString error; !MakeFolder(folder, error)) {
        host.ShowMessage(LinkHost::MessageKind::Error, error);
        return false;
    }
    // The link reads this once the unit answers, to decide whether to ask for its model and config
    // id before the files.
    state.IncludeModel = includeModel;
    state.FileList = names;
    return DownloadFiles(state, host, written, partial);
}

bool EraseFilesOnUnit(HandheldState &state, LinkHost &host)
{
    if (state.LinkBusy)
        return false;
    state.FileList.clear();
    if (!RunLinkOperation(state, host, LinkOperation::ListFiles) || state.FileList.isEmpty())
        return false;

    QList<QByteArray> names = std::exchange(state.FileList, {});
    if (!host.ChooseFilesToErase(names) || names.isEmpty())
        return false;
    // The question names what will go: at most ten names, then how many more.
    QStringList shown;
    // Twelve chosen names show as ten lines and "and 2 more".
    for (qsizetype i = 0; i < names.size() && i < 10; ++i)
        shown << QString::fromLatin1(names[i]);
    if (names.size() > 10)
        shown << QStringLiteral("and %1 more").arg(names.size() - 10);
    if (!host.Confirm(QStringLiteral("Do you really want to erase the files you selected?\n%1").arg(shown.join(QLatin1Char('\n')))))
        return false;
    // Set only after the confirmation, so a refusal leaves no names behind to erase.
    state.FileList = names;
    return EraseFiles(state, host);
}

bool FormatUnit(HandheldState &state, LinkHost &host)
{
    // Refused before the question, so the user does not confirm a format that cannot start.
    if (state.LinkBusy)
        return false;
    if (!host.Confirm(QStringLiteral("Format will erase all the files in Handheld.\nDo you really want to do it?")))
        return false;
    return RunLinkOperation(state, host, LinkOperation::FormatStorage);
}
