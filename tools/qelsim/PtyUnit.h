#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

class QelUnit;

// How the unit's serial line behaves. By default it is a real line: the unit
// hears each byte 10 bit times after the one before, echoes a command as it
// is typed, and sends every byte at its line rate.
struct QelLine
{
    bool Instant = false;   // hear and answer at once, whatever the rate
    bool EchoLines = false; // echo a command line after its CR, not as typed
};

// Puts a QelUnit on a pseudo-terminal. The PC opens the device path as its
// serial port. The unit hears only bytes sent at its own rate (it reads the
// line settings the PC set on the terminal) and its answers are lost while
// the PC's rate differs, as on a real line.
class PtyUnit
{
public:
    explicit PtyUnit(QelUnit &unit, QelLine line = {});
    ~PtyUnit();
    PtyUnit(const PtyUnit &) = delete;
    PtyUnit &operator=(const PtyUnit &) = delete;

    // Creates the terminal; `linkPath`, when given, becomes a symbolic link to it.
    bool Open(const QString &linkPath = {});
    QString DevicePath() const { return Device; }

    // Serves on a thread of its own until Stop.
    void Start();
    void Stop();
    // Serves on the calling thread until the unit hangs up or Stop is called
    // from elsewhere.
    void Run();
    // The unit vanished (a hang-up injected mid-transfer, or by hand).
    bool HungUp() const { return Gone; }
    // Hangs up from any thread: the serving thread closes the terminal.
    void RequestHangUp();

private:
    using Clock = std::chrono::steady_clock;

    // A byte the unit has queued for the line, and what happens with it.
    struct OutByte
    {
        char Byte;
        Clock::time_point ReadyAt; // the unit had it to send from then on
        int SwitchRate = 0;        // switch to this rate once the byte is out
        bool HangUpHere = false;   // the unit vanishes instead of sending it
        int PauseMs = 0;           // the unit pauses so long once the byte is out
    };
    // A byte the PC sent, and when the unit has heard it whole.
    struct InByte
    {
        char Byte;
        Clock::time_point HeardAt;
    };

    int PcRate() const;
    Clock::duration ByteTime() const;
    void HangUp();
    void Receive(Clock::time_point now);
    void Hear(const InByte &in);
    void Queue(const QByteArray &bytes, Clock::time_point readyAt, qint64 hangUpAt = -1, int switchRate = 0,
               const QList<qsizetype> &pauseAfter = {}, int pauseMs = 0);
    // Sends what is due by `now`; the time the next byte is due, or max().
    Clock::time_point SendDue(Clock::time_point now);
    bool WriteByte(char byte);

    QelUnit &Unit;
    const QelLine LineMode;
    int Master = -1;
    int Slave = -1;
    int Wake[2] = {-1, -1};
    QString Device;
    QString Link;
    QByteArray Line;
    std::deque<InByte> Heard;
    std::deque<OutByte> Outgoing;
    Clock::time_point InputFree{};  // the PC's line is busy until then
    Clock::time_point OutputFree{}; // the unit's line is busy until then
    bool AtLineStart = true;        // of the unit's output, for slow lines
    std::thread Thread;
    std::atomic<bool> Stopping{false};
    std::atomic<bool> Gone{false};
    std::atomic<bool> HangUpRequested{false};
};
