#include "PtyUnit.h"

#include "QelUnit.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr qsizetype LongestLine = 256;
// How long the thread sleeps at most when nothing is due.
constexpr auto IdlePoll = std::chrono::milliseconds(100);

int RateOf(speed_t speed)
{
    switch (speed) {
    case B300: return 300;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    default: return 0;
    }
}

void CloseFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool IsLineEnd(char byte) { return byte == '\r' || byte == '\n'; }

} // namespace

PtyUnit::PtyUnit(QelUnit &unit, QelLine line)
    : Unit(unit)
    , LineMode(line)
{
}

PtyUnit::~PtyUnit()
{
    Stop();
    CloseFd(Master);
    CloseFd(Slave);
    CloseFd(Wake[0]);
    CloseFd(Wake[1]);
    if (!Link.isEmpty())
        QFile::remove(Link);
}

bool PtyUnit::Open(const QString &linkPath)
{
    if (::openpty(&Master, &Slave, nullptr, nullptr, nullptr) != 0 || ::pipe2(Wake, O_CLOEXEC) != 0)
        return false;
    // A program started meanwhile (the tool under test) must not hold the
    // unit's end open: the unit's hang-up would not reach the PC.
    for (const int fd : {Master, Slave})
        ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    // The unit keeps the terminal open itself, so the PC can close and open
    // it again; raw, so nothing is echoed by the line discipline.
    termios line{};
    ::tcgetattr(Slave, &line);
    ::cfmakeraw(&line);
    ::cfsetspeed(&line, B4800);
    ::tcsetattr(Slave, TCSANOW, &line);
    ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
    Device = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(Slave));
    if (Device.isEmpty())
        Device = QString::fromLatin1(::ttyname(Slave));
    if (!linkPath.isEmpty()) {
        QFile::remove(linkPath);
        if (!QFile::link(Device, linkPath))
            return false;
        Link = linkPath;
    }
    return true;
}

int PtyUnit::PcRate() const
{
    // On Linux the master's termios calls reach the slave: these are the
    // settings the PC made.
    termios line{};
    if (::tcgetattr(Master, &line) != 0)
        return 0;
    return RateOf(::cfgetospeed(&line));
}

