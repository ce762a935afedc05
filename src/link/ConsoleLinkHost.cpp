/*
 * Prints a link operation's status lines and messages to a stream, and turns a signal or an
 * expired deadline into LinkStopFlag. PumpMessages is the one place where either is noticed, so a
 * stop takes effect when the running operation next pumps. StoppedBySignal and TimedOut stay set
 * afterwards, so a later pump raises the flag again even if a new operation has cleared it.
 */
#include "link/ConsoleLinkHost.h"

#include "link/ConsoleStopSignal.h"
#include "link/LinkStopFlag.h"

#include <QCoreApplication>

void ConsoleLinkHost::CatchStopSignals()
{
    CatchConsoleStop();
}

void ConsoleLinkHost::StopAfter(int seconds)
{
    Seconds = seconds;
    // With zero or less the deadline is the clock's largest value, which now() does not pass.
    Deadline = seconds > 0 ? std::chrono::steady_clock::now() + std::chrono::seconds(seconds)
                           : std::chrono::steady_clock::time_point::max();
}

QString ConsoleLinkHost::StopReason() const
{
    // When a signal and the time-out both came, the signal is the reason given.
    if (StoppedBySignal)
        return ConsoleStopReason(Signal);
    if (TimedOut)
        return QStringLiteral("the time-out of %1 s (--timeout)").arg(Seconds);
    return LinkHost::StopReason();
}

void ConsoleLinkHost::ShowStatus(const QString &text)
{
    // Forgotten here so that the same reason is printed in full again under a new status line.
    LastDetail.clear();
    std::fprintf(Out, "%s\n", text.toLatin1().constData());
    std::fflush(Out);
}

// The system's reason under a status line, e.g. why the port did not open.
void ConsoleLinkHost::ShowStatusDetail(const QString &text)
{
    if (text.isEmpty())
        return;
    // A reason said again with more after it: only what is new is printed.
    QString added = text;
    // After "A" is shown, "A\nB" prints just "B"; the extra 1 skips the line feed between them.
    if (!LastDetail.isEmpty() && text.startsWith(LastDetail + QLatin1Char('\n')))
        added = text.mid(LastDetail.size() + 1);
    LastDetail = text;
    std::fprintf(Out, "%s\n", added.toLocal8Bit().constData());
    std::fflush(Out);
}

void ConsoleLinkHost::ShowMessage(MessageKind kind, const QString &text)
{
    if (kind != MessageKind::Warning)
        ++ErrorCount;
    const char *prefix = kind == MessageKind::Warning ? "warning" : "error";
    std::fprintf(Out, "%s: %s\n", prefix, text.trimmed().toLatin1().constData());
    std::fflush(Out);
}

void ConsoleLinkHost::PumpMessages()
{
    QCoreApplication::processEvents();
    // The first signal is kept and announced once; later ones change neither the text nor the
    // reason.
    if (const int signal = ConsoleStopSignal(); signal != 0 && !StoppedBySignal) {
        StoppedBySignal = true;
        Signal = signal;
        std::fprintf(Out, "Stopped by %s.\n", ConsoleStopName(signal).toLatin1().constData());
        std::fflush(Out);
    }
    if (!TimedOut && std::chrono::steady_clock::now() > Deadline) {
        TimedOut = true;
        std::fprintf(Out, "Stopped: the operation took longer than its time-out.\n");
        std::fflush(Out);
    }
    if (StoppedBySignal || TimedOut)
        LinkStopFlag = 1;
}

LinkHost::ExistsChoice ConsoleLinkHost::AskFileExists(QByteArray &name)
{
    if (Overwrite)
        return ExistsChoice::Overwrite;
    std::fprintf(Out, "warning: %s exists and is not overwritten (--overwrite replaces it)\n", name.constData());
    std::fflush(Out);
    return ExistsChoice::Skip;
}
