/*
 * Passes the link's messages and questions to the application's Ask(), and leaves the choice of
 * files to the base class, keeping only the folder it gives.
 */
#include "app/AppLinkHost.h"

#include "app/CTarnwellApp.h"


AppLinkHost::AppLinkHost(CTarnwellApp &app, QWidget *owner)
    : WidgetLinkHost(owner)
    , App(app)
{
}

void AppLinkHost::ShowMessage(MessageKind kind, const QString &text)
{
    switch (kind) {
    case MessageKind::PortError:
        // A port error is given no parent, while the other kinds are given Owner.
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
    // A question before erasing: a warning, not an error.
    return App.Ask().Confirm(Owner, text, QMessageBox::Warning);
}

bool AppLinkHost::ChooseFilesToSave(QList<QByteArray> &names, QString &folder, bool &includeModel)
{
    if (!WidgetLinkHost::ChooseFilesToSave(names, folder, includeModel))
        return false;
    // Set only after the base call succeeds, so a failed choice leaves the earlier Folder in
    // place.
    Folder = folder;
    return true;
}