PtyUnit::Clock::duration PtyUnit::ByteTime() const
{
    // Start bit, 8 data bits, stop bit.
    if (LineMode.Instant)
        return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(10'000'000'000LL / Unit.Rate()));
}

void PtyUnit::Start()
{
    Stopping = false;
    Thread = std::thread([this] { Run(); });
}

void PtyUnit::Stop()
{
    Stopping = true;
    if (Wake[1] >= 0) {
        const char wake = 0;
        [[maybe_unused]] const auto written = ::write(Wake[1], &wake, 1);
    }
    if (Thread.joinable())
        Thread.join();
}

void PtyUnit::RequestHangUp()
{
    HangUpRequested = true;
    if (!Thread.joinable()) {
        HangUp();
        return;
    }
    const char wake = 0;
    [[maybe_unused]] const auto written = ::write(Wake[1], &wake, 1);
}

void PtyUnit::HangUp()
{
    Gone = true;
    Outgoing.clear();
    CloseFd(Master);
    CloseFd(Slave);
}

void PtyUnit::Run()
{
    while (!Stopping && !Gone) {
        auto now = Clock::now();
        while (!Heard.empty() && Heard.front().HeardAt <= now) {
            const InByte in = Heard.front();
            Heard.pop_front();
            Hear(in);
        }
        const Clock::time_point sendAt = SendDue(now);
        if (Gone || Stopping)
            break;
        Clock::time_point wakeAt = std::min(sendAt, now + IdlePoll);
        if (!Heard.empty())
            wakeAt = std::min(wakeAt, Heard.front().HeardAt);
        now = Clock::now();
        const auto wait = std::chrono::floor<std::chrono::milliseconds>(std::max(wakeAt - now, Clock::duration::zero()));
        // poll() counts whole milliseconds: the last fraction is slept exactly.
        if (wait.count() == 0 && wakeAt > now) {
            std::this_thread::sleep_until(wakeAt);
            continue;
        }
        pollfd fds[2] = {{Master, POLLIN, 0}, {Wake[0], POLLIN, 0}};
        if (::poll(fds, 2, int(wait.count())) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            if (HangUpRequested) {
                char drained;
                [[maybe_unused]] const auto got = ::read(Wake[0], &drained, 1);
                HangUp();
            }
            break;
        }
        if (fds[0].revents & POLLIN)
            Receive(Clock::now());
    }
}

void PtyUnit::Receive(Clock::time_point now)
{
    char buffer[512];
    const ssize_t count = ::read(Master, buffer, sizeof buffer);
    if (count <= 0)
        return;
    // Bytes the PC sent at another rate arrive as noise: lost.
    if (PcRate() != Unit.Rate())
        return;
    // The PC's port sends one byte after the other; each is heard whole one
    // byte time after the line was free for it.
    const Clock::duration byteTime = ByteTime();
    for (ssize_t i = 0; i < count; ++i) {
        InputFree = std::max(InputFree, now) + byteTime;
        Heard.push_back({buffer[i], InputFree});
    }
}

void PtyUnit::Hear(const InByte &in)
{
    switch (in.Byte) {
    case '#': // attention: a fresh command line follows
        Line.clear();
        return;
    case '\n':
        return;
    case '\r': {
        const QelUnit::Answer answer = Unit.Execute(Line);
        Line.clear();
        // A unit that echoes as typed has sent the command already.
        const qsizetype skip = LineMode.EchoLines ? 0 : qMin(answer.EchoSize, answer.Bytes.size());
        QList<qsizetype> pauses;
        for (const qsizetype at : answer.PauseAfter)
            pauses.append(at - skip);
        Queue(answer.Bytes.mid(skip), in.HeardAt, answer.HangUpAt < 0 ? -1 : answer.HangUpAt - skip, answer.NewRate,
              pauses, answer.PauseMs);
        return;
    }
    default:
        if (Line.size() >= LongestLine)
            return;
        Line.append(in.Byte);
        if (!LineMode.EchoLines)
            Queue(QByteArray(1, in.Byte), in.HeardAt);
    }
}

void PtyUnit::Queue(const QByteArray &bytes, Clock::time_point readyAt, qint64 hangUpAt, int switchRate,
                    const QList<qsizetype> &pauseAfter, int pauseMs)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i == hangUpAt) {
            Outgoing.push_back({bytes[i], readyAt, 0, true});
            return;
        }
        Outgoing.push_back({bytes[i], readyAt, i == bytes.size() - 1 ? switchRate : 0, false,
                            pauseAfter.contains(i) ? pauseMs : 0});
    }
}

PtyUnit::Clock::time_point PtyUnit::SendDue(Clock::time_point now)
{
    const int rate = Unit.Rate();
    const Clock::duration byteTime = ByteTime();
    const int slowLineMs = Unit.Faults().SlowLineMs;
    while (!Outgoing.empty() && !Stopping) {
        const OutByte &out = Outgoing.front();
        // Against a deadline: a byte leaves one byte time after the line was
        // free for it, so the rate holds however late the thread wakes.
        const Clock::time_point dueAt = std::max(OutputFree, out.ReadyAt) + byteTime;
        if (dueAt > now)
            return dueAt;
        if (out.HangUpHere) {
            HangUp();
            return Clock::time_point::max();
        }
        OutputFree = dueAt;
        // The PC hears the unit only while both use the same rate.
        if (PcRate() == rate && !WriteByte(out.Byte))
            return Clock::time_point::max();
        const bool lineEnd = IsLineEnd(out.Byte);
        if (AtLineStart && !lineEnd && slowLineMs > 0)
            OutputFree += std::chrono::milliseconds(slowLineMs);
        AtLineStart = lineEnd;
        OutputFree += std::chrono::milliseconds(out.PauseMs);
        if (out.SwitchRate)
            Unit.SetRate(out.SwitchRate);
        Outgoing.pop_front();
    }
    return Clock::time_point::max();
}

bool PtyUnit::WriteByte(char byte)
{
    // The master does not block: a PC that stops reading must not keep Stop
    // from ending the thread.
    while (!Stopping) {
        if (::write(Master, &byte, 1) == 1)
            return true;
        if (errno != EAGAIN && errno != EINTR)
            return false;
        pollfd fds[2] = {{Master, POLLOUT, 0}, {Wake[0], POLLIN, 0}};
        ::poll(fds, 2, 100);
    }
    return false;
}
