#pragma once

#include <QString>

#include <chrono>

// The count shown while a file downloads: the bytes received, of the size
// expected when that is known (with a percentage and the time left at the
// rate so far), else with the rate. A new line is due at most once a second,
// so a console gets one line per update rather than one per chunk.
class DownloadProgress
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds Interval{1000};

    // A new file begins; `expected` is 0 when its size is not known.
    void Begin(const QString &name, qint64 expected);
    // `bytes` more of it came at `now`; true when a new line is due.
    bool Add(qint64 bytes, Clock::time_point now = Clock::now());
    // The status line as of the last Add.
    QString Text() const;
    qint64 Received() const { return Got; }

    // The status line for `received` bytes of `name` (of `expected`, when
    // not 0), `counted` of them having come in `elapsed`.
    static QString Describe(const QString &name, qint64 received, qint64 expected, qint64 counted,
                            std::chrono::milliseconds elapsed);

private:
    QString Name;
    qint64 Expected = 0;
    qint64 Got = 0;
    qint64 FirstChunk = 0; // its bytes were on their way before the clock started
    Clock::time_point Start;
    Clock::time_point Last;
    Clock::time_point Shown;
    bool EverShown = false;
};
