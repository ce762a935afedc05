#include "link/SerialLink.h"

#include "link/LinkHost.h"
#include "link/LinkLog.h"
#include "link/PortNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr unsigned CflagFlow = CRTSCTS;
constexpr unsigned IflagFlow = IXON | IXOFF | IXANY;

// Why a port that Qt reports broken failed, in the system's own words: one
// more read of the device gives the real errno (Qt's own calls may have
// changed errno since), and 0 for an end of file, a hang-up. Bytes that
// read still brings are appended to `tail`.
int FailureCode(int fd, QByteArray &tail)
{
    char buffer[512];
    // A device that keeps sending while it fails is not read for ever.
    while (tail.size() < 64 * 1024) {
        errno = 0;
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            tail.append(buffer, count);
            continue;
        }
        if (count == 0)
            return 0;
        if (errno == EINTR)
            continue;
        // A broken port that has nothing to say yet is still broken: Qt saw
        // it fail, and the reason of a vanished device is an I/O error.
        return errno == EAGAIN ? EIO : errno;
    }
    return EIO;
}

} // namespace

SerialLink::SerialLink(LinkHost *host, LinkLog *log)
    : Host(host)
    , Log(log ? log : &NoLog)
{
}

std::chrono::milliseconds SerialLink::CharTimes(int count) const
{
    const qint64 bits = qint64(count) * 10;
    return std::chrono::milliseconds((bits * 1000 + Rate - 1) / Rate);
}

SerialLink::~SerialLink()
{
    Close();
}

std::chrono::milliseconds SerialLink::QuietFor() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - LastActivity);
}

QString SerialLink::DevicePath(const QString &portName)
{
    QString device = PortDevice(portName);
#ifndef Q_OS_WIN
    // Qt takes a name that does not start with "/", "./" or "../" for one in
    // /dev: "p/bd" would open /dev/p/bd. A path is a path from the current
    // folder, as everywhere else; a bare name that is no file here
    // ("ttyUSB0") stays Qt's name in /dev.
    if (!device.isEmpty() && QDir::isRelativePath(device)
        && (device.contains(QLatin1Char('/')) || QFileInfo::exists(device)))
        device = QFileInfo(device).absoluteFilePath();
#endif
    return device;
}

int SerialLink::Open(const QString &portName, int inputQueue, int outputQueue)
{
    // A tty's kernel queues have a fixed size; the FIFO bounds what we hold.
    (void)inputQueue;
    (void)outputQueue;
    const QString device = DevicePath(portName);
    Device = device;
    Log->Event(QStringLiteral("open ") + device);
    // Opening a port through Qt clears its flow control; what the driver had
    // is read first so SetLine can leave it as it was.
    FlowCflag = FlowIflag = 0;
    if (const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK); fd >= 0) {
        termios line{};
        if (::tcgetattr(fd, &line) == 0) {
            FlowCflag = line.c_cflag & CflagFlow;
            FlowIflag = line.c_iflag & IflagFlow;
        }
        ::close(fd);
    }
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    if (!port->open(QIODevice::ReadWrite)) {
        Log->Event(QStringLiteral("open failed: ") + port->errorString());
        OpenFailure = QStringLiteral("%1: %2").arg(device, port->errorString());
        // Serial devices belong to the group "dialout" on most systems.
        if (port->error() == QSerialPort::PermissionError)
            OpenFailure += QStringLiteral(" (the user must be in the \"dialout\" group)");
        return -1;
    }
    OpenFailure.clear();
    Port = std::move(port);
    Lost = false;
    LostWhy.clear();
    Spilled.clear();
    LastActivity = std::chrono::steady_clock::now();
    RestoreFlowControl();
    return OpenSucceeded;
}

void SerialLink::RestoreFlowControl()
{
    termios line{};
    const int fd = int(Port->handle());
    if (::tcgetattr(fd, &line) != 0)
        return;
    line.c_cflag = (line.c_cflag & ~CflagFlow) | FlowCflag;
    line.c_iflag = (line.c_iflag & ~IflagFlow) | FlowIflag;
    ::tcsetattr(fd, TCSANOW, &line);
}

void SerialLink::OpenReplay(const QByteArray &received)
{
    Close();
    Replay = received;
    Replaying = true;
    Lost = false;
}

bool SerialLink::SetLine(int baud)
{
    Rate = baud;
    Log->Event(QStringLiteral("rate %1").arg(baud));
    if (!Port)
        return false;
    const bool ok = Port->setBaudRate(baud) && Port->setDataBits(QSerialPort::Data8)
        && Port->setParity(QSerialPort::NoParity) && Port->setStopBits(QSerialPort::OneStop);
    // A pseudo-terminal has no modem lines and refuses these; the line still works.
    Port->setDataTerminalReady(false);
    Port->setRequestToSend(false);
    Port->clearError();
    RestoreFlowControl();
    return ok;
}

bool SerialLink::PurgeInput()
{
    Log->Event(QStringLiteral("purge input"));
    return Port && Port->clear(QSerialPort::Input);
}

bool SerialLink::PurgeOutput()
{
    Log->Event(QStringLiteral("purge output"));
    return Port && Port->clear(QSerialPort::Output);
}

