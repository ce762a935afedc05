#pragma once

#include <QString>

// How the link reaches the user: the status window, message boxes and the
// thread's event loop. The application implements it with LinkStatusDialog
// and message boxes; the console tool with plain output.
class LinkHost
{
public:
    enum class MessageKind {
        PortError, // the channel's own boxes: caption "Error", no owner, OK
        Warning,   // application title, warning icon, OK
        Error,     // application title, error icon, OK
    };

    virtual ~LinkHost() = default;

    // The status window opens when an operation starts and closes at its end.
    virtual void OpenStatus(bool topmost) = 0;
    virtual void ShowStatus(const QString &text) = 0;
    virtual void CloseStatus() = 0;
    // Hides the status window while a modal message or dialog is up.
    virtual void SetStatusVisible(bool visible) { (void)visible; }

    virtual void ShowMessage(MessageKind kind, const QString &text) = 0;

    // Dispatches whatever events are waiting, then returns.
    virtual void PumpMessages() = 0;

    // A failure that the status window would keep up until Cancel ("No
    // Handheld Connected.", "Initialize Failed."): a console has no Cancel
    // button, so it ends the operation at once.
    virtual bool CancelOnHeldFailure() const { return false; }
};
