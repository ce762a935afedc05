#pragma once

#include "link/LinkLog.h"
#include "link/SerialChannel.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>

class LinkHost;

// The one channel through which every byte to and from a handheld unit
// passes. Received bytes are first moved into a bounded FIFO so the protocol
// can peek and never waits for a byte; pauses are counted in 10 ms ticks.
// One object serves exactly one link operation.
class SerialLink
{
public:
    static constexpr std::uint8_t NoByte = 0xFF;
    static constexpr int OpenSucceeded = 21;
    static constexpr qsizetype FifoSize = 4096;

    // `host` receives the channel's error boxes and `log` records the
    // traffic; either may be null.
    explicit SerialLink(LinkHost *host = nullptr, LinkLog *log = nullptr);
    ~SerialLink();
    SerialLink(const SerialLink &) = delete;
    SerialLink &operator=(const SerialLink &) = delete;

    // 21 on success, -1 when the port is missing, busy or cannot be set up.
    // A relative device path is taken from the current folder.
    int Open(const QString &portName, int inputQueue, int outputQueue);
    // The device path a port name opens: "COM1".."COM4" mapped (PortNames.h),
    // a relative path made absolute.
    static QString DevicePath(const QString &portName);
    // Why the last Open failed: the device and the system's reason.
    const QString &OpenError() const { return OpenFailure; }
    // Opens the channel on bytes received earlier instead of a port (a
    // recorded session, the fuzzers): reads take them through the FIFO as
    // from a port, writes are dropped, pauses do not wait, and the end of
    // the bytes is a hang-up.
    void OpenReplay(const QByteArray &received);
    // 8N1 at `baud`, DTR and RTS low; flow control stays as the driver had it.
    bool SetLine(int baud);
    // The rate of the last SetLine, and how long `count` characters take at
    // it (10 bit times each, rounded up to whole ms).
    int LineRate() const { return Rate; }
    std::chrono::milliseconds CharTimes(int count) const;
    bool PurgeInput();
    bool PurgeOutput();
    // Moves what the port has received into the FIFO; true when the FIFO is empty.
    bool PumpReceived();
    bool OutputDrained();
    // The next byte as a signed value, or -1 (also for a received 0xFF).
    int PeekByte();
    // The next byte, or NoByte when nothing has been received.
    std::uint8_t ReadByte();
    int WriteByte(std::uint8_t byte);
    qint64 WriteBytes(const QByteArray &bytes);
    bool ArmPause(int ticks);
    int WaitPause();
    void Close();

    // The port failed under the link (an unplugged adapter, a hang-up): it
    // is closed and writes are refused. What it had received before is
    // still read, through the FIFO as before.
    bool PortGone() const { return Lost; }
    // The port is gone and everything it received has been read.
    bool IsLost() const { return Lost && ReceiveFifo.isEmpty() && Spilled.isEmpty(); }
    // Why the port went: the device and the system's reason.
    const QString &LostReason() const { return LostWhy; }
    qsizetype FifoCount() const { return ReceiveFifo.size(); }
    // Empties the FIFO: the number of bytes dropped.
    qsizetype DropReceived();
    // How long the line has been quiet: since the last byte received or
    // the last bytes written, whichever came later.
    std::chrono::milliseconds QuietFor() const;

private:
    void MarkLost();

    LinkHost *Host;
    LinkLog NoLog; // kept off: the channel of an operation without a log
    LinkLog *Log;
    int Rate = 4800;
    SerialChannel Port;
    QByteArray ReceiveFifo;
    QByteArray Spilled;     // received before the port went, not yet in the FIFO
    QByteArray Replay;      // what a replayed channel has still to receive
    QString Device;         // the path the port was opened on
    bool Replaying = false;
    std::chrono::steady_clock::time_point PauseDeadline;
    bool PauseArmed = false;
    bool Lost = false;
    QString LostWhy;
    QString OpenFailure;
    std::chrono::steady_clock::time_point LastActivity = std::chrono::steady_clock::now();
};
