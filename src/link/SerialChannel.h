#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The platform's serial port under SerialLink: open, line settings, purges
// and reads and writes that never wait for the unit. One implementation per
// platform (termios and QSerialPort; the Win32 communications API). A call
// that returns a failure leaves the port to Lose(), which says why and
// closes it.
class SerialChannel
{
public:
    SerialChannel();
    ~SerialChannel();
    SerialChannel(const SerialChannel &) = delete;
    SerialChannel &operator=(const SerialChannel &) = delete;

    // The device a configured port name opens on this platform.
    static QString DevicePath(const QString &device);
    // Opens `device` with queues of the given sizes where the system takes
    // them. On failure `error` says why, in the system's words.
    bool Open(const QString &device, int inputQueue, int outputQueue, QString &error);
    bool IsOpen() const;
    // 8N1 at `baud`, DTR and RTS low; flow control stays as the driver had it.
    bool SetLine(int baud);
    bool PurgeInput();
    bool PurgeOutput();
    // Appends what has been received, at most `room` bytes; the rest stays
    // in the driver. False when the port failed (nothing is taken then).
    bool Receive(qsizetype room, QByteArray &into);
    // Hands `bytes` to the driver: the count taken, -1 when it took none.
    // `failed` is set when the port failed on the way.
    qint64 Send(const QByteArray &bytes, bool &failed);
    // True when everything sent has left the port; `failed` as for Send.
    bool Drained(bool &failed);
    // Closes a failed port: the system's reason (with " (hung up)" for a
    // hang-up), and the bytes it still gave in `left`.
    QString Lose(QByteArray &left);
    void Close();

private:
    struct Platform;
    std::unique_ptr<Platform> Port;
};
