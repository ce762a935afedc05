#pragma once

#include "link/LinkStopFlag.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <thread>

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
    // Why the step of the status line failed (a device and the system's
    // reason), shown under it until the next status line.
    virtual void ShowStatusDetail(const QString &text) { (void)text; }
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

    // The operation is over, and its last status (a failure and why, a
    // unit configured, a line the unit did not know) stays shown until the
    // user has read it and pressed the status window's button. The port is
    // no longer waited on meanwhile. Returns once the button was pressed
    // (LinkStopFlag set); at once where no one is there to press it
    // (CancelOnHeldFailure).
    virtual void HoldStatus()
    {
        if (CancelOnHeldFailure())
            return;
        while (LinkStopFlag == 0) {
            PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Who set LinkStopFlag when an operation was stopped from outside the
    // link, in words for the link log: the user's Cancel by default.
    virtual QString StopReason() const { return QStringLiteral("Cancel"); }

    // The questions of the handheld commands. A console has no one to ask:
    // the defaults answer as an unattended run should (skip, no, cancel).

    enum class ExistsChoice { Skip, Overwrite, Rename };
    // The file a download would write exists: skip it, overwrite it, or
    // save under the new `name` (1 to 12 characters) instead.
    virtual ExistsChoice AskFileExists(QByteArray &name)
    {
        (void)name;
        return ExistsChoice::Skip;
    }
    // A Yes/No question with an error icon and No as the default; true for Yes.
    virtual bool Confirm(const QString &text)
    {
        (void)text;
        return false;
    }
    // The Load and Save File(s) dialog: the listed `names` in, the chosen
    // ones out; `folder` and `includeModel` are shown and taken back on OK.
    virtual bool ChooseFilesToSave(QList<QByteArray> &names, QString &folder, bool &includeModel)
    {
        (void)names, (void)folder, (void)includeModel;
        return false;
    }
    // The Erase Files dialog: the listed `names` in, the chosen ones out.
    virtual bool ChooseFilesToErase(QList<QByteArray> &names)
    {
        (void)names;
        return false;
    }
    // The configuration file prompt with its "Serial #:" field: `path`
    // starts as the last file chosen, `configId` as the id of the next unit.
    virtual bool ChooseConfigFile(QString &path, QByteArray &configId)
    {
        (void)path, (void)configId;
        return false;
    }
};
