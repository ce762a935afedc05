#include "link/ConsoleStopSignal.h"

#include <atomic>
#include <windows.h>

namespace {

// The control event plus one, so that Ctrl+C (event 0) is not "none".
std::atomic<int> StopEvent = 0;

BOOL WINAPI OnConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE; // closing the console or logging off ends the process
    StopEvent = int(event) + 1;
    return TRUE;
}

} // namespace

void CatchConsoleStop()
{
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

int ConsoleStopSignal()
{
    return StopEvent;
}

QString ConsoleStopName(int signal)
{
    return signal == int(CTRL_BREAK_EVENT) + 1 ? QStringLiteral("Ctrl+Break") : QStringLiteral("Ctrl+C");
}

QString ConsoleStopReason(int signal)
{
    return ConsoleStopName(signal);
}
