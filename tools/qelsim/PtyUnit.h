#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

class QelUnit;

// Puts a QelUnit on a pseudo-terminal. The PC opens the device path as its
// serial port. The unit hears only bytes sent at its own rate (it reads the
// line settings the PC set on the terminal) and its answers are lost while
// the PC's rate differs, as on a real line.
class PtyUnit
{
public:
    explicit PtyUnit(QelUnit &unit);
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
    int PcRate() const;
    void HangUp();
    void Serve(char byte);
    void Send(const QByteArray &bytes, qint64 hangUpAt);
    bool WriteByte(char byte);

    QelUnit &Unit;
    int Master = -1;
    int Slave = -1;
    int Wake[2] = {-1, -1};
    QString Device;
    QString Link;
    QByteArray Line;
    std::thread Thread;
    std::atomic<bool> Stopping{false};
    std::atomic<bool> Gone{false};
    std::atomic<bool> HangUpRequested{false};
};
