#include "app/AppLinkHost.h"

#include "app/CTarnwellApp.h"

#include <QDir>

namespace {

// Each file of `folder` with the time it was last written.
QHash<QString, QDateTime> FileTimes(const QString &folder)
{
    QHash<QString, QDateTime> times;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        times.insert(file.fileName(), file.lastModified());
    return times;
}

} // namespace

AppLinkHost::AppLinkHost(CTarnwellApp &app, QWidget *owner)
    : WidgetLinkHost(owner)
    , App(app)
{
}

void AppLinkHost::ShowMessage(MessageKind kind, const QString &text)
{
    switch (kind) {
    case MessageKind::PortError:
        App.Ask().CaptionedMessage(nullptr, QStringLiteral("Error"), text);
        return;
    case MessageKind::Warning:
        App.Ask().Message(Owner, text, QMessageBox::Warning);
        return;
    case MessageKind::Error:
        App.Ask().Message(Owner, text, QMessageBox::Critical);
        return;
    }
}

bool AppLinkHost::Confirm(const QString &text)
{
    return App.Ask().Confirm(Owner, text, QMessageBox::Critical);
}

bool AppLinkHost::ChooseFilesToSave(QList<QByteArray> &names, QString &folder, bool &includeModel)
{
    if (!WidgetLinkHost::ChooseFilesToSave(names, folder, includeModel))
        return false;
    Folder = folder;
    Before = FileTimes(folder);
    return true;
}

QStringList AppLinkHost::SavedFiles() const
{
    QStringList saved;
    if (Folder.isEmpty())
        return saved;
    const QHash<QString, QDateTime> now = FileTimes(Folder);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (Before.value(it.key()) != it.value())
            saved << it.key();
    }
    saved.sort();
    return saved;
}
