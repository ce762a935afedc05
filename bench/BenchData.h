#pragma once

#include <QByteArray>
#include <cstdlib>
#include <map>
#include <tuple>

// Generated test data files for the benchmarks.
namespace BenchData {

inline QByteArray Hundredths(int value)
{
    const QByteArray sign = value < 0 ? "-" : "";
    value = std::abs(value);
    return sign + QByteArray::number(value / 100) + '.' + QByteArray::number(value % 100).rightJustified(2, '0');
}

// A test data file with two wavelengths: fibres first, first + step, ...,
// losses varying from row to row, and the header lines a download appends.
inline QByteArray DataFile(int rows, int first, int step, int seed)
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

// Files are made once per shape, outside the timed loops.
inline const QByteArray &Cached(int rows, int first, int step, int seed)
{
    static std::map<std::tuple<int, int, int, int>, QByteArray> files;
    auto [it, added] = files.try_emplace({rows, first, step, seed});
    if (added)
        it->second = DataFile(rows, first, step, seed);
    return it->second;
}

} // namespace BenchData
