#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <random>
#include <thread>

// A noisy stretch of cable between the PC and a unit's terminal: a
// pseudo-terminal of its own, which the PC opens as its port, relaying every
// byte both ways and spoiling some on the way (a bit flipped, a byte lost or
// an extra one picked up), from a seeded generator. The PC's line settings
// are carried over to the unit's terminal, so the unit still hears only
// bytes sent at its own rate.
class NoisyLine
{
public:
    NoisyLine(const QString &unitDevice, std::uint32_t seed, double errorRate);
    ~NoisyLine();
    NoisyLine(const NoisyLine &) = delete;
    NoisyLine &operator=(const NoisyLine &) = delete;

    // Opens both ends and starts relaying; false when a terminal cannot be had.
    bool Start();
    void Stop();
    QString DevicePath() const { return Device; }
    // How many bytes the noise has spoiled so far.
    int Spoiled() const { return SpoiledCount; }

private:
    void Run();
    void CarryLineSettings();
    void Relay(int from, int to);

    QString UnitDevice;
    std::mt19937 Random;
    double ErrorRate;
    int Master = -1;
    int Slave = -1;
    int Unit = -1;
    QString Device;
    std::thread Thread;
    std::atomic<bool> Stopping{false};
    std::atomic<int> SpoiledCount{0};
};
