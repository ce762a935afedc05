#pragma once

#include "link/LinkHost.h"
#include "link/ui/LinkStatusDialog.h"

#include <QPointer>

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
    void ShowStatusDetail(const QString &text) override;
    void CloseStatus() override;
    void SetStatusVisible(bool visible) override;
    void ShowMessage(MessageKind kind, const QString &text) override;
    void PumpMessages() override;
    // The status window stays up, its button reading "OK", until pressed.
    void HoldStatus() override;

    // The handheld commands' questions, with the link's own dialogs. Confirm
    // is a message box; the main frame sends it through its prompts.
    ExistsChoice AskFileExists(QByteArray &name) override;
    bool Confirm(const QString &text) override;
    bool ChooseFilesToSave(QList<QByteArray> &names, QString &folder, bool &includeModel) override;
    bool ChooseFilesToErase(QList<QByteArray> &names) override;
    bool ChooseConfigFile(QString &path, QByteArray &configId) override;

    // The open status window, or null between operations.
    LinkStatusDialog *StatusDialog() const { return Status; }

protected:
    QWidget *Owner;

private:
    QPointer<LinkStatusDialog> Status;
};
