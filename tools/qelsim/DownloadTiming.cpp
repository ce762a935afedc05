// download-timing: how long a download takes with the simulated unit pacing
// its output at 4800 baud (10 bit times a byte), against the line-rate
// limit of the bytes the unit sends (bytes x 10 / 4800 s). The fixed cost per
// file is the protocol's: the 550 ms wait after "send", the echo and the
// "sum" exchange; the rest should be the line itself.
#include "PtyUnit.h"
#include "QelUnit.h"

#include "link/HandheldState.h"
#include "link/LinkHost.h"
#include "link/LinkOperations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class QuietHost : public LinkHost
{
public:
    void OpenStatus(bool) override {}
    void ShowStatus(const QString &) override {}
    void CloseStatus() override {}
    void ShowMessage(MessageKind, const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void PumpMessages() override { QCoreApplication::processEvents(); }
};

// A realistic 4 KB data file: heading, reference and fibre rows.
QByteArray DataFile(qsizetype size)
{
    QByteArray content = "Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n";
    for (int fibre = 1; content.size() < size; ++fibre)
        content += QByteArray::number(fibre) + "\t0." + QByteArray::number(20 + fibre % 70) + "\t0."
            + QByteArray::number(15 + fibre % 80) + "\r\n";
    return content.left(size - 2) + "\r\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int Rate = 4800;
    std::printf("files  data bytes  line bytes  line limit s  measured s  ratio  per-file overhead s\n");
    for (const int files : {1, 10}) {
        QTemporaryDir storage;
        QTemporaryDir target;
        QList<QByteArray> names;
        qint64 dataBytes = 0;
        qint64 lineBytes = 0;
        for (int i = 0; i < files; ++i) {
            const QByteArray name = "FILE" + QByteArray::number(i) + ".DAT";
            const QByteArray content = DataFile(4096);
            QFile file(storage.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(content);
            names.append(name);
            dataBytes += content.size();
            // What the unit sends for one file: echo, data, prompt, then the sum's echo, answer and prompt.
            lineBytes += ("send " + name + "\r\n").size() + content.size() + 1 + QByteArray("sum\r\nFFFF\r\n>").size();
        }
        QelUnit unit(storage.path(), Rate);
        QelFaults faults;
        faults.Pace = true;
        unit.SetFaults(faults);
        PtyUnit pty(unit);
        if (!pty.Open())
            return 1;
        pty.Start();

        HandheldState state;
        state.PortName = pty.DevicePath();
        state.SaveFolder = target.path() + QLatin1Char('/');
        state.FileList = names;
        QuietHost host;
        QStringList written;
        QElapsedTimer clock;
        clock.start();
        const bool done = DownloadFiles(state, host, &written);
        const double seconds = clock.nsecsElapsed() / 1e9;
        pty.Stop();
        if (!done || written.size() != files) {
            std::fprintf(stderr, "download failed\n");
            return 1;
        }
        const double limit = lineBytes * 10.0 / Rate;
        std::printf("%5d  %10lld  %10lld  %12.2f  %10.2f  %5.2f  %20.2f\n", files, static_cast<long long>(dataBytes),
                    static_cast<long long>(lineBytes), limit, seconds, seconds / limit, (seconds - limit) / files);
    }
    return 0;
}
