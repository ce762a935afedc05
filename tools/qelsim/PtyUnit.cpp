#include "PtyUnit.h"

#include "QelUnit.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr qsizetype LongestLine = 256;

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

} // namespace

PtyUnit::PtyUnit(QelUnit &unit)
    : Unit(unit)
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
    if (::openpty(&Master, &Slave, nullptr, nullptr, nullptr) != 0 || ::pipe(Wake) != 0)
        return false;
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
    CloseFd(Master);
    CloseFd(Slave);
}

void PtyUnit::Run()
{
    char buffer[512];
    while (!Stopping && !Gone) {
        pollfd fds[2] = {{Master, POLLIN, 0}, {Wake[0], POLLIN, 0}};
        if (::poll(fds, 2, 100) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            if (HangUpRequested) {
                char drained;
                [[maybe_unused]] const auto got = ::read(Wake[0], &drained, 1);
                HangUp();
            }
            break;
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        const ssize_t count = ::read(Master, buffer, sizeof buffer);
        if (count <= 0)
            continue;
        // Bytes the PC sent at another rate arrive as noise: lost.
        if (PcRate() != Unit.Rate())
            continue;
        for (ssize_t i = 0; i < count && !Gone; ++i)
            Serve(buffer[i]);
    }
}

void PtyUnit::Serve(char byte)
{
    switch (byte) {
    case '#': // attention: a fresh command line follows
        Line.clear();
        return;
    case '\n':
        return;
    case '\r': {
        const QelUnit::Answer answer = Unit.Execute(Line);
        Line.clear();
        Send(answer.Bytes, answer.HangUpAt);
        if (answer.NewRate)
            Unit.SetRate(answer.NewRate);
        return;
    }
    default:
        if (Line.size() < LongestLine)
            Line.append(byte);
    }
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

void PtyUnit::Send(const QByteArray &bytes, qint64 hangUpAt)
{
    const QelFaults faults = Unit.Faults();
    const int rate = Unit.Rate();
    const auto byteTime = std::chrono::microseconds(10'000'000 / rate);
    bool lineStart = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i == hangUpAt) {
            HangUp();
            return;
        }
        if (Stopping)
            return;
        // The PC hears the unit only while both use the same rate.
        if (PcRate() == rate && !WriteByte(bytes[i]))
            return;
        if (faults.Pace)
            std::this_thread::sleep_for(byteTime);
        const bool lineEnd = bytes[i] == '\r' || bytes[i] == '\n';
        if (lineStart && !lineEnd && faults.SlowLineMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(faults.SlowLineMs));
        lineStart = lineEnd;
    }
}
