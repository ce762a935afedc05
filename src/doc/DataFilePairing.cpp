#include "doc/DataFilePairing.h"

#include "doc/CellRewrite.h"
#include "doc/FileContent.h"
#include "doc/HeaderBlock.h"
#include "doc/LineReader.h"
#include "doc/NativeFileName.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

const QString NoReport = QStringLiteral("\nNo report will be created.");

// Reads the fibre rows of a data file one by one, as the builders meet
// them: the lines after the heading and reference lines, up to the "[" line.
class FiberCursor
{
public:
    explicit FiberCursor(const QByteArray &bytes) : Reader(bytes)
    {
        QByteArrayView skipped;
        for (int i = 0; i < 2 && Next(skipped); ++i) {
        }
    }

    bool Next(QByteArrayView &row)
    {
        if (Ended || !Reader.Next(row) || row.startsWith('[')) {
            Ended = true;
            return false;
        }
        return true;
    }

private:
    LineReader Reader;
    bool Ended = false;
};

// A row's fibre number: its first cell without spaces.
QByteArrayView NumberOf(QByteArrayView row)
{
    const qsizetype tab = row.indexOf('\t');
    return (tab < 0 ? row : row.first(tab)).trimmed();
}

QList<QByteArrayView> FiberRowsOf(const QByteArray &bytes)
{
    QList<QByteArrayView> rows;
    FiberCursor cursor(bytes);
    QByteArrayView row;
    while (cursor.Next(row))
        rows.append(row);
    return rows;
}

QList<QByteArrayView> NumbersOf(const QList<QByteArrayView> &rows)
{
    QList<QByteArrayView> numbers;
    numbers.reserve(rows.size());
    for (const QByteArrayView row : rows)
        numbers.append(NumberOf(row));
    return numbers;
}

qsizetype FiberCount(const QByteArray &bytes)
{
    FiberCursor cursor(bytes);
    QByteArrayView row;
    qsizetype count = 0;
    while (cursor.Next(row))
        ++count;
    return count;
}

// Whether the two files' fibre rows agree row by row, by `same`; read side
// by side, so a large pair costs no memory beyond its bytes.
template <typename Same>
bool RowsAgree(const QByteArray &a, const QByteArray &b, Same same)
{
    FiberCursor aCursor(a);
    FiberCursor bCursor(b);
    QByteArrayView aRow;
    QByteArrayView bRow;
    for (;;) {
        const bool aMore = aCursor.Next(aRow);
        const bool bMore = bCursor.Next(bRow);
        if (aMore != bMore)
            return false;
        if (!aMore)
            return true;
        if (!same(aRow, bRow))
            return false;
    }
}

QString Shown(QByteArrayView number)
{
    return number.isEmpty() ? QStringLiteral("\"\"") : QString::fromLatin1(number);
}

// The same file named twice (by the same path, through a link, or as a
// second name of the same file on disk).
QString SameFile(const QStringList &paths)
{
    for (qsizetype i = 0; i < paths.size(); ++i) {
        for (qsizetype j = i + 1; j < paths.size(); ++j) {
            if (paths[i].isEmpty() || paths[j].isEmpty())
                continue;
            std::error_code error;
            if (!std::filesystem::equivalent(NativeFileName(paths[i]), NativeFileName(paths[j]), error))
                continue;
            const QString first = FileNameOf(paths[i]);
            const QString second = FileNameOf(paths[j]);
            const QString named = first == second ? QStringLiteral("%1 is given twice").arg(first)
                                                  : QStringLiteral("%1 and %2 are the same file").arg(first, second);
            return named + QStringLiteral(": one file cannot be both ends of a link.") + NoReport;
        }
    }
    return {};
}

QString Duplicate(const QList<QByteArrayView> &numbers, const QString &name)
{
    QSet<QByteArrayView> seen;
    for (const QByteArrayView number : numbers) {
        if (seen.contains(number))
            return QStringLiteral("%1 holds fiber %2 twice.").arg(name, Shown(number)) + NoReport;
        seen.insert(number);
    }
    return {};
}

// The first fibre of `from` that `other` lacks.
QString Missing(const QList<QByteArrayView> &from, const QString &fromName, const QList<QByteArrayView> &other,
                const QString &otherName)
{
    const QSet<QByteArrayView> there(other.cbegin(), other.cend());
    for (const QByteArrayView number : from) {
        if (!there.contains(number)) {
            return QStringLiteral("%1 has no fiber %2; %3 has %4 fibers.")
                       .arg(otherName, Shown(number), fromName)
                       .arg(from.size())
                + NoReport;
        }
    }
    return {};
}

