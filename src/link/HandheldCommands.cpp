#include "link/HandheldCommands.h"

#include "link/LinkOperations.h"

#include <QDir>

bool LoadFilesFromUnit(HandheldState &state, LinkHost &host, QString &dataDir, QStringList *written,
                       QStringList *partial)
{
    if (state.LinkBusy)
        return false;
    state.FileList.clear();
    if (!ListHandheldFiles(state, host, 0))
        return false;

    QList<QByteArray> names = std::exchange(state.FileList, {});
    QString folder = dataDir;
    bool includeModel = true;
    if (!host.ChooseFilesToSave(names, folder, includeModel) || names.isEmpty())
        return false;

    QString saveFolder = QDir::toNativeSeparators(folder);
    if (!saveFolder.endsWith(QDir::separator()))
        saveFolder += QDir::separator();
    state.SaveFolder = dataDir = saveFolder;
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
    if (!host.Confirm(QStringLiteral("Do you realy want to erase the files you selected?")))
        return false;
    state.FileList = names;
    return EraseFiles(state, host);
}

bool FormatUnit(HandheldState &state, LinkHost &host)
{
    if (state.LinkBusy)
        return false;
    if (!host.Confirm(QStringLiteral("Format will erase all the files in Handheld.\nDo you realy want to do it?")))
        return false;
    return RunLinkOperation(state, host, LinkOperation::FormatStorage);
}
