#pragma once

#include "link/LinkHost.h"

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
    void CloseStatus() override {}
    void ShowMessage(MessageKind kind, const QString &text) override;
    void PumpMessages() override;
    bool CancelOnHeldFailure() const override { return true; }
    // An existing file is overwritten only when the user said so up front.
    ExistsChoice AskFileExists(QByteArray &name) override;

    bool Overwrite = false;

private:
    std::FILE *Out;
};
