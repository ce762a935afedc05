#include "doc/ByteSearch.h"
#include "doc/CellRewrite.h"
#include "doc/DecimalAverage.h"
#include "doc/LineReader.h"
#include "doc/ReportBuilders.h"

#include <algorithm>
#include <array>

namespace {

// How the wavelength cells of a location A file and a location B file line
// up, found by comparing their heading lines. The first and second
// wavelengths are the report's columns in the order of location A's heading.
struct ColumnRelation
{
    int ACount = 1; // wavelength cells on each side's lines: 1 or 2
    int BCount = 1;
    bool FirstCommon = false; // the wavelengths that get a bidirectional cell
    bool SecondCommon = false;

    int CommonCount() const { return int(FirstCommon) + int(SecondCommon); }
    bool operator==(const ColumnRelation &) const = default;
};

QByteArrayView FirstChars(QByteArrayView text)
{
    return text.first(std::min<qsizetype>(3, text.size()));
}

// The text after the n-th TAB (n >= 1) to the end; empty when there is no such TAB.
QByteArrayView After(QByteArrayView text, int n)
{
    qsizetype tab = -1;
    for (int i = 0; i < n; ++i) {
        tab = text.indexOf('\t', tab + 1);
        if (tab < 0)
            return {};
    }
    return text.sliced(tab + 1);
}

// The first cell of `text` (up to its first TAB, or all of it).
QByteArrayView FirstCell(QByteArrayView text)
{
    const qsizetype tab = text.indexOf('\t');
    return tab < 0 ? text : text.first(tab);
}

// Appends TABs until the row's part that began at `from` holds `tabs` of them,
// so a line with fewer cells than its side's columns gets empty cells instead
// of shifting the next side's cells into its columns.
void PadTabs(QByteArray &row, qsizetype from, int tabs)
{
    const auto present = std::count(row.cbegin() + from, row.cend(), '\t');
    if (present < tabs)
        row.append(tabs - present, '\t');
}

// The first TABs of a data line, found in one pass: a fibre row needs where
// its first two lie and whether it has fewer than its side's columns.
struct LineTabs
{
    std::array<qsizetype, 2> At{};
    int Count = 0; // TABs of the line, counted up to 3

    explicit LineTabs(QByteArrayView line)
    {
        const char *const data = line.data();
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (data[i] != '\t')
                continue;
            if (Count < 2)
                At[size_t(Count)] = i;
            if (++Count == 3)
                break;
        }
    }

    // TABs for the cells a line with `wanted` TABs would have and this one lacks.
    QByteArrayView Missing(int wanted) const
    {
        return QByteArrayView("\t\t").first(Count < wanted ? wanted - Count : 0);
    }
};

// A data line in the units' own form, read in one pass from the start of
// `text`: a first cell, then one or two value cells as the units write them,
// and then the line's end. Lines of any other form (a missing or extra cell,
// an empty or spaced value) take the general path of LineTabs and SideValues.
struct UnitLine
{
    qsizetype FirstTab = -1;
    qsizetype Size = -1; // where the last value stopped
    int Cells = 0; // value cells: 1 or 2, or 0 when the text is of another form
    std::array<UnitValue, 2> Values;

    explicit UnitLine(QByteArrayView text)
    {
        const char *const data = text.data();
        const char *const end = data + text.size();
        const char *at = ByteSearch::FindControl(data, end);
        if (at == end || *at != '\t' || *data == '[')
            return;
        FirstTab = at - data;
        for (UnitValue &value : Values) {
            at = ReadUnitValue(at + 1, end, value);
            if (!at)
                return;
            if (at == end || *at != '\t') {
                Cells = int(&value - Values.data()) + 1;
                Size = at - data;
                return;
            }
        }
    }

    // A line ended by a line break, as the rest of a file gives it.
    bool EndsAtBreak(QByteArrayView text) const
    {
        return Cells != 0 && Size < text.size() && ByteSearch::IsBreak(text[Size]);
    }

    // The values for the first and the second wavelength (see SideValues).
    UnitValue First() const { return Values[0]; }
    UnitValue Second() const { return Values[size_t(Cells - 1)]; }
};

// The values a side's line holds for the first and the second wavelength: a
// side with two columns has both, a side with one column has only the common
// one, the text after its first TAB.
struct SideValues
{
    QByteArrayView First;
    QByteArrayView Second;

    SideValues(QByteArrayView line, const LineTabs &tabs, int count)
    {
        if (tabs.Count == 0)
            return;
        const QByteArrayView cells = line.sliced(tabs.At[0] + 1);
        if (count == 1) {
            First = Second = cells;
        } else if (tabs.Count == 1) {
            First = cells;
        } else {
            First = line.sliced(tabs.At[0] + 1, tabs.At[1] - tabs.At[0] - 1);
            Second = line.sliced(tabs.At[1] + 1);
        }
    }
};

