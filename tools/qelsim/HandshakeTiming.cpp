// handshake-timing: how long the link takes to find a unit, against the sum
// of the protocol's own pauses on that path. A ratio close to 1 means the
// link adds little of its own. The unit runs in-process on a pseudo-terminal
// and hears and answers at once, so only the link's time is measured.
#include "PtyUnit.h"
#include "QelUnit.h"

#include "link/HandheldState.h"
#include "link/LinkHost.h"
#include "link/LinkOperations.h"
#include "link/LinkStopFlag.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Ends the operation as soon as the unit has been found.
class TimingHost : public LinkHost
{
public:
    explicit TimingHost(QElapsedTimer &clock)
        : Clock(clock)
    {
    }
    void OpenStatus(bool) override {}
    void ShowStatus(const QString &text) override
    {
        if (text == QLatin1String("Handheld was found.")) {
            FoundAt = Clock.nsecsElapsed() / 1e6;
            LinkStopFlag = 1;
        }
    }
    void CloseStatus() override {}
    void ShowMessage(MessageKind, const QString &) override {}
    void PumpMessages() override { QCoreApplication::processEvents(); }

    QElapsedTimer &Clock;
    double FoundAt = -1;
};

// The pauses up to "Handheld was found." when the unit answers at the k-th
// rate tried: 30 ms after '#', then four looks 50 ms apart and 50 ms before
// the next rate for every silent rate; 30 ms and one look at the last.
double PauseSum(int ratesTried)
{
    return (ratesTried - 1) * (30 + 4 * 50 + 50) + 30 + 50;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    struct Case
    {
        int Rate;
        int RatesTried;
    };
    std::printf("%-22s %10s %10s %7s\n", "unit rate (from 4800)", "found ms", "pauses ms", "ratio");
    for (const Case c : {Case{4800, 1}, Case{2400, 2}, Case{1200, 3}, Case{300, 4}}) {
        QTemporaryDir storage;
        QelUnit unit(storage.path(), c.Rate);
        PtyUnit pty(unit, QelLine{true, false});
        if (!pty.Open()) {
            std::fprintf(stderr, "handshake-timing: no pseudo-terminal\n");
            return 1;
        }
        pty.Start();
        std::vector<double> found;
        for (int i = 0; i < runs; ++i) {
            HandheldState state;
            state.PortName = pty.DevicePath();
            QElapsedTimer clock;
            TimingHost host(clock);
            clock.start();
            RunLinkOperation(state, host, LinkOperation::ListFiles);
            if (host.FoundAt < 0) {
                std::fprintf(stderr, "handshake-timing: unit at %d not found\n", c.Rate);
                return 1;
            }
            found.push_back(host.FoundAt);
        }
        pty.Stop();
        std::sort(found.begin(), found.end());
        const double median = found[found.size() / 2];
        std::printf("%-22d %10.1f %10.1f %7.3f\n", c.Rate, median, PauseSum(c.RatesTried), median / PauseSum(c.RatesTried));
    }
    return 0;
}
