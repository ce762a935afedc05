#pragma once

#include "link/LinkHost.h"

#include <QPointer>

class LinkStatusDialog;
class QWidget;

// The link's host in the application: LinkStatusDialog for the status line,
// message boxes for messages, the event loop for pumping. The main frame
// may derive from it to send the boxes through its own prompts.
class WidgetLinkHost : public LinkHost
{
public:
    explicit WidgetLinkHost(QWidget *owner);
    ~WidgetLinkHost() override;

    void OpenStatus(bool topmost) override;
    void ShowStatus(const QString &text) override;
    void CloseStatus() override;
    void SetStatusVisible(bool visible) override;
    void ShowMessage(MessageKind kind, const QString &text) override;
    void PumpMessages() override;

    // The open status window, or null between operations.
    LinkStatusDialog *StatusDialog() const { return Status; }

protected:
    QWidget *Owner;

private:
    QPointer<LinkStatusDialog> Status;
};
