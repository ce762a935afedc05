#include "link/SerialLink.h"

#include "link/LinkHost.h"
#include "link/LinkLog.h"
#include "link/PortNames.h"

#include <QFile>
#include <QSerialPort>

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

int SerialLink::Open(const QString &portName, int inputQueue, int outputQueue)
{
    // A tty's kernel queues have a fixed size; the FIFO bounds what we hold.
    (void)inputQueue;
    (void)outputQueue;
    const QString device = PortDevice(portName);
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

void SerialLink::MarkLost(int errorCode, bool reading)
{
    // One box at most, then the port is closed: a vanished device would
    // otherwise fail every poll of the protocol.
    Lost = true;
    Log->Event(QStringLiteral("port lost: error %1").arg(errorCode));
    if (Port)
        Port->close();
    Port.reset();
    if (Host && reading)
        Host->ShowMessage(LinkHost::MessageKind::PortError,
                          QStringLiteral("ReadFile failed: GetLastError returned %1 (%2)\n")
                              .arg(unsigned(errorCode))
                              .arg(QString::fromLocal8Bit(std::strerror(errorCode))));
}

bool SerialLink::PumpReceived()
{
    if (Replaying) {
        const qsizetype take = qMin(Replay.size(), FifoSize - ReceiveFifo.size());
        Log->Received(Replay.first(take));
        ReceiveFifo.append(Replay.first(take));
        Replay.remove(0, take);
        if (ReceiveFifo.isEmpty())
            Lost = true;
        return ReceiveFifo.isEmpty();
    }
    if (Port) {
        Port->clearError();
        pollfd ready{int(Port->handle()), POLLIN, 0};
        // Without an event loop nothing is read: pull while the kernel holds
        // bytes, but only as much as the FIFO can take; the rest stays queued.
        while (Port->bytesAvailable() < FifoSize - ReceiveFifo.size() && ::poll(&ready, 1, 0) > 0) {
            if (!(ready.revents & POLLIN)) {
                MarkLost(EIO, true); // hung up with nothing left to read
                break;
            }
            if (!Port->waitForReadyRead(0)) {
                const int code = errno;
                const QSerialPort::SerialPortError error = Port->error();
                if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
                    MarkLost(code, true);
                break;
            }
        }
        if (Port) {
            const qint64 take = qMin<qint64>(Port->bytesAvailable(), FifoSize - ReceiveFifo.size());
            if (take > 0) {
                const QByteArray bytes = Port->read(take);
                Log->Received(bytes);
                ReceiveFifo.append(bytes);
            }
        }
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
            MarkLost(errno, false);
            return true;
        }
    }
    int queued = 0;
    if (::ioctl(int(Port->handle()), TIOCOUTQ, &queued) != 0)
        queued = 0;
    return Port->bytesToWrite() == 0 && queued == 0;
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
    if (!Port->flush()) {
        const QSerialPort::SerialPortError error = Port->error();
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
            MarkLost(errno, false);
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
    if (PauseArmed && !Replaying)
        std::this_thread::sleep_until(PauseDeadline);
    return 0;
}

void SerialLink::Close()
{
    if (Port)
        Port->close();
    Port.reset();
    ReceiveFifo.clear();
    Replay.clear();
    Replaying = false;
}
