#include "link/SerialChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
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
    QByteArray buffer(512, Qt::Uninitialized);
    // A device that keeps sending while it fails is not read for ever.
    while (tail.size() < 64 * 1024) {
        errno = 0;
        const ssize_t count = ::read(fd, buffer.data(), size_t(buffer.size()));
        if (count > 0) {
            tail.append(buffer.constData(), count);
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

bool Broken(const QSerialPort &port)
{
    const QSerialPort::SerialPortError error = port.error();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

} // namespace

struct SerialChannel::Platform
{
    std::unique_ptr<QSerialPort> Port;
    QString Device;
    // The flow-control flags the driver had before the port was opened.
    unsigned FlowCflag = 0;
    unsigned FlowIflag = 0;

    void RestoreFlowControl()
    {
        termios line{};
        const int fd = int(Port->handle());
        if (::tcgetattr(fd, &line) != 0)
            return;
        line.c_cflag = (line.c_cflag & ~CflagFlow) | FlowCflag;
        line.c_iflag = (line.c_iflag & ~IflagFlow) | FlowIflag;
        ::tcsetattr(fd, TCSANOW, &line);
    }
};

QString SerialChannel::DevicePath(const QString &device)
{
    // Qt takes a name that does not start with "/", "./" or "../" for one in
    // /dev: "p/bd" would open /dev/p/bd. A path is a path from the current
    // folder, as everywhere else; a bare name that is no file here
    // ("ttyUSB0") stays Qt's name in /dev.
    if (!device.isEmpty() && QDir::isRelativePath(device)
        && (device.contains(QLatin1Char('/')) || QFileInfo::exists(device)))
        return QFileInfo(device).absoluteFilePath();
    return device;
}

SerialChannel::SerialChannel()
    : Port(std::make_unique<Platform>())
{
}

SerialChannel::~SerialChannel()
{
    Close();
}

bool SerialChannel::Open(const QString &device, int inputQueue, int outputQueue, QString &error)
{
    // A tty's kernel queues have a fixed size; the FIFO bounds what we hold.
    (void)inputQueue;
    (void)outputQueue;
    Close();
    Port->Device = device;
    // Opening a port through Qt clears its flow control; what the driver had
    // is read first so SetLine can leave it as it was.
    Port->FlowCflag = Port->FlowIflag = 0;
    if (const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK); fd >= 0) {
        termios line{};
        if (::tcgetattr(fd, &line) == 0) {
            Port->FlowCflag = line.c_cflag & CflagFlow;
            Port->FlowIflag = line.c_iflag & IflagFlow;
        }
        ::close(fd);
    }
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    if (!port->open(QIODevice::ReadWrite)) {
        error = port->errorString();
        // Serial devices belong to the group "dialout" on most systems.
        if (port->error() == QSerialPort::PermissionError)
            error += QStringLiteral(" (the user must be in the \"dialout\" group)");
        return false;
    }
    Port->Port = std::move(port);
    Port->RestoreFlowControl();
    return true;
}

bool SerialChannel::IsOpen() const
{
    return Port->Port != nullptr;
}

bool SerialChannel::SetLine(int baud)
{
    QSerialPort *port = Port->Port.get();
    if (!port)
        return false;
    const bool ok = port->setBaudRate(baud) && port->setDataBits(QSerialPort::Data8)
        && port->setParity(QSerialPort::NoParity) && port->setStopBits(QSerialPort::OneStop);
    // A pseudo-terminal has no modem lines and refuses these; the line still works.
    port->setDataTerminalReady(false);
    port->setRequestToSend(false);
    port->clearError();
    Port->RestoreFlowControl();
    return ok;
}

bool SerialChannel::PurgeInput()
{
    return Port->Port && Port->Port->clear(QSerialPort::Input);
}

bool SerialChannel::PurgeOutput()
{
    return Port->Port && Port->Port->clear(QSerialPort::Output);
}

bool SerialChannel::Receive(qsizetype room, QByteArray &into)
{
    QSerialPort *port = Port->Port.get();
    if (!port)
        return true;
    port->clearError();
    pollfd ready{int(port->handle()), POLLIN, 0};
    // Without an event loop nothing is read: pull while the kernel holds
    // bytes, but only as much as the FIFO can take; the rest stays queued.
    while (port->bytesAvailable() < room && ::poll(&ready, 1, 0) > 0) {
        if (!(ready.revents & POLLIN))
            return false; // hung up with nothing left to read
        if (!port->waitForReadyRead(0)) {
            if (Broken(*port))
                return false;
            break;
        }
    }
    const qint64 take = qMin<qint64>(port->bytesAvailable(), room);
    if (take > 0)
        into += port->read(take);
    return true;
}

qint64 SerialChannel::Send(const QByteArray &bytes, bool &failed)
{
    failed = false;
    QSerialPort *port = Port->Port.get();
    if (!port)
        return -1;
    port->clearError();
    const qint64 written = port->write(bytes);
    if (written < 0)
        return -1;
    failed = !port->flush() && Broken(*port);
    return written;
}

bool SerialChannel::Drained(bool &failed)
{
    failed = false;
    QSerialPort *port = Port->Port.get();
    if (!port)
        return true;
    port->clearError();
    if (port->bytesToWrite() > 0 && !port->flush() && Broken(*port)) {
        failed = true;
        return true;
    }
    int queued = 0;
    if (::ioctl(int(port->handle()), TIOCOUTQ, &queued) != 0)
        queued = 0;
    return port->bytesToWrite() == 0 && queued == 0;
}

QString SerialChannel::Lose(QByteArray &left)
{
    int code = 0;
    if (QSerialPort *port = Port->Port.get()) {
        QByteArray tail;
        code = FailureCode(int(port->handle()), tail);
        left += port->readAll() + tail;
        port->close();
    }
    Port->Port.reset();
    // A hang-up (the unit's end closed, an adapter unplugged) reads as an
    // end of file; the system's word for any I/O on the port from then on
    // is an I/O error, or no such device once the device is gone.
    const bool hungUp = code <= 0;
    if (hungUp)
        code = QFileInfo::exists(Port->Device) ? EIO : ENODEV;
    return QString::fromLocal8Bit(std::strerror(code)) + (hungUp ? QStringLiteral(" (hung up)") : QString());
}

void SerialChannel::Close()
{
    if (Port->Port)
        Port->Port->close();
    Port->Port.reset();
}
