#pragma once

#include "link/LinkHost.h"
#include "link/LinkStopFlag.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>

// The link's host in tests: keeps every status line and message as the user
// would have seen them, and stands in for the user, who presses Cancel when
// `CancelWhen` says so (by default once a failure is held on screen).
class RecordingHost : public LinkHost
{
public:
    void OpenStatus(bool topmost) override
    {
        Open = true;
        Topmost = topmost;
    }
    void ShowStatus(const QString &text) override { Statuses.append(text); }
    void CloseStatus() override { Open = false; }
    void ShowMessage(MessageKind kind, const QString &text) override { Messages.append({kind, text}); }
    void PumpMessages() override
    {
        QCoreApplication::processEvents();
        if (OnPump)
            OnPump();
        if (!Statuses.isEmpty() && CancelWhen(Statuses.last()))
            LinkStopFlag = 1;
    }

    std::function<bool(const QString &)> CancelWhen = [](const QString &status) {
        return status == QLatin1String("No Handheld Connected.") || status == QLatin1String("Initialize Failed.")
            || status == QLatin1String("Port Disconnected.");
    };
    std::function<void()> OnPump;

    struct Message
    {
        MessageKind Kind;
        QString Text;
    };
    QStringList Statuses;
    QList<Message> Messages;
    bool Open = false;
    bool Topmost = false;
};
