#pragma once

#include <QString>

// A print asked for on the command line (-p, /p) that cannot be done: the
// reason goes to the console the program was started from, where no one may
// see a message box, and the program ends with a failing exit code once its
// event loop runs.
class CommandLinePrintFailure
{
public:
    static constexpr int ExitCode = 1;
    static void End(const QString &document, const QString &reason);
};
