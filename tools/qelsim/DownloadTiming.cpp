// download-timing: how long a download of one file takes at each line rate,
// with the simulated unit pacing exactly at that rate, against the line-rate
// limit of the file's bytes (bytes x 10 / rate s). What is above the limit
// is the protocol's own cost: the handshake, the echo of "send", the poll
// interval of the data, the look for silence after the file's last '>' and
// the "sum" exchange. Exits 1 when 4 KB at 4800 baud take longer than
// MinimumShare of the line rate allows.
#include "PtyUnit.h"
#include "QelUnit.h"

#include "link/BaudTable.h"
#include "link/HandheldState.h"
#include "link/LinkHost.h"
#include "link/LinkOperations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double MinimumShare = 0.90;

class QuietHost : public LinkHost
{
public:
    void OpenStatus(bool) override {}
    void ShowStatus(const QString &) override {}
    void CloseStatus() override {}
    void ShowMessage(MessageKind, const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void PumpMessages() override { QCoreApplication::processEvents(); }
};

// A realistic data file: heading, reference and fibre rows.
QByteArray DataFile(qsizetype size)
{
    QByteArray content = "Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n";
    for (int fibre = 1; content.size() < size; ++fibre)
        content += QByteArray::number(fibre) + "\t0." + QByteArray::number(20 + fibre % 70) + "\t0."
            + QByteArray::number(15 + fibre % 80) + "\r\n";
    return content.left(size - 2) + "\r\n";
}

// Seconds for one download of `size` bytes at `rate`, or a negative value.
double TimeDownload(int rate, qsizetype size)
{
    QTemporaryDir storage;
    QTemporaryDir target;
    QFile file(storage.filePath(QStringLiteral("FILE.DAT")));
    if (!file.open(QIODevice::WriteOnly) || file.write(DataFile(size)) != size || !file.flush())
        return -1;
    file.close();
    QelUnit unit(storage.path(), rate);
    PtyUnit pty(unit);
    if (!pty.Open())
        return -1;
    pty.Start();

    HandheldState state;
    state.PortName = pty.DevicePath();
    state.SaveFolder = target.path() + QLatin1Char('/');
    state.FileList = {"FILE.DAT"};
    for (int i = 0; i <= HighestBaudIndex; ++i)
        if (BaudTable[i] == rate)
            state.CurrentBaudIndex = state.RequestedBaudIndex = i;
    QuietHost host;
    QStringList written;
    QElapsedTimer clock;
    clock.start();
    const bool done = DownloadFiles(state, host, &written);
    const double seconds = clock.nsecsElapsed() / 1e9;
    pty.Stop();
    return done && written.size() == 1 ? seconds : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    struct Case
    {
        int Rate;
        qsizetype Bytes;
    };
    std::printf("rate  file bytes  line limit s  measured s  limit/measured\n");
    for (const Case c : {Case{300, 1024}, Case{1200, 1024}, Case{2400, 1024}, Case{4800, 1024}, Case{4800, 4096}}) {
        const double seconds = TimeDownload(c.Rate, c.Bytes);
        if (seconds < 0) {
            std::fprintf(stderr, "download-timing: the download at %d baud failed\n", c.Rate);
            return 1;
        }
        const double limit = c.Bytes * 10.0 / c.Rate;
        std::printf("%4d  %10lld  %12.2f  %10.2f  %14.3f\n", c.Rate, static_cast<long long>(c.Bytes), limit, seconds,
                    limit / seconds);
        // The link's own costs must leave a long download near the line
        // rate: the looks for a '>' that is data included.
        if (c.Rate == 4800 && c.Bytes == 4096 && limit / seconds < MinimumShare) {
            std::fprintf(stderr, "download-timing: 4 KB at 4800 baud ran below %.2f of the line rate\n", MinimumShare);
            return 1;
        }
    }
    return 0;
}
