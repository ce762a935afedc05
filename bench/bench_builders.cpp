// The four report builders and the report file reader on generated data files
// of 1,000 and 100,000 fibre rows. Each benchmark counts the bytes it reads,
// so the report shows the throughput, and has a twin ("<name>.memchr") that
// only counts the LF bytes of the same input with memchr: the speed of memory
// the builder is compared with. The time for 100,000 rows should be about
// 100 times the time for 1,000.
//
// "bench_builders --write-data DIR ROWS" writes a location A and a location B
// file (A.DAT, B.DAT) of ROWS fibre rows, for measuring a whole build.
#include "BenchData.h"
#include "BenchMain.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using BenchData::Cached;

namespace {

using Inputs = std::vector<QByteArray>;

// The inputs of one benchmark for a number of fibre rows, and the work done
// on them; the work returns false when it did not make its report.
struct Case
{
    const char *Name;
    std::function<Inputs(int rows)> Make;
    std::function<bool(const Inputs &)> Work;
};

bool Built(const BuildOutcome &out)
{
    benchmark::DoNotOptimize(out);
    return !out.Rejected && !out.Lines.isEmpty();
}

// The report file of a bidirectional build, for reading back.
QByteArray ReportFile(int rows)
{
    const BuildOutcome built = BuildBidirReport(Cached(rows, 1, 1, 1), Cached(rows, 1, 1, 3));
    return WriteReportFile(built.Lines, built.Items);
}

const Case Cases[] = {
    {"BM_BuildUniReport", [](int rows) { return Inputs{Cached(rows, 1, 1, 1)}; },
     [](const Inputs &in) { return Built(BuildUniReport(in[0])); }},
    {"BM_BuildUniOddEvenReport", [](int rows) { return Inputs{Cached(rows / 2, 1, 2, 1), Cached(rows / 2, 2, 2, 2)}; },
     [](const Inputs &in) { return Built(BuildUniOddEvenReport(in[0], in[1])); }},
    {"BM_BuildBidirReport", [](int rows) { return Inputs{Cached(rows, 1, 1, 1), Cached(rows, 1, 1, 3)}; },
     [](const Inputs &in) { return Built(BuildBidirReport(in[0], in[1])); }},
    {"BM_BuildBidirOddEvenReport",
     [](int rows) {
         return Inputs{Cached(rows / 2, 1, 2, 1), Cached(rows / 2, 2, 2, 2), Cached(rows / 2, 1, 2, 3),
                       Cached(rows / 2, 2, 2, 4)};
     },
     [](const Inputs &in) { return Built(BuildBidirOddEvenReport(in[0], in[1], in[2], in[3])); }},
    {"BM_ReadReportFile", [](int rows) { return Inputs{ReportFile(rows)}; },
     [](const Inputs &in) {
         ReportRows lines;
         HeaderItemList items;
         ReadReportFile(in[0], lines, items);
         benchmark::DoNotOptimize(lines);
         return lines.size() > 3;
     }},
};

qint64 Bytes(const Inputs &inputs)
{
    qint64 bytes = 0;
    for (const QByteArray &input : inputs)
        bytes += input.size();
    return bytes;
}

void RunCase(benchmark::State &state, const Case &c)
{
    const Inputs inputs = c.Make(int(state.range(0)));
    for (auto _ : state) {
        if (!c.Work(inputs))
            state.SkipWithError("the report was not made");
    }
    state.SetBytesProcessed(state.iterations() * Bytes(inputs));
    state.counters["rows"] = double(state.range(0));
}

// The line count a bare memchr pass gives over the same bytes.
void RunMemchr(benchmark::State &state, const Case &c)
{
    const Inputs inputs = c.Make(int(state.range(0)));
    for (auto _ : state) {
        qint64 lines = 0;
        for (const QByteArray &input : inputs) {
            const char *at = input.constData();
            const char *const end = at + input.size();
            while ((at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at))))) {
                ++lines;
                ++at;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * Bytes(inputs));
    state.counters["rows"] = double(state.range(0));
}

void RegisterCases()
{
    for (const Case &c : Cases) {
        benchmark::RegisterBenchmark(c.Name, [&c](benchmark::State &state) { RunCase(state, c); })
            ->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(c.Name) + ".memchr").c_str(),
                                     [&c](benchmark::State &state) { RunMemchr(state, c); })
            ->Arg(100000)->Unit(benchmark::kMicrosecond);
    }
}

int WriteData(const char *folder, const char *rowsText)
{
    const int rows = QByteArray(rowsText).toInt();
    const QDir dir(QString::fromLocal8Bit(folder));
    if (rows <= 0 || !dir.exists()) {
        std::fprintf(stderr, "usage: bench_builders --write-data DIR ROWS\n");
        return 1;
    }
    const std::pair<const char *, QByteArray> files[] = {{"A.DAT", BenchData::DataFile(rows, 1, 1, 1)},
                                                         {"B.DAT", BenchData::DataFile(rows, 1, 1, 3)}};
    for (const auto &[name, content] : files) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::fprintf(stderr, "bench_builders: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--write-data") == 0)
        return WriteData(argv[2], argv[3]);
    RegisterCases();
    return RunBenchmarks(argc, argv);
}