void SerialLink::MarkLost(int errorCode)
{
    // The port is closed at once: a vanished device would otherwise fail
    // every poll of the protocol. What it had received stays to be read.
    QByteArray tail;
    if (Port) {
        const int code = FailureCode(int(Port->handle()), tail);
        if (errorCode < 0)
            errorCode = code;
        const QByteArray left = Port->readAll() + tail;
        if (!left.isEmpty()) {
            Log->Received(left);
            LastActivity = std::chrono::steady_clock::now();
        }
        Spilled += left;
        Port->close();
    }
    Port.reset();
    Lost = true;
    // A hang-up (the unit's end closed, an adapter unplugged) reads as an
    // end of file; the system's word for any I/O on the port from then on
    // is an I/O error, or no such device once the device is gone.
    const bool hungUp = errorCode <= 0;
    if (hungUp)
        errorCode = QFileInfo::exists(Device) ? EIO : ENODEV;
    LostWhy = QStringLiteral("%1: %2%3")
                  .arg(Device, QString::fromLocal8Bit(std::strerror(errorCode)),
                       hungUp ? QStringLiteral(" (hung up)") : QString());
    Log->Event(QStringLiteral("port lost: ") + LostWhy);
}

bool SerialLink::PumpReceived()
{
    if (Replaying) {
        const qsizetype take = qMin(Replay.size(), FifoSize - ReceiveFifo.size());
        if (take > 0) {
            Log->Received(Replay.first(take));
            ReceiveFifo.append(Replay.first(take));
            Replay.remove(0, take);
            LastActivity = std::chrono::steady_clock::now();
        }
        if (ReceiveFifo.isEmpty() && !Lost) {
            Lost = true;
            LostWhy = QStringLiteral("the recorded bytes have ended");
        }
        return ReceiveFifo.isEmpty();
    }
    if (Port) {
        Port->clearError();
        pollfd ready{int(Port->handle()), POLLIN, 0};
        // Without an event loop nothing is read: pull while the kernel holds
        // bytes, but only as much as the FIFO can take; the rest stays queued.
        while (Port->bytesAvailable() < FifoSize - ReceiveFifo.size() && ::poll(&ready, 1, 0) > 0) {
            if (!(ready.revents & POLLIN)) {
                MarkLost(-1); // hung up with nothing left to read
                break;
            }
            if (!Port->waitForReadyRead(0)) {
                const QSerialPort::SerialPortError error = Port->error();
                if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
                    MarkLost(-1);
                break;
            }
        }
        if (Port) {
            const qint64 take = qMin<qint64>(Port->bytesAvailable(), FifoSize - ReceiveFifo.size());
            if (take > 0) {
                const QByteArray bytes = Port->read(take);
                Log->Received(bytes);
                ReceiveFifo.append(bytes);
                LastActivity = std::chrono::steady_clock::now();
            }
        }
    }
    // What the port delivered before it went, as far as the FIFO takes it.
    if (!Spilled.isEmpty()) {
        const qsizetype take = qMin(Spilled.size(), FifoSize - ReceiveFifo.size());
        ReceiveFifo.append(Spilled.first(take));
        Spilled.remove(0, take);
    }
    return ReceiveFifo.isEmpty();
}

bool SerialLink::OutputDrained()
{
    if (!Port)
        return true;
    Port->clearError();
    if (Port->bytesToWrite() > 0 && !Port->flush()) {
        const QSerialPort::SerialPortError error = Port->error();
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
            MarkLost(-1);
            return true;
        }
    }
    int queued = 0;
    if (::ioctl(int(Port->handle()), TIOCOUTQ, &queued) != 0)
        queued = 0;
    return Port->bytesToWrite() == 0 && queued == 0;
}

qsizetype SerialLink::DropReceived()
{
    const qsizetype count = ReceiveFifo.size();
    ReceiveFifo.clear();
    return count;
}

int SerialLink::PeekByte()
{
    PumpReceived();
    if (ReceiveFifo.isEmpty())
        return -1;
    return static_cast<signed char>(ReceiveFifo.front());
}

std::uint8_t SerialLink::ReadByte()
{
    PumpReceived();
    if (ReceiveFifo.isEmpty())
        return NoByte;
    const auto byte = static_cast<std::uint8_t>(ReceiveFifo.front());
    ReceiveFifo.remove(0, 1);
    return byte;
}

int SerialLink::WriteByte(std::uint8_t byte)
{
    if (WriteBytes(QByteArray(1, char(byte))) < 0) {
        WaitPause();
        return -1;
    }
    return 0;
}

qint64 SerialLink::WriteBytes(const QByteArray &bytes)
{
    if (Replaying && !Lost)
        return bytes.size();
    if (!Port)
        return -1;
    Port->clearError();
    const qint64 written = Port->write(bytes);
    if (written < 0)
        return -1;
    Log->Sent(bytes.first(written));
    LastActivity = std::chrono::steady_clock::now();
    if (!Port->flush()) {
        const QSerialPort::SerialPortError error = Port->error();
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
            MarkLost(-1);
            return -1;
        }
    }
    return written;
}

bool SerialLink::ArmPause(int ticks)
{
    PauseDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(10) * ticks;
    PauseArmed = true;
    return true;
}

int SerialLink::WaitPause()
{
    // Never armed counts as fired: a wait must not block for ever.
    if (!PauseArmed || Replaying)
        return 0;
    // What arrives meanwhile is taken in every 2 ms (a byte time at 4800
    // baud): bytes left in the driver are lost when the line hangs up (the
    // kernel drops them), and a file's first bytes must survive the unit
    // hanging up after them.
    for (auto now = std::chrono::steady_clock::now(); now < PauseDeadline; now = std::chrono::steady_clock::now()) {
        if (Port)
            PumpReceived();
        std::this_thread::sleep_until(std::min(PauseDeadline, now + std::chrono::milliseconds(2)));
    }
    return 0;
}

void SerialLink::Close()
{
    if (Port)
        Port->close();
    Port.reset();
    ReceiveFifo.clear();
    Spilled.clear();
    Replay.clear();
    Replaying = false;
}
