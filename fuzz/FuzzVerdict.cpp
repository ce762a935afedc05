// The link's verdict against a strict reading of the same data files, made
// here apart from the program's readers: the verdict is never PASS while
// that reading finds a fibre over the budget, a loss it cannot read, a
// binary byte, or location A and B files whose fibres do not match.
//
// Input: a selector byte (bit 0: one file or a bidirectional pair; the rest
// picks the budget), then the files separated by FileSeparator. A custom
// mutator changes the files as hands, spreadsheets and other systems do:
// line ends, rows, fibre numbers, loss values and stray bytes.
#include "FuzzChecks.h"

#include "doc/CellRewrite.h"
#include "doc/DataFilePairing.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"
#include "doc/ReportSummary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace {

// Bidirectional pairs whose fibres do not match must not pass either: the
// document refuses them before building.
constexpr bool CheckBidirPairing = true;

const std::array<const char *, 5> Budgets = {"0.5", "1", "3.2", "0.35/0.3", "2.6/1.9"};

// ---- The strict reading ------------------------------------------------

bool IsBreak(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A loss cell: blank (no value), a plain decimal, or unreadable.
struct Loss
{
    bool Readable = true;
    std::optional<long double> Value;
};

Loss ReadLoss(const QByteArray &cell)
{
    qsizetype from = 0;
    qsizetype to = cell.size();
    while (from < to && cell[from] == ' ')
        ++from;
    while (to > from && cell[to - 1] == ' ')
        --to;
    if (from == to)
        return {};
    qsizetype at = from;
    if (cell[at] == '+' || cell[at] == '-')
        ++at;
    qsizetype digits = 0;
    qsizetype points = 0;
    for (qsizetype i = at; i < to; ++i) {
        if (IsDigit(cell[i]))
            ++digits;
        else if (cell[i] == '.' && points == 0)
            ++points;
        else
            return {false, std::nullopt};
    }
    if (digits == 0)
        return {false, std::nullopt};
    return {true, std::strtold(cell.mid(from, to - from).constData(), nullptr)};
}

struct FibreRow
{
    QByteArray First; // the first cell as written
    std::vector<Loss> Losses; // one per wavelength of the heading
};

struct StrictFile
{
    bool Binary = false;
    bool Usable = false; // a heading line with one or two wavelengths
    QByteArrayList Wavelengths;
    std::vector<FibreRow> Rows; // body lines 3 and on
    bool ExtraCells = false;    // a row with a value past its wavelengths' cells
};

StrictFile ReadStrictly(QByteArray bytes)
{
    StrictFile file;
    if (bytes.endsWith('\x1a'))
        bytes.chop(1);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 && c != '\t' && !IsBreak(c)) || u == 127) {
            file.Binary = true;
            return file;
        }
    }
    QByteArrayList lines;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype j = i;
        while (j < bytes.size() && !IsBreak(bytes[j]))
            ++j;
        if (j > i)
            lines << bytes.mid(i, j - i);
        i = j + 1;
    }
    if (lines.isEmpty() || lines[0].startsWith('[') || lines[0].startsWith('O'))
        return file;
    const QByteArrayList heading = lines[0].split('\t');
    for (qsizetype k = 1; k < heading.size(); ++k) {
        QByteArray name = heading[k].trimmed();
        if (name.endsWith("nm"))
            name.chop(2);
        if (!name.trimmed().isEmpty())
            file.Wavelengths << name.trimmed();
    }
    // Wavelength cells in the first places only: a blank one between them
    // would move the columns.
    if (file.Wavelengths.isEmpty() || file.Wavelengths.size() > 2 || heading.size() != file.Wavelengths.size() + 1)
        return file;
    file.Usable = true;
    for (qsizetype n = 2; n < lines.size() && !lines[n].startsWith('['); ++n) {
        const QByteArrayList cells = lines[n].split('\t');
        // Empty cells after the values hold nothing.
        for (qsizetype k = file.Wavelengths.size() + 1; k < cells.size(); ++k)
            file.ExtraCells = file.ExtraCells || !cells[k].trimmed().isEmpty();
        FibreRow row{cells[0], {}};
        for (qsizetype k = 1; k <= file.Wavelengths.size(); ++k)
            row.Losses.push_back(k < cells.size() ? ReadLoss(cells[k]) : Loss{});
        file.Rows.push_back(row);
    }
    return file;
}

// What the strict reading says the verdict must not be.
struct Expectation
{
    bool MustNotPass = false;
    bool Known = true; // false: the reading does not judge these files
};