// Location B's file with its fibre rows in the order of location A's numbers
// (both hold the same numbers, each once); its other lines as they were.
QByteArray InOrderOf(const QList<QByteArrayView> &aNumbers, const QByteArray &b, const QList<QByteArrayView> &bRows)
{
    QHash<QByteArrayView, QByteArrayView> rowOf;
    for (const QByteArrayView row : bRows)
        rowOf.insert(NumberOf(row), row);
    QByteArray out;
    out.reserve(b.size() + 2 * (bRows.size() + 16));
    auto add = [&out](QByteArrayView line) { out.append(line).append("\r\n"); };
    bool rowsAdded = false;
    auto addRows = [&] {
        for (const QByteArrayView number : aNumbers)
            add(rowOf.value(number));
        rowsAdded = true;
    };
    LineReader reader(b);
    QByteArrayView line;
    qsizetype bodyLines = 0;
    bool header = false;
    while (reader.Next(line)) {
        if (!header && line.startsWith('[')) {
            header = true;
            addRows();
        }
        if (header || bodyLines < 2)
            add(line);
        if (!header)
            ++bodyLines;
    }
    if (!rowsAdded)
        addRows();
    return out;
}

// A location A file and its location B file: the refusal, or "" with B in
// A's order when need be.
QString MatchPair(const QString &aPath, const QByteArray &a, const QString &bPath, QByteArray &b)
{
    if (RowsAgree(a, b, [](QByteArrayView aRow, QByteArrayView bRow) { return NumberOf(aRow) == NumberOf(bRow); }))
        return {};
    const QString aName = FileNameOf(aPath);
    const QString bName = FileNameOf(bPath);
    const QList<QByteArrayView> bRows = FiberRowsOf(b);
    const QList<QByteArrayView> aNumbers = NumbersOf(FiberRowsOf(a));
    const QList<QByteArrayView> bNumbers = NumbersOf(bRows);
    for (const QString &refusal : {Duplicate(aNumbers, aName), Duplicate(bNumbers, bName),
                                   Missing(aNumbers, aName, bNumbers, bName), Missing(bNumbers, bName, aNumbers, aName)}) {
        if (!refusal.isEmpty())
            return refusal;
    }
    b = InOrderOf(aNumbers, b, bRows);
    return {};
}

// Where a fibre row's cells past its file's wavelengths begin (at their
// first TAB), or -1 when it has none.
qsizetype ExtraCellsAt(QByteArrayView row, int wavelengths)
{
    qsizetype tab = -1;
    for (int i = 0; i <= wavelengths; ++i) {
        tab = row.indexOf('\t', tab + 1);
        if (tab < 0)
            return -1;
    }
    return tab;
}

// Cells of nothing but spaces, as a spreadsheet leaves after the last value.
bool OnlyEmptyCells(QByteArrayView cells)
{
    return std::all_of(cells.cbegin(), cells.cend(), [](char c) { return c == '\t' || c == ' '; });
}

// The builders read a row's cells by position: past its file's wavelengths
// they would stand in the other file's or the average's columns. Empty ones
// are dropped from `bytes` (its other lines as they were); a value there
// refuses the file.
QString WithoutExtraCells(const QString &path, QByteArray &bytes)
{
    const int wavelengths = WavelengthColumns(bytes);
    if (wavelengths < 1 || wavelengths > 2)
        return {}; // refused before, or by the builders, for its heading
    bool emptyExtras = false;
    FiberCursor cursor(bytes);
    QByteArrayView row;
    while (cursor.Next(row)) {
        const qsizetype extra = ExtraCellsAt(row, wavelengths);
        if (extra < 0)
            continue;
        if (!OnlyEmptyCells(row.sliced(extra))) {
            return QStringLiteral("%1 fiber %2 has more values than its %3.")
                       .arg(FileNameOf(path), Shown(NumberOf(row)),
                            wavelengths == 1 ? QStringLiteral("1 wavelength") : QStringLiteral("2 wavelengths"))
                + NoReport;
        }
        emptyExtras = true;
    }
    if (!emptyExtras)
        return {};

    QByteArray out;
    out.reserve(bytes.size() + 16);
    LineReader reader(bytes);
    QByteArrayView line;
    qsizetype bodyLines = 0;
    bool header = false;
    while (reader.Next(line)) {
        header = header || line.startsWith('[');
        if (!header && bodyLines++ >= 2) {
            if (const qsizetype extra = ExtraCellsAt(line, wavelengths); extra >= 0)
                line = line.first(extra);
        }
        out.append(line).append("\r\n");
    }
    bytes = std::move(out);
    return {};
}

