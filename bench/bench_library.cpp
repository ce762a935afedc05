// The report library on a folder of 10,000 report files: the time from
// showing the folder in the library window until every row is in its table
// (listing, reading and summarising each file off the user-interface
// thread, and the sorted table filling), as the user waits for it.
#include "BenchData.h"
#include "GuiBenchMain.h"
#include "app/CTarnwellApp.h"
#include "app/ReportLibraryWindow.h"
#include "doc/ReportFile.h"
#include "doc/SafeWrite.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A job's reports: 12 to 96 fibres, two wavelengths, a budget of 2.0 dB
// that some fibres exceed, in folders of 500 as a contractor keeps them.
QByteArray JobReport(int n)
{
    const int fibres = 12 * (1 + n % 8);
    ReportRows lines{{"\tLoss A => B"}, {"Wavelength\t1310nm\t1550nm"}, {"dBr\t-10.00dBm\t-10.50dBm"}};
    for (int f = 1; f <= fibres; ++f)
        lines.append({QByteArray::number(f) + "\t-" + BenchData::Hundredths((f * 37 + n) % 230) + "\t-"
                      + BenchData::Hundredths((f * 53 + n) % 180)});
    const QList<HeaderItem> items{{"Report created", "Monday, March 4, 2024"}, {"Data Files Used", "A.DAT"},
                                  {"Fiber type", "Singlemode"}, {"Operator", "Ann"}, {"Customer", "Acme"},
                                  {"Location A", "Hall A"}, {"Location B", "Hall B"},
                                  {"Title", "Link " + QByteArray::number(n)}, {"Connector", "12"},
                                  {"LossBudget", "2.0"}, {"LossBudgetFlag", n % 5 == 0 ? "0" : "1"},
                                  {"Precision", "102"}, {"Summary", "1"}};
    return WriteReportFile(lines, items);
}

void BM_ListLibrary(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir folder;
    for (int n = 0; n < count; ++n) {
        const QDir sub(folder.filePath(QStringLiteral("building%1").arg(n / 500)));
        sub.mkpath(QStringLiteral("."));
        QString error;
        if (!WriteFileSafely(sub.filePath(QStringLiteral("LINK%1.LLR").arg(n)), JobReport(n), error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    CTarnwellApp app;
    for (auto _ : state) {
        ReportLibraryWindow window(app);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        // The event loop waits as the application's does, without spinning.
        QEventLoop loop;
        QObject::connect(&window.Scan(), &LibraryScan::finished, &loop, &QEventLoop::quit);
        window.ShowFolder(folder.path());
        if (window.Scan().IsRunning())
            loop.exec();
        QApplication::processEvents(); // the last rows painted
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (window.Model().rowCount() != count)
            state.SkipWithError("not every report was listed");
    }
    state.counters["reports"] = double(count);
}

BENCHMARK(BM_ListLibrary)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv);
}
