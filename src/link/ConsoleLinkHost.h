#pragma once

#include "link/LinkHost.h"

#include <QString>

#include <chrono>
#include <cstdio>

// The link's host in a console tool: every status line and message goes to
// a stream (stderr by default), as the status window would show it. A held
// failure ends the operation, since there is no Cancel button to wait for.
class ConsoleLinkHost : public LinkHost
{
public:
    explicit ConsoleLinkHost(std::FILE *out = stderr)
        : Out(out)
    {
    }

    void OpenStatus(bool topmost) override { (void)topmost; }
    void ShowStatus(const QString &text) override;
    void ShowStatusDetail(const QString &text) override;
    void CloseStatus() override {}
    void ShowMessage(MessageKind kind, const QString &text) override;
    // Also the console's Cancel: SIGINT, SIGTERM or the end of the time
    // allowed (see StopAfter) stop the operation through its normal ending.
    void PumpMessages() override;
    bool CancelOnHeldFailure() const override { return true; }
    // The signal or the time-out that stopped the operation, in words.
    QString StopReason() const override;

    // Makes SIGINT and SIGTERM stop the running operation instead of the process.
    static void CatchStopSignals();
    // The operation may take `seconds` from now; 0: no limit.
    void StopAfter(int seconds);
    // An interrupting signal or the time limit stopped the operation.
    bool Interrupted() const { return StoppedBySignal || TimedOut; }
    // Errors shown (refused names, failed writes): a run with any did not
    // do all it was asked to.
    int ErrorCount = 0;
    // An existing file is overwritten only when the user said so up front.
    ExistsChoice AskFileExists(QByteArray &name) override;

    bool Overwrite = false;

private:
    std::FILE *Out;
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
    int Seconds = 0;
    QString LastDetail; // the reason printed under the last status line
    int Signal = 0;
    bool StoppedBySignal = false;
    bool TimedOut = false;
};
