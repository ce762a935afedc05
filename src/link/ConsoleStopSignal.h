#pragma once

#include <QString>

// The console's interrupt (SIGINT and SIGTERM; Ctrl+C and Ctrl+Break on
// Windows), caught so that it stops the running link operation through its
// normal ending instead of ending the process. One file per platform.
void CatchConsoleStop();
// The interrupt that came, 0 while none has.
int ConsoleStopSignal();
// How an interrupt is named in a status line ("signal 2", "Ctrl+C") and in
// the stop reason, with the system's word for it where it has one.
QString ConsoleStopName(int signal);
QString ConsoleStopReason(int signal);