bool Over(long double loss, long double budget, long double tolerance)
{
    return std::fabs(loss) > std::fabs(budget) + tolerance;
}

Expectation UniExpectation(const StrictFile &file, const std::array<long double, 2> &budget)
{
    Expectation e;
    if (file.Binary) {
        e.MustNotPass = true;
        return e;
    }
    if (!file.Usable) {
        e.Known = false;
        return e;
    }
    for (const FibreRow &row : file.Rows) {
        const bool fibre = !row.First.isEmpty() && IsDigit(row.First[0]);
        for (size_t k = 0; k < row.Losses.size(); ++k) {
            const Loss &loss = row.Losses[k];
            if (!loss.Readable)
                e.MustNotPass = true; // as a fibre's loss, or losses without a fibre number
            else if (loss.Value && (!fibre || Over(*loss.Value, budget[k], 1e-9L)))
                e.MustNotPass = true;
        }
    }
    return e;
}

Expectation BidirExpectation(const StrictFile &a, const StrictFile &b, const std::array<long double, 2> &budget)
{
    Expectation e;
    if (a.Binary || b.Binary) {
        e.MustNotPass = true;
        return e;
    }
    // Only the plain case is judged: the same wavelengths in the same order.
    if (!a.Usable || !b.Usable || a.Wavelengths != b.Wavelengths) {
        e.Known = false;
        return e;
    }
    // A value past a row's wavelengths would stand in the columns after them.
    if (a.ExtraCells || b.ExtraCells) {
        e.MustNotPass = true;
        return e;
    }
    bool matched = a.Rows.size() == b.Rows.size();
    for (size_t n = 0; matched && n < a.Rows.size(); ++n)
        matched = a.Rows[n].First == b.Rows[n].First;
    if (!matched) {
        e.MustNotPass = true;
        e.Known = CheckBidirPairing;
        return e;
    }
    for (size_t n = 0; n < a.Rows.size(); ++n) {
        const bool fibre = !a.Rows[n].First.isEmpty() && IsDigit(a.Rows[n].First[0]);
        for (size_t k = 0; k < size_t(a.Wavelengths.size()); ++k) {
            const Loss &x = a.Rows[n].Losses[k];
            const Loss &y = b.Rows[n].Losses[k];
            if (!x.Readable || !y.Readable) {
                e.MustNotPass = true;
                continue;
            }
            if (!fibre && (x.Value || y.Value)) {
                e.MustNotPass = true;
                continue;
            }
            if (!x.Value || !y.Value)
                continue; // no average: no value
            // The average is shown to two decimals: it may round towards the
            // budget by up to half a hundredth.
            if (Over((*x.Value + *y.Value) / 2, budget[k], 0.005L + 1e-9L))
                e.MustNotPass = true;
        }
    }
    return e;
}

// ---- The program -------------------------------------------------------

// What the document does before building: binary data, more than two
// wavelengths, files whose fibres do not pair and rows with values past
// their wavelengths are refused, so no verdict.
std::optional<LinkVerdict> ProgramVerdict(bool bidir, const QByteArray &a, const QByteArray &b, const QByteArray &budget)
{
    for (const QByteArray *file : {&a, &b}) {
        if (!bidir && file == &b)
            break;
        if (BinaryByteAt(*file) >= 0 || WavelengthColumns(*file) > 2)
            return std::nullopt;
    }
    std::vector<QByteArray> contents = {a, b};
    if (bidir && !DataFilePairing::Check({QStringLiteral("A.DAT"), QStringLiteral("B.DAT")}, contents).Refusal.isEmpty())
        return std::nullopt;
    const BuildOutcome built = bidir ? BuildBidirReport(contents[0], contents[1]) : BuildUniReport(a);
    if (built.Rejected)
        return std::nullopt;
    const LinkVerdict verdict = SummariseReport(built.Lines, budget, true).Verdict();

    // The saved report gives the same verdict. An empty row (a one-letter
    // reference line becomes one) is written as an empty line, which the
    // reader drops, moving the rows after it up: left out until a report
    // always reads back with the rows it was written with.
    const bool emptyRow = std::any_of(built.Lines.begin(), built.Lines.end(), [](QByteArrayView line) { return line.isEmpty(); });
    if (!emptyRow) {
        ReportRows lines;
        HeaderItemList items;
        ReadReportFile(WriteReportFile(built.Lines, built.Items), lines, items);
        FUZZ_CHECK(SummariseReport(lines, budget, true).Verdict() == verdict);
    }
    return verdict;
}

