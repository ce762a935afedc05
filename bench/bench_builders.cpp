// The four report builders and the report file reader on generated data files
// of 1,000 and 100,000 fibre rows. Each benchmark counts the bytes it reads,
// so the report shows the throughput; the time for 100,000 rows should be
// about 100 times the time for 1,000.
//
// "bench_builders --write-data DIR ROWS" writes a location A and a location B
// file (A.DAT, B.DAT) of ROWS fibre rows, for measuring a whole build.
#include "doc/LineReader.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

namespace {

QByteArray Hundredths(int value)
{
    const QByteArray sign = value < 0 ? "-" : "";
    value = std::abs(value);
    return sign + QByteArray::number(value / 100) + '.' + QByteArray::number(value % 100).rightJustified(2, '0');
}

// A test data file with two wavelengths: fibres first, first + step, ...,
// losses varying from row to row, and the header lines a download appends.
QByteArray DataFile(int rows, int first, int step, int seed)
{
    QByteArray file = "Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n";
    file.reserve(rows * 16 + 128);
    for (int i = 0; i < rows; ++i) {
        const int fibre = first + i * step;
        file += QByteArray::number(fibre) + '\t' + Hundredths((fibre * 37 + seed) % 250 - 5) + '\t'
            + Hundredths((fibre * 53 + seed) % 180) + "\r\n";
    }
    file += "[HEADER]\r\nQEL Model\tQEL-200\r\nQEL Serial #\t" + QByteArray::number(1000 + seed) + "\r\n";
    return file;
}

// Files are made once per size, outside the timed loops.
const QByteArray &Cached(int rows, int first, int step, int seed)
{
    static std::map<std::tuple<int, int, int, int>, QByteArray> files;
    auto [it, added] = files.try_emplace({rows, first, step, seed});
    if (added)
        it->second = DataFile(rows, first, step, seed);
    return it->second;
}

template <typename Build>
void Run(benchmark::State &state, qint64 bytes, Build build)
{
    for (auto _ : state) {
        BuildOutcome out = build();
        if (out.Rejected || out.Lines.isEmpty())
            state.SkipWithError("the report was not built");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["rows"] = double(state.range(0));
}

void BM_BuildUniReport(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QByteArray &file = Cached(rows, 1, 1, 1);
    Run(state, file.size(), [&] { return BuildUniReport(file); });
}

void BM_BuildUniOddEvenReport(benchmark::State &state)
{
    const int rows = int(state.range(0)) / 2;
    const QByteArray &odd = Cached(rows, 1, 2, 1);
    const QByteArray &even = Cached(rows, 2, 2, 2);
    Run(state, odd.size() + even.size(), [&] { return BuildUniOddEvenReport(odd, even); });
}

void BM_BuildBidirReport(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QByteArray &a = Cached(rows, 1, 1, 1);
    const QByteArray &b = Cached(rows, 1, 1, 3);
    Run(state, a.size() + b.size(), [&] { return BuildBidirReport(a, b); });
}

void BM_BuildBidirOddEvenReport(benchmark::State &state)
{
    const int rows = int(state.range(0)) / 2;
    const QByteArray &aOdd = Cached(rows, 1, 2, 1);
    const QByteArray &aEven = Cached(rows, 2, 2, 2);
    const QByteArray &bOdd = Cached(rows, 1, 2, 3);
    const QByteArray &bEven = Cached(rows, 2, 2, 4);
    Run(state, aOdd.size() + aEven.size() + bOdd.size() + bEven.size(),
        [&] { return BuildBidirOddEvenReport(aOdd, aEven, bOdd, bEven); });
}

// Reads back the report file of a bidirectional build.
void BM_ReadReportFile(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const BuildOutcome built = BuildBidirReport(Cached(rows, 1, 1, 1), Cached(rows, 1, 1, 3));
    const QByteArray file = WriteReportFile(built.Lines, built.Items);
    for (auto _ : state) {
        QList<ReportLine> lines;
        QList<HeaderItem> items;
        ReadReportFile(file, lines, items);
        if (lines.size() != built.Lines.size())
            state.SkipWithError("the report file did not read back");
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["rows"] = double(rows);
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BuildUniReport)->Apply(Sizes);
BENCHMARK(BM_BuildUniOddEvenReport)->Apply(Sizes);
BENCHMARK(BM_BuildBidirReport)->Apply(Sizes);
BENCHMARK(BM_BuildBidirOddEvenReport)->Apply(Sizes);
BENCHMARK(BM_ReadReportFile)->Apply(Sizes);

int WriteData(const char *folder, const char *rowsText)
{
    const int rows = QByteArray(rowsText).toInt();
    const QDir dir(QString::fromLocal8Bit(folder));
    if (rows <= 0 || !dir.exists()) {
        std::fprintf(stderr, "usage: bench_builders --write-data DIR ROWS\n");
        return 1;
    }
    const std::pair<const char *, QByteArray> files[] = {{"A.DAT", DataFile(rows, 1, 1, 1)},
                                                         {"B.DAT", DataFile(rows, 1, 1, 3)}};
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
