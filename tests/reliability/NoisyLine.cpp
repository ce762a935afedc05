/*
 * Bytes pass between the master of a pseudo-terminal pair and the unit's own terminal, on a thread
 * that Start creates and Stop joins. Run polls both ends, copies the line speed before it relays
 * towards the unit, and leaves reading, spoiling and writing to Relay. The random generator is
 * used on that thread alone; the stop flag and the spoiled count are atomic because other threads
 * touch them. DevicePath has a value only after Start has succeeded.
 */
#include "NoisyLine.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

void CloseFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void MakeRaw(int fd)
{
    // Without raw mode the terminal would echo, wait for whole lines and translate characters,
    // changing bytes the noise never touched.
    termios line{};
    ::tcgetattr(fd, &line);
    ::cfmakeraw(&line);
    ::tcsetattr(fd, TCSANOW, &line);
}

} // namespace

NoisyLine::NoisyLine(const QString &unitDevice, std::uint32_t seed, double errorRate)
    : UnitDevice(unitDevice)
    , Random(seed)
    , ErrorRate(errorRate)
{
}

NoisyLine::~NoisyLine()
{
    Stop();
}

bool NoisyLine::Start()
{
    Unit = ::open(QFile::encodeName(UnitDevice).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (Unit < 0 || ::openpty(&Master, &Slave, nullptr, nullptr, nullptr) != 0)
        return false;
    // Our end stays open, so the PC can close and open its port again.
    MakeRaw(Slave);
    ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
    Device = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(Slave));
    Stopping = false;
    Thread = std::thread([this] { Run(); });
    return true;
}

void NoisyLine::Stop()
{
    // The thread must have ended before the descriptors close, or it could poll a number that is
    // no longer ours. CloseFd leaves -1 behind, so a second Stop, as from the destructor, does
    // nothing more.
    Stopping = true;
    if (Thread.joinable())
        Thread.join();
    CloseFd(Master);
    CloseFd(Slave);
    CloseFd(Unit);
}

void NoisyLine::CarryLineSettings()
{
    termios pc{};
    termios unit{};
    if (::tcgetattr(Master, &pc) != 0 || ::tcgetattr(Unit, &unit) != 0)
        return;
    if (::cfgetospeed(&pc) == ::cfgetospeed(&unit))
        return;
    ::cfsetspeed(&unit, ::cfgetospeed(&pc));
    ::tcsetattr(Unit, TCSANOW, &unit);
}

void NoisyLine::Relay(int from, int to)
{
    char buffer[256];
    const ssize_t count = ::read(from, buffer, sizeof buffer);
    if (count <= 0)
        return;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> anyBit(0, 7);
    QByteArray out;
    for (ssize_t i = 0; i < count; ++i) {
        char byte = buffer[i];
        if (chance(Random) >= ErrorRate) {
            out.append(byte);
            continue;
        }
        ++SpoiledCount;
        // The three kinds of damage are about equally likely: of 256 values, 86 give 0 and 85 each
        // give 1 and 2. 0x41 with bit 1 flipped goes out as 0x43.
        switch (anyByte(Random) % 3) {
        case 0: out.append(char(byte ^ (1 << anyBit(Random)))); break; // a flipped bit
        case 1: break;                                                  // lost
        default: out.append(byte).append(char(anyByte(Random))); break; // picked up
        }
    }
    // A line does not wait for a reader that is not there: what cannot be
    // written now is lost, as on a real line.
    for (qsizetype written = 0; written < out.size() && !Stopping;) {
        const ssize_t n = ::write(to, out.constData() + written, size_t(out.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (errno != EAGAIN && errno != EINTR)
            return;
        pollfd ready{to, POLLOUT, 0};
        if (::poll(&ready, 1, 50) == 0)
            return;
    }
}

void NoisyLine::Run()
{
    while (!Stopping) {
        pollfd fds[2] = {{Master, POLLIN, 0}, {Unit, POLLIN, 0}};
        if (::poll(fds, 2, 20) < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN) {
            CarryLineSettings();
            Relay(Master, Unit);
        }
        // Bytes still waiting when the unit hangs up are relayed first; the hang-up below counts
        // only once nothing is left to read.
        if (fds[1].revents & POLLIN)
            Relay(Unit, Master);
        // The unit hung up: so does the line, as an adapter unplugged with it.
        if ((fds[1].revents & (POLLHUP | POLLERR)) && !(fds[1].revents & POLLIN)) {
            CloseFd(Master);
            CloseFd(Slave);
            return;
        }
        // The PC has closed its port for now.
        if ((fds[0].revents & POLLHUP) && !(fds[0].revents & POLLIN))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
