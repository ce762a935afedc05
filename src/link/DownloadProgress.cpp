/*
 * Counts the bytes of one download and words its status line. Begin resets the count, Add takes
 * each chunk and tells whether a line is due, and Text then describes the state as of that Add.
 */
#include "link/DownloadProgress.h"

#include <QStringList>

namespace {

QString TimeLeft(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 s left").arg(seconds);
    return QStringLiteral("%1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

} // namespace

void DownloadProgress::Begin(const QString &name, qint64 expected)
{
    Name = name;
    Expected = expected;
    Got = FirstChunk = 0;
    EverShown = false;
}

bool DownloadProgress::Add(qint64 bytes, Clock::time_point now)
{
    // The clock starts when the first chunk arrives, so that chunk's own bytes are left out of the
    // rate.
    if (Got == 0) {
        Start = now;
        FirstChunk = bytes;
    }
    Got += bytes;
    Last = now;
    // Chunks inside the interval are still counted; they just wait for a later line.
    if (EverShown && now - Shown < Interval)
        return false;
    EverShown = true;
    Shown = now;
    return true;
}

QString DownloadProgress::Text() const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Last - Start);
    return Describe(Name, Got, Expected, Got - FirstChunk, elapsed);
}

QString DownloadProgress::Describe(const QString &name, qint64 received, qint64 expected, qint64 counted,
                                   std::chrono::milliseconds elapsed)
{
    QStringList parts;
    // More bytes than expected means the size was wrong, so percentage and time left are dropped.
    const bool sized = expected > 0 && received <= expected;
    if (sized)
        parts << QStringLiteral("%1 of %2 bytes").arg(received).arg(expected)
              << QStringLiteral("%1%").arg(received * 100 / expected);
    else
        parts << QStringLiteral("%1 bytes").arg(received);
    // A rate only once there is a second's worth to measure it by.
    if (elapsed >= Interval && counted > 0) {
        // With 3000 of 10000 bytes received and 2000 counted in 2000 ms, this gives 1000 bytes/s
        // and 7 s left. The check on counted also keeps the division below from dividing by zero.
        const double perSecond = double(counted) * 1000.0 / double(elapsed.count());
        parts << QStringLiteral("%1 bytes/s").arg(qRound64(perSecond));
        if (sized)
            parts << TimeLeft(qRound64(double(expected - received) / perSecond));
    }
    return QStringLiteral("Receiving: %1 (%2)").arg(name, parts.join(QStringLiteral(", ")));
}
