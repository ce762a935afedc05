#pragma once

#include "link/ui/WidgetLinkHost.h"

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

private:
    CTarnwellApp &App;
};
