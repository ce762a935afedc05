/*
 * Records SIGINT or SIGTERM in a flag that the host polls, so the handler does nothing but one
 * store.
 */
#include "link/ConsoleStopSignal.h"

#include <csignal>
#include <cstring>

namespace {

// A handler may interrupt the program anywhere; this type can be written there without being seen
// half changed.
volatile std::sig_atomic_t StopSignal = 0;

void OnStopSignal(int signal)
{
    StopSignal = signal;
}

} // namespace

void CatchConsoleStop()
{
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

int ConsoleStopSignal()
{
    return int(StopSignal);
}

QString ConsoleStopName(int signal)
{
    return QStringLiteral("signal %1").arg(signal);
}

QString ConsoleStopReason(int signal)
{
    return QStringLiteral("signal %1 (%2)").arg(signal).arg(QString::fromLocal8Bit(::strsignal(signal)));
}
