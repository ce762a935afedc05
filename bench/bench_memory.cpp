// The peak memory of reading a large report: whole tarnwell-report
// processes print the summary of one report (--report R --summary) and the
// job summary of a folder holding it (--library DIR --summary), and open the
// report as the window does to save it again (--report R -o OUT) or export
// its table (--report R --csv OUT). Reports of 50 and 200 MB of short fibre
// rows, of 50 MB of one-character rows (the most rows a size can hold), and
// of 50 MB of short header items (a few fibre rows, then millions of items)
// are generated once in a temporary folder; each figure is the process's
// peak resident size above that of the same run on a small report, against
// the report's size (goal: at most 3).
#include "BenchMain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// What fills a generated report.
enum Shape {
    ShortRows,          // rows as short as a report's fibre rows are
    OneCharacterRows,   // rows of one character each, ended by a LF
    ShortHeaderItems,   // a dozen fibre rows, then header items of a few bytes
};

// A one-direction report of `bytes` or a little more, of `shape`.
bool WriteReport(const QString &path, qint64 bytes, Shape shape)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk = "\tLoss A => B\r\nWavelength\t1310nm\t1550nm\r\ndBr\t-10.00dBm\t-10.50dBm\r\n";
    qint64 written = 0;
    const int fibres = shape == ShortHeaderItems ? 12 : std::numeric_limits<int>::max();
    for (int fibre = 1; fibre <= fibres && written + chunk.size() < bytes; ++fibre) {
        if (shape == OneCharacterRows)
            chunk += QByteArray::number(fibre % 10) + '\n';
        else
            chunk += QByteArray::number(fibre) + (fibre % 7 == 0 ? "\t-2.50\t-0.60\r\n" : "\t-0.50\t-0.60\r\n");
        if (chunk.size() >= 1 << 20) {
            written += file.write(chunk);
            chunk.clear();
        }
    }
    chunk += "[HEADER]\r\nReport created\tMonday, March 4, 2024\r\nTitle\tLarge\r\nLossBudget\t2.0\r\n"
             "LossBudgetFlag\t1\r\nPrecision\t102\r\nSummary\t1\r\n";
    for (int item = 0; shape == ShortHeaderItems && written + chunk.size() < bytes; ++item) {
        chunk += 'K' + QByteArray::number(item % 100) + '\t' + QByteArray::number(item % 7) + "\r\n";
        if (chunk.size() >= 1 << 20) {
            written += file.write(chunk);
            chunk.clear();
        }
    }
    return file.write(chunk) == chunk.size() && file.flush();
}

// Runs the tool to its end; its peak resident size in KiB, or -1.
long PeakKilobytes(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    std::string tool = REPORT_TOOL;
    argv.push_back(tool.data());
    std::vector<std::string> copies = args;
    for (std::string &arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

struct Reports
{
    QTemporaryDir Folder;
    std::map<std::pair<qint64, Shape>, QString> Made;

    // The folder (holding only it) of a report of `megabytes`.
    QString Of(qint64 megabytes, Shape shape = ShortRows)
    {
        auto found = Made.find({megabytes, shape});
        if (found != Made.end())
            return found->second;
        const QString dir = Folder.filePath(QStringLiteral("r%1-%2").arg(megabytes).arg(int(shape)));
        QDir().mkpath(dir);
        if (!WriteReport(QDir(dir).filePath(QStringLiteral("R.LLR")), megabytes * 1'000'000, shape))
            return {};
        return Made[{megabytes, shape}] = dir;
    }
    QString Output(const char *name) const { return Folder.filePath(QString::fromLatin1(name)); }
};

Reports &Files()
{
    static Reports reports;
    return reports;
}

enum class Run { ReportSummary, LibrarySummary, Save, Csv };

// state.range(0): the report's megabytes; range(1): its Shape.
void BM_PeakMemory(benchmark::State &state, Run what)
{
    const qint64 megabytes = state.range(0);
    const QString small = Files().Of(0);
    const QString large = Files().Of(megabytes, Shape(state.range(1)));
    if (small.isEmpty() || large.isEmpty()) {
        state.SkipWithError("cannot write the reports");
        return;
    }
    const auto run = [what](const QString &dir) {
        const std::string report = QDir(dir).filePath(QStringLiteral("R.LLR")).toStdString();
        switch (what) {
        case Run::ReportSummary:
            return PeakKilobytes({"--report", report, "--summary"});
        case Run::LibrarySummary:
            return PeakKilobytes({"--library", dir.toStdString(), "--summary"});
        case Run::Save:
            return PeakKilobytes({"--report", report, "-o", Files().Output("OUT.LLR").toStdString()});
        case Run::Csv:
            break;
        }
        return PeakKilobytes({"--report", report, "--csv", Files().Output("OUT.csv").toStdString()});
    };
    long base = 0;
    long peak = 0;
    for (auto _ : state) {
        base = run(small);
        peak = run(large);
        if (base < 0 || peak < 0) {
            state.SkipWithError("tarnwell-report failed");
            return;
        }
    }
    const double size = double(QFileInfo(QDir(large).filePath(QStringLiteral("R.LLR"))).size());
    state.counters["report_MB"] = size / 1e6;
    state.counters["peak_MB"] = double(peak) * 1024 / 1e6;
    state.counters["x_report"] = double(peak - base) * 1024 / size;
}

BENCHMARK_CAPTURE(BM_PeakMemory, report_summary, Run::ReportSummary)
    ->Args({50, ShortRows})->Args({200, ShortRows})->Args({50, ShortHeaderItems})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, library_summary, Run::LibrarySummary)
    ->Args({50, ShortRows})->Args({200, ShortRows})->Iterations(1)->Unit(benchmark::kMillisecond);
// Opening a report as the window does (the document's Load), then saving it.
BENCHMARK_CAPTURE(BM_PeakMemory, open_save, Run::Save)
    ->Args({50, ShortRows})->Args({50, OneCharacterRows})->Args({50, ShortHeaderItems})->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, open_csv, Run::Csv)
    ->Args({50, ShortRows})->Args({50, OneCharacterRows})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
