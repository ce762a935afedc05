#pragma once

#include "link/ui/WidgetLinkHost.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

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
    // The files that have appeared or changed in that folder since it was
    // chosen: what the download saved, whatever it skipped or renamed.
    QStringList SavedFiles() const;

private:
    CTarnwellApp &App;
    QString Folder;
    QHash<QString, QDateTime> Before;
};