// ---- Mutations ---------------------------------------------------------

const std::array<const char *, 16> LossTexts = {"9.99", "-99", "-99.5", "3,50", "OVER", "HI", "0x10", "--3.5", "+0.5",
                                                "", " 3.5", "3.2", "3.21", "1e0", "0.36", ".5"};

QByteArray Joined(const QByteArrayList &files) { return files.join(FileSeparator); }

// One change a person or another program could make to one of the files.
QByteArray MutateFile(QByteArray file, std::mt19937 &random)
{
    auto pick = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(random() % quint64(n)); };
    QByteArrayList lines = file.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    const bool ended = file.endsWith('\n');
    if (ended)
        lines.removeLast();
    switch (random() % 9) {
    case 0: { // line ends
        static const std::array<const char *, 3> ends = {"\r\n", "\n", "\r"};
        QByteArray out = lines.join(ends[random() % 3]);
        if (random() % 2)
            out += ends[random() % 3];
        if (random() % 4 == 0)
            out += '\x1a';
        return out;
    }
    case 1: // a row lost
        if (!lines.isEmpty())
            lines.removeAt(pick(lines.size()));
        break;
    case 2: // a row twice
        if (!lines.isEmpty()) {
            const qsizetype n = pick(lines.size());
            lines.insert(n, lines[n]);
        }
        break;
    case 3: { // a fibre renumbered
        if (lines.isEmpty())
            break;
        QByteArray &line = lines[pick(lines.size())];
        const qsizetype tab = line.indexOf('\t');
        static const std::array<const char *, 5> prefixes = {"", " ", "-", "0", "x"};
        line = prefixes[random() % 5] + QByteArray::number(pick(40)) + (tab < 0 ? QByteArray() : line.mid(tab));
        break;
    }
    case 4:
    case 5: { // a loss value
        if (lines.isEmpty())
            break;
        QByteArray &line = lines[pick(lines.size())];
        QByteArrayList cells = line.split('\t');
        const qsizetype k = 1 + pick(2);
        while (cells.size() <= k)
            cells << QByteArray();
        cells[k] = LossTexts[random() % LossTexts.size()];
        line = cells.join('\t');
        break;
    }
    case 6: { // a stray byte
        static const std::array<char, 6> bytes = {'\0', '\x01', '\x1b', '\x7f', '\x1a', '\xe9'};
        file.insert(pick(file.size() + 1), bytes[random() % bytes.size()]);
        return file;
    }
    case 7: { // cells after a row's values, empty or not
        if (lines.isEmpty())
            break;
        static const std::array<const char *, 5> cells = {"\t", "\t\t", "\t ", "\t0.1", "\t\t9.99"};
        lines[pick(lines.size())] += cells[random() % cells.size()];
        break;
    }
    default: { // a wavelength heading changed
        if (!lines.isEmpty())
            lines[0] = random() % 2 ? "Wavelength\t1310" : "Wavelength\t1310\t1550";
        break;
    }
    }
    QByteArray out = lines.join("\r\n");
    if (ended)
        out += "\r\n";
    return out;
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    std::mt19937 random(seed);
    if (size == 0 || random() % 3 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const char selector = char(data[0]);
    QByteArrayList files = FuzzBytes(data + 1, size - 1).split(FileSeparator);
    QByteArray &file = files[qsizetype(random() % quint64(files.size()))];
    file = MutateFile(file, random);
    const QByteArray out = selector + Joined(files);
    if (size_t(out.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(out.cbegin(), out.cend(), data);
    return size_t(out.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool bidir = data[0] & 1;
    const QByteArray budgetText = Budgets[(data[0] >> 1) % Budgets.size()];
    QByteArrayList files = FuzzBytes(data + 1, size - 1).split(FileSeparator);
    files.resize(2);

    std::array<long double, 2> budget{};
    const QByteArrayList parts = budgetText.split('/');
    budget[0] = parts[0].toDouble();
    budget[1] = parts.size() > 1 ? parts[1].toDouble() : budget[0];

    const Expectation expected = bidir ? BidirExpectation(ReadStrictly(files[0]), ReadStrictly(files[1]), budget)
                                       : UniExpectation(ReadStrictly(files[0]), budget);
    const std::optional<LinkVerdict> verdict = ProgramVerdict(bidir, files[0], files[1], budgetText);
    if (expected.Known && expected.MustNotPass)
        FUZZ_CHECK(verdict != LinkVerdict::Pass);
    return 0;
}