// The comparability test: T is location A's heading row after the wavelength
// rewrite, b location B's heading line as read.
std::optional<ColumnRelation> Compare(QByteArrayView t, QByteArrayView b)
{
    if (FirstChars(t) != FirstChars(b))
        return std::nullopt;
    const qsizetype bTab = b.indexOf('\t');
    if (bTab < 0)
        return std::nullopt;
    const QByteArrayView bCells = b.sliced(bTab + 1);
    const bool tTwo = t.count('\t') >= 2;

    const QByteArrayView first = FirstChars(After(t, 1));
    if (const qsizetype at = first.isEmpty() ? -1 : bCells.indexOf(first); at == 0) {
        ColumnRelation relation;
        relation.ACount = tTwo ? 2 : 1;
        relation.BCount = bCells.contains('\t') ? 2 : 1;
        relation.FirstCommon = true;
        relation.SecondCommon = relation.ACount == 2 && relation.BCount == 2;
        return relation;
    } else if (at > 0) {
        return ColumnRelation{1, 2, false, true}; // A's only wavelength is B's second
    }
    if (!tTwo)
        return std::nullopt;
    const QByteArrayView second = FirstChars(After(t, 2));
    if (second.isEmpty() || !bCells.contains(second))
        return std::nullopt;
    return ColumnRelation{2, 1, false, true}; // B's only wavelength is A's second
}

// The most recent header item of each file of a report, in the order the
// files are compared (A, B; or A odd, B odd, A even, B even). An item whose
// value equals the most recent item of an earlier file is not added again.
struct RecentHeaderValues
{
    std::array<std::optional<QByteArray>, 4> Recent;

    void Take(int file, QByteArrayView line, HeaderItemList &items)
    {
        if (!line.contains('\t'))
            return;
        HeaderItem item = HeaderItem::FromLine(line);
        const bool repeated = std::any_of(Recent.cbegin(), Recent.cbegin() + file,
                                          [&](const auto &recent) { return recent == item.Value; });
        Recent[size_t(file)] = item.Value; // counts even when not added
        if (!repeated)
            items.append(std::move(item));
    }
};

// One location A file and one location B file read in lock step, making the
// report rows of the pair.
class BidirPair
{
public:
    BidirPair(BuildOutcome &out, RecentHeaderValues &headers, int aFile, const QString &notComparable)
        : Out(out), Headers(headers), AFile(aFile), NotComparable(notComparable)
    {
    }

    int K() const { return Rows; }
    // Known once the heading lines were compared.
    const std::optional<ColumnRelation> &Columns() const { return Relation; }
    bool AInHeader() const { return AHeader; }
    bool BInHeader() const { return BHeader; }

    // Processes line a of location A and line b of location B. With keepRow
    // false the row is made but not added (the even pair's heading and
    // reference rows in a four-file report).
    std::optional<Rejection> Step(QByteArrayView a, QByteArrayView b, bool keepRow = true)
    {
        if (AHeader != BHeader)
            return Rejection{ReportMessages::SizeMismatch, true};
        if (AHeader) {
            Headers.Take(AFile, a, Out.Items);
            Headers.Take(AFile + 1, b, Out.Items);
            return std::nullopt;
        }

        // A fibre row is made from its parts; the heading rows are made in
        // Row, whose room is kept from row to row, and copied.
        if (Rows >= 2 && !a.startsWith('[') && !b.startsWith('[')) {
            if (keepRow)
                AppendFibreRow(a, b);
            ++Rows;
            return std::nullopt;
        }
        QByteArray &row = Row;
        row.resize(0);
        if (a.startsWith('[')) {
            AHeader = true;
        } else if (Rows == 0) {
            if (a.startsWith('O'))
                return Rejection{ReportMessages::Orl};
            AppendWavelengthCells(row, a);
        } else if (Rows == 1 && a.startsWith('R')) {
            AppendReferenceCells(row, a);
        } else if (Rows == 1) {
            row.append(a);
        }

        if (b.startsWith('[')) {
            BHeader = true; // the row started from a is dropped
            return std::nullopt;
        }
        if (AHeader) {
            AppendBOnlyRow(row, b);
        } else if (Rows == 0) {
            if (b.startsWith('O'))
                return Rejection{ReportMessages::Orl};
            Relation = Compare(row, b);
            if (!Relation)
                return Rejection{NotComparable};
            ExtendHeading(row, b);
        } else if (Rows == 1) {
            ExtendReference(row, b);
        }
        if (keepRow)
            Out.Lines.append(row);
        ++Rows;
        return std::nullopt;
    }