// An odd fibres' file and its even fibres' file: their rows alternate odd,
// even, so a file with more rows than that allows would lose its last ones
// when the other ends.
QString Alternation(const QString &oddPath, const QByteArray &odd, const QString &evenPath, const QByteArray &even)
{
    const qsizetype oddCount = FiberCount(odd);
    const qsizetype evenCount = FiberCount(even);
    if (evenCount == oddCount || evenCount + 1 == oddCount)
        return {};
    return QStringLiteral("%1 has %2 fibers and %3 has %4: odd and even fibers do not alternate.")
               .arg(FileNameOf(oddPath))
               .arg(oddCount)
               .arg(FileNameOf(evenPath))
               .arg(evenCount)
        + NoReport;
}

bool SameRows(const QByteArray &a, const QByteArray &b)
{
    return FiberCount(a) > 0 && RowsAgree(a, b, [](QByteArrayView aRow, QByteArrayView bRow) { return aRow == bRow; });
}

} // namespace

DataFilePairing::Outcome DataFilePairing::Check(const QStringList &paths, std::vector<QByteArray> &contents)
{
    Outcome outcome;
    outcome.Refusal = SameFile(paths);
    // An empty file gives an empty report, as it always has.
    const bool anyEmpty = std::any_of(contents.cbegin(), contents.cend(), [](const QByteArray &c) { return c.isEmpty(); });
    if (!outcome.Refusal.isEmpty() || anyEmpty)
        return outcome;

    // Location A's file of each pair and its location B file.
    const std::vector<std::pair<size_t, size_t>> pairs =
        contents.size() == 4 ? std::vector<std::pair<size_t, size_t>>{{0, 2}, {1, 3}}
                             : std::vector<std::pair<size_t, size_t>>{{0, 1}};
    for (const auto &[a, b] : pairs) {
        outcome.Refusal = MatchPair(paths[qsizetype(a)], contents[a], paths[qsizetype(b)], contents[b]);
        if (!outcome.Refusal.isEmpty()) {
            outcome.FibersDiffer = true;
            return outcome;
        }
    }
    if (contents.size() == 4) {
        outcome.Refusal = Alternation(paths[0], contents[0], paths[1], contents[1]);
        if (!outcome.Refusal.isEmpty())
            return outcome;
    }
    for (size_t i = 0; i < contents.size(); ++i) {
        outcome.Refusal = WithoutExtraCells(paths[qsizetype(i)], contents[i]);
        if (!outcome.Refusal.isEmpty()) {
            outcome.FibersDiffer = true;
            return outcome;
        }
    }
    outcome.SameMeasurements = std::any_of(pairs.cbegin(), pairs.cend(), [&contents](const auto &pair) {
        return SameRows(contents[pair.first], contents[pair.second]);
    });
    return outcome;
}

DataFilePairing::Outcome DataFilePairing::CheckOddEven(const QStringList &paths, const std::vector<QByteArray> &contents)
{
    Outcome outcome;
    outcome.Refusal = SameFile(paths);
    const bool anyEmpty = std::any_of(contents.cbegin(), contents.cend(), [](const QByteArray &c) { return c.isEmpty(); });
    if (outcome.Refusal.isEmpty() && !anyEmpty)
        outcome.Refusal = Alternation(paths[0], contents[0], paths[1], contents[1]);
    return outcome;
}

DataFilePairing::Outcome DataFilePairing::Check(const ReportRequest &request)
{
    if (!request.Bidirectional && !request.OddEvenFiles)
        return {};
    const auto slots = request.DataFiles();
    QStringList paths;
    if (!request.Bidirectional && request.OddEvenFiles) // location A's pair, or B's when A's is empty
        paths = {slots[0].isEmpty() ? slots[2] : slots[0], slots[1].isEmpty() ? slots[3] : slots[1]};
    else if (request.OddEvenFiles)
        paths = {slots[0], slots[1], slots[2], slots[3]};
    else
        paths = {slots[0], slots[1]};
    std::vector<QByteArray> contents(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QString error;
        if (!paths[i].isEmpty() && !ReadFileContent(paths[i], contents[size_t(i)], error))
            return {};
    }
    return request.Bidirectional ? Check(paths, contents) : CheckOddEven(paths, contents);
}
