/*
 * Moves bytes between the port and the link protocol and logs the traffic. Reads go through
 * PumpReceived, which fills ReceiveFifo from the replay, the open port or, after a loss, Spilled;
 * PeekByte and ReadByte call it themselves. A port failure met while receiving, sending or
 * checking the output ends in MarkLost, which closes the port but keeps its last bytes readable.
 * ArmPause sets the deadline that WaitPause waits for while it goes on receiving.
 */
#include "link/SerialLink.h"

#include "link/LinkHost.h"
#include "link/LinkLog.h"
#include "link/PortNames.h"

#include <algorithm>
#include <thread>

SerialLink::SerialLink(LinkHost *host, LinkLog *log)
    : Host(host)
    , Log(log ? log : &NoLog)
{
}

std::chrono::milliseconds SerialLink::CharTimes(int count) const
{
    const qint64 bits = qint64(count) * 10;
    // Adding Rate - 1 rounds up: 4 characters at 4800 baud are 40 bits, 8.33 ms, so 9. Rate must
    // not be zero.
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
    return SerialChannel::DevicePath(PortDevice(portName));
}

int SerialLink::Open(const QString &portName, int inputQueue, int outputQueue)
{
    const QString device = DevicePath(portName);
    Device = device;
    Log->Event(QStringLiteral("open ") + device);
    QString error;
    if (!Port.Open(device, inputQueue, outputQueue, error)) {
        Log->Event(QStringLiteral("open failed: ") + error);
        OpenFailure = QStringLiteral("%1: %2").arg(device, error);
        return -1;
    }
    OpenFailure.clear();
    Lost = false;
    LostWhy.clear();
    Spilled.clear();
    LastActivity = std::chrono::steady_clock::now();
    return OpenSucceeded;
}

void SerialLink::OpenReplay(const QByteArray &received)
{
    // Close clears Replay and Replaying, so it has to run before they are set.
    Close();
    Replay = received;
    Replaying = true;
    Lost = false;
}

bool SerialLink::SetLine(int baud)
{
    // Kept even when the port refuses the rate or a replay has no port, so CharTimes follows the
    // last rate asked for.
    Rate = baud;
    Log->Event(QStringLiteral("rate %1").arg(baud));
    return Port.SetLine(baud);
}

bool SerialLink::PurgeInput()
{
    // Empties the driver's queue only; bytes already in ReceiveFifo stay until DropReceived.
    Log->Event(QStringLiteral("purge input"));
    return Port.PurgeInput();
}

bool SerialLink::PurgeOutput()
{
    Log->Event(QStringLiteral("purge output"));
    return Port.PurgeOutput();
}

void SerialLink::MarkLost()
{
    // The port is closed at once: a vanished device would otherwise fail
    // every poll of the protocol. What it had received stays to be read.
    QByteArray left;
    const QString reason = Port.Lose(left);
    if (!left.isEmpty()) {
        Log->Received(left);
        LastActivity = std::chrono::steady_clock::now();
    }
    // Not put straight into ReceiveFifo, which may lack the room; PumpReceived moves them over as
    // space appears.
    Spilled += left;
    Lost = true;
    LostWhy = QStringLiteral("%1: %2").arg(Device, reason);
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
        // The loss is declared only once the FIFO has been read empty, so the last recorded bytes
        // are delivered first.
        if (ReceiveFifo.isEmpty() && !Lost) {
            Lost = true;
            LostWhy = QStringLiteral("the recorded bytes have ended");
        }
        return ReceiveFifo.isEmpty();
    }
    if (Port.IsOpen()) {
        QByteArray bytes;
        if (!Port.Receive(FifoSize - ReceiveFifo.size(), bytes)) {
            MarkLost();
        } else if (!bytes.isEmpty()) {
            Log->Received(bytes);
            ReceiveFifo.append(bytes);
            LastActivity = std::chrono::steady_clock::now();
        }
    }
    // What the port delivered before it went, as far as the FIFO takes it.
    if (!Spilled.isEmpty()) {
        // With 4000 bytes in the FIFO and 200 spilled, 96 move now and 104 wait for a later call.
        const qsizetype take = qMin(Spilled.size(), FifoSize - ReceiveFifo.size());
        ReceiveFifo.append(Spilled.first(take));
        Spilled.remove(0, take);
    }
    return ReceiveFifo.isEmpty();
}

bool SerialLink::OutputDrained()
{
    if (!Port.IsOpen())
        return true;
    bool failed = false;
    const bool drained = Port.Drained(failed);
    // A lost port reports drained, so a caller polling for the end of output is not held up by it.
    if (failed) {
        MarkLost();
        return true;
    }
    return drained;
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
    // Bytes from 0x80 up come out negative (0xA0 gives -96), so only -1 can mean "nothing", not
    // every negative value.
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
    // After a failed write the armed pause is waited out, which spaces repeated attempts.
    if (WriteBytes(QByteArray(1, char(byte))) < 0) {
        WaitPause();
        return -1;
    }
    return 0;
}

qint64 SerialLink::WriteBytes(const QByteArray &bytes)
{
    // Once the replay is lost, writes fall through to the closed port and fail as on a real one.
    if (Replaying && !Lost)
        return bytes.size();
    if (!Port.IsOpen())
        return -1;
    bool failed = false;
    const qint64 written = Port.Send(bytes, failed);
    if (written < 0)
        return -1;
    // Logged before the failure is handled, so the log also holds what the driver took of a failed
    // write.
    Log->Sent(bytes.first(written));
    LastActivity = std::chrono::steady_clock::now();
    if (failed) {
        MarkLost();
        return -1;
    }
    return written;
}

bool SerialLink::ArmPause(int ticks)
{
    // Arming again replaces the deadline: 5 ticks end 50 ms from now.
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
        // If the port is lost during the wait, the rest of the pause is still slept.
        if (Port.IsOpen())
            PumpReceived();
        std::this_thread::sleep_until(std::min(PauseDeadline, now + std::chrono::milliseconds(2)));
    }
    return 0;
}

void SerialLink::Close()
{
    // Lost and LostWhy are left alone, so the reason can still be read after closing.
    Port.Close();
    ReceiveFifo.clear();
    Spilled.clear();
    Replay.clear();
    Replaying = false;
}