    enum class Read { Row, Lines, None };

    // Reads the next line of each file. When both are fibre lines in the
    // units' own form their row is made here, straight from the files with
    // no separate search for the lines' ends (Row: nearly every row).
    // Otherwise the lines are given for Step (Lines), or None when either
    // file has no line left. With `whole` false the lines are always given.
    Read ReadLines(LineReader &aReader, LineReader &bReader, QByteArrayView &a, QByteArrayView &b,
                   bool whole = true, bool keepRow = true)
    {
        if (whole && Rows >= 2 && !AHeader && !BHeader) {
            const QByteArrayView aRest = aReader.Rest();
            const QByteArrayView bRest = bReader.Rest();
            const UnitLine aUnit(aRest);
            const UnitLine bUnit(bRest);
            if (aUnit.EndsAtBreak(aRest) && bUnit.EndsAtBreak(bRest) && aUnit.Cells == Relation->ACount
                && bUnit.Cells == Relation->BCount) {
                if (!aReader.TakeLine(aUnit.Size, a) || !bReader.TakeLine(bUnit.Size, b))
                    return Read::None;
                if (keepRow)
                    AppendUnitRow(a, aUnit, b, bUnit);
                ++Rows;
                return Read::Row;
            }
        }
        return aReader.Next(a) && bReader.Next(b) ? Read::Lines : Read::None;
    }

private:
    // The fibre row of two lines in the units' own form with their cells.
    void AppendUnitRow(QByteArrayView a, const UnitLine &aUnit, QByteArrayView b, const UnitLine &bUnit)
    {
        const ColumnRelation &relation = *Relation;
        const QByteArrayView bCells = b.sliced(bUnit.FirstTab);
        char *at = Out.Lines.Start(a.size() + bCells.size() + 2 + 2 * UnitAverageRoom);
        at = CopyText(CopyText(at, a), bCells);
        *at++ = '\t';
        if (relation.FirstCommon)
            at = WriteUnitAverage(at, aUnit.First(), bUnit.First());
        if (relation.FirstCommon && relation.SecondCommon)
            *at++ = '\t';
        if (relation.SecondCommon)
            at = WriteUnitAverage(at, aUnit.Second(), bUnit.Second());
        Out.Lines.Finish(at);
    }

    // A row of location B whose location A file has already ended its body.
    // Before any heading lines were compared nothing is known of A's
    // wavelengths: one empty A cell, B's cells, no bidirectional cells.
    void AppendBOnlyRow(QByteArray &row, QByteArrayView b) const
    {
        const ColumnRelation relation = Relation.value_or(ColumnRelation{});
        row.append(FirstCell(b));
        row.append(relation.ACount == 2 ? "\t\t\t" : "\t\t");
        const qsizetype from = row.size();
        row.append(After(b, 1));
        PadTabs(row, from, relation.BCount - 1);
        row.append(relation.CommonCount(), '\t');
    }

    void ExtendHeading(QByteArray &row, QByteArrayView b) const
    {
        const QByteArrayView bCells = After(b, 1);
        row.append('\t');
        AppendWavelengthCells(row, bCells);
        auto appendWavelength = [&row](QByteArrayView cell) {
            row.append('\t').append(cell);
            if (!row.endsWith("nm"))
                row.append("nm");
        };
        if (Relation->FirstCommon)
            appendWavelength(FirstCell(bCells));
        if (Relation->SecondCommon)
            appendWavelength(Relation->BCount == 2 ? After(b, 2) : bCells);
    }

    void ExtendReference(QByteArray &row, QByteArrayView b) const
    {
        PadTabs(row, 0, Relation->ACount);
        row.append('\t');
        const qsizetype from = row.size();
        AppendReferenceCells(row, After(b, 1));
        PadTabs(row, from, Relation->BCount - 1);
        row.append(Relation->CommonCount(), '\t');
    }

    // A fibre row of any form (ReadLines makes those in the units' own form):
    // line a with TABs for its missing cells, B's cells after its fibre cell
    // with TABs for theirs, then the averages. They are read from the lines
    // themselves: the TABs added for missing cells would only add empty values.
    void AppendFibreRow(QByteArrayView a, QByteArrayView b)
    {
        const ColumnRelation &relation = *Relation;
        const LineTabs aTabs(a);
        const LineTabs bTabs(b);
        const SideValues aValues(a, aTabs, relation.ACount);
        const SideValues bValues(b, bTabs, relation.BCount);
        QByteArray &averages = Row;
        averages.resize(0);
        averages.append('\t');
        if (relation.FirstCommon)
            AppendAverageLoss(averages, aValues.First, bValues.First);
        if (relation.FirstCommon && relation.SecondCommon)
            averages.append('\t');
        if (relation.SecondCommon)
            AppendAverageLoss(averages, aValues.Second, bValues.Second);
        Out.Lines.append({a, aTabs.Missing(relation.ACount), bTabs.Count == 0 ? QByteArrayView() : b.sliced(bTabs.At[0]),
                          bTabs.Missing(relation.BCount), averages});
    }

