#pragma once

#include "link/ui/WidgetLinkHost.h"

#include <QString>

class CTarnwellApp;

// The handheld link's host in the main window: the status window and the
// link's dialogs, with message boxes and confirmations through the
// application's prompts.
class AppLinkHost : public WidgetLinkHost
{
public:
    AppLinkHost(CTarnwellApp &app, QWidget *owner);

    void ShowMessage(MessageKind kind, const QString &text) override;
    bool Confirm(const QString &text) override;
    bool ChooseFilesToSave(QList<QByteArray> &names, QString &folder, bool &includeModel) override;

    // The folder chosen for a download, "" before one was chosen.
    const QString &SaveFolder() const { return Folder; }

private:
    CTarnwellApp &App;
    QString Folder;
};
