#pragma once

#include "app/AppLinkHost.h"

#include <QByteArray>
#include <QList>

// The main window's link host for one command: remembers the names the
// user chose to erase, so the status bar can name them afterwards.
class CommandLinkHost : public AppLinkHost
{
public:
    using AppLinkHost::AppLinkHost;

    bool ChooseFilesToErase(QList<QByteArray> &names) override;

    const QList<QByteArray> &ChosenToErase() const { return ToErase; }

private:
    QList<QByteArray> ToErase;
};