    BuildOutcome &Out;
    RecentHeaderValues &Headers;
    std::optional<ColumnRelation> Relation;
    QByteArray Row;
    const int AFile;
    const QString NotComparable;
    int Rows = 0;
    bool AHeader = false;
    bool BHeader = false;
};

BuildOutcome RejectedBy(const Rejection &rejection)
{
    return Rejected(rejection.Message, rejection.CloseBeforeMessage);
}

} // namespace

BuildOutcome BuildBidirReport(const QByteArray &a, const QByteArray &b)
{
    BuildOutcome out;
    if (a.isEmpty() || b.isEmpty())
        return out;
    LineReader aReader(a);
    LineReader bReader(b);
    out.Lines.reserve(1 + std::min(aReader.CountHint(), bReader.CountHint()), a.size() + b.size());
    out.Lines.append(BidirHeading);
    RecentHeaderValues headers;
    BidirPair pair(out, headers, 0, ReportMessages::NotComparable);
    QByteArrayView aLine;
    QByteArrayView bLine;
    for (;;) {
        const BidirPair::Read read = pair.ReadLines(aReader, bReader, aLine, bLine);
        if (read == BidirPair::Read::None)
            break;
        if (read == BidirPair::Read::Lines) {
            if (const auto rejection = pair.Step(aLine, bLine))
                return RejectedBy(*rejection);
        }
        if (aReader.AtEnd() || bReader.AtEnd())
            break;
    }
    return out;
}

BuildOutcome BuildBidirOddEvenReport(const QByteArray &aOdd, const QByteArray &aEven,
                                     const QByteArray &bOdd, const QByteArray &bEven)
{
    BuildOutcome out;
    if (aOdd.isEmpty() || aEven.isEmpty() || bOdd.isEmpty() || bEven.isEmpty())
        return out;
    LineReader aOddReader(aOdd);
    LineReader bOddReader(bOdd);
    LineReader aEvenReader(aEven);
    LineReader bEvenReader(bEven);
    out.Lines.reserve(1 + std::min(aOddReader.CountHint(), bOddReader.CountHint())
                          + std::min(aEvenReader.CountHint(), bEvenReader.CountHint()),
                      aOdd.size() + aEven.size() + bOdd.size() + bEven.size());
    out.Lines.append(BidirHeading);
    RecentHeaderValues headers;
    BidirPair odd(out, headers, 0, ReportMessages::NotComparableFour);
    BidirPair even(out, headers, 2, ReportMessages::NotComparableFour);
    QByteArrayView aLine;
    QByteArrayView bLine;
    using Read = BidirPair::Read;
    for (;;) {
        // A fibre row of the odd pair is made whole only while the even pair
        // is in its fibre rows too (else the four files do not line up).
        const bool evenInHeader = even.AInHeader() || even.BInHeader();
        const Read oddRead = odd.ReadLines(aOddReader, bOddReader, aLine, bLine, !evenInHeader);
        if (oddRead == Read::None)
            break;
        if (oddRead == Read::Lines) {
            const bool header = odd.AInHeader();
            if (odd.BInHeader() != header || even.AInHeader() != header || even.BInHeader() != header)
                return Rejected(ReportMessages::SizeMismatch, true);
            if (const auto rejection = odd.Step(aLine, bLine))
                return RejectedBy(*rejection);
        }

        // The odd pair's heading and reference rows stand for the even pair's.
        const bool keepEven = odd.K() != 1 && odd.K() != 2;
        const Read evenRead = even.ReadLines(aEvenReader, bEvenReader, aLine, bLine, true, keepEven);
        if (evenRead == Read::None)
            break;
        if (evenRead == Read::Lines) {
            if (const auto rejection = even.Step(aLine, bLine, keepEven))
                return RejectedBy(*rejection);
        }
        // Each pair reads its rows by its own heading lines, and all rows stand
        // under the odd pair's heading row: pairs whose wavelength cells lie
        // differently would average or show values under the wrong wavelength.
        if (odd.Columns() && even.Columns() && *odd.Columns() != *even.Columns())
            return Rejected(ReportMessages::NotComparableFour);

        if (aOddReader.AtEnd() || bOddReader.AtEnd() || aEvenReader.AtEnd() || bEvenReader.AtEnd())
            break;
    }
    return out;
}
