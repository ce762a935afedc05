/*
 * Checks a report's losses against a budget and words the outcome. A budget text is parsed into
 * one limit per wavelength, and CheckLayout works out from the caption and heading rows which
 * cells of a row belong to each wavelength; CellsOf then reads those cells. SummariseReport passes
 * the rows through a SummaryTally, whose ReportSummary result turns itself into a verdict, a
 * result line, a table or text lines. The budget settings come from the caller or, through
 * SummarySettingsOf, from the report's header items.
 */
#include "doc/ReportSummary.h"

#include "doc/DecimalAverage.h"
#include "doc/HeaderBlock.h"
#include "doc/ReportBuilders.h"
#include "doc/SummaryTally.h"

namespace {

// Cells are handled in working copies of 31 characters, as the view draws them.
constexpr qsizetype CellLimit = 31;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// True from -99 downwards, -99 included. A cell without a number is not low.
bool IsLowValue(const std::optional<ExactDecimal> &value)
{
    static const ExactDecimal low = ExactDecimal::FromInt(-99);
    return value && *value <= low;
}

QByteArray Db(const ExactDecimal &value) { return value.Rounded(2) + " dB"; }

QByteArray AtFibre(const ExactDecimal &value, const QByteArray &fibre)
{
    return Db(value) + " (fiber " + fibre + ')';
}

QByteArray FibresText(const WavelengthSummary &w)
{
    QByteArray text = QByteArray::number(w.Fibres);
    if (w.Low > 0)
        text += " (" + QByteArray::number(w.Low) + " LOW)";
    return text;
}

// One number of a budget text from `at`: blanks, a plain decimal ("2.6",
// ".5", "-1", or "2,6" with a decimal comma), blanks, an optional "dB",
// blanks. `at` ends after them.
std::optional<ExactDecimal> BudgetNumber(QByteArrayView text, qsizetype &at)
{
    auto skipBlanks = [&] {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    };
    auto digitRun = [&] {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return text.sliced(from, at - from);
    };
    skipBlanks();
    QByteArray number;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        number += text[at++];
    const QByteArrayView whole = digitRun();
    // A whole part left out is written as 0, so ".5" is parsed as "0.5". The added 0 is not
    // counted in `digits`, which lets a lone "-" or "." be refused below.
    number += whole.isEmpty() ? QByteArrayView("0") : whole;
    qsizetype digits = whole.size();
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        const QByteArrayView fraction = digitRun();
        number += '.';
        number += fraction;
        digits += fraction.size();
    }
    if (digits == 0)
        return std::nullopt;
    skipBlanks();
    if (text.sliced(at).startsWith("dB") || text.sliced(at).startsWith("db") || text.sliced(at).startsWith("DB")) {
        at += 2;
        skipBlanks();
    }
    return ExactDecimal::Parse(number);
}

// A wavelength heading as compared between the sides: "1310" and "1310nm" alike.
QByteArray WavelengthName(const QByteArray &cell)
{
    QByteArray name = cell.trimmed();
    if (name.endsWith("nm"))
        name.chop(2);
    // Trimmed again for the blank before the unit: "1310 nm" is "1310 " once "nm" is cut.
    return name.trimmed();
}

} // namespace

// One number serves both wavelengths: "2.6" gives 2.6 twice, "2.6/1.9" gives 2.6 and 1.9. The
// whole text must be used up, so "2.6/" and "2.6/1.9/1" are both refused.
std::optional<std::array<ExactDecimal, 2>> ReadLossBudget(QByteArrayView text)
{
    qsizetype at = 0;
    const std::optional<ExactDecimal> first = BudgetNumber(text, at);
    if (!first)
        return std::nullopt;
    if (at == text.size())
        return std::array{*first, *first};
    if (text[at] != '/')
        return std::nullopt;
    ++at;
    const std::optional<ExactDecimal> second = BudgetNumber(text, at);
    if (!second || at != text.size())
        return std::nullopt;
    return std::array{*first, *second};
}

// An empty text passes only while the budget is not applied; when it is applied, the empty text
// fails as not being a number. The length is checked before the text is parsed.
QString LossBudgetProblem(const QString &text, bool applied)
{
    if (text.isEmpty() && !applied)
        return {};
    if (text.size() > BudgetTextLimit)
        return QStringLiteral("Loss budget \"%1\" is longer than %2 characters.").arg(text).arg(BudgetTextLimit);
    if (!ReadLossBudget(text.toUtf8()))
        return QStringLiteral("Loss budget \"%1\" is not a number of dB.").arg(text);
    return {};
}

// Compares magnitudes, so the signs of loss and budget do not matter: with a budget of 2.6, a loss
// of -2.7 is over, and one of exactly 2.6 is not.
bool CheckCell::IsOver(const ExactDecimal &budget, bool lowIsOver) const
{
    if (Low && lowIsOver)
        return true;
    return Value && budget.Abs() < Value->Abs();
}

// Negative when the cell is over: a budget of 2.6 and a loss of 3.1 give -0.5. A low cell has no
// margin, as its -99 would otherwise give -96.4 and pass for the smallest one.
std::optional<ExactDecimal> CheckCell::Margin(const ExactDecimal &budget) const
{
    if (Low || !Value)
        return std::nullopt;
    return budget.Abs() - Value->Abs();
}

// Row 0 tells the kind of report and the number of cells in row 1 tells its shape. With fewer than
// two rows, or a report that is not bidirectional and not too wide, Columns stays as it was
// initialised.
CheckLayout::CheckLayout(const ReportRows &lines)
{
    if (lines.size() < 2)
        return;
    const QByteArrayList heading = ShownCells(lines[1]);
    const bool bidirectional = lines[0].startsWith(BidirHeading);
    // The most cells two wavelengths can take: the fibre and two values make 3; the fibre, two
    // values a side and two averages make 7.
    if (heading.size() > (bidirectional ? 7 : 3)) {
        TooManyWavelengths = true;
        Columns = {Column{}, Column{}};
        return;
    }
    if (!bidirectional)
        return;
    // Bidirectional rows: the fibre, A's one or two values, B's one or two,
    // then an average per wavelength both sides measured.
    if (heading.size() >= 6) {
        // Cell 0 is the fibre, 1 and 2 are A's values, 3 and 4 are B's, 5 and 6 the averages. The
        // first wavelength thus pairs cells 1 and 3, the second 2 and 4.
        Columns = {Column{5, {1, 3}}, Column{6, {2, 4}}};
        return;
    }
    if (heading.size() == 4) {
        Columns = {Column{3, {1, 2}}, Column{}};
        return;
    }
    if (heading.size() != 5)
        return;
    // One average over three value cells: two of them (A's and B's) carry
    // its wavelength. It is the report's second when A measured two
    // wavelengths and this is the later one.
    const QByteArray name = WavelengthName(heading[4]);
    Column average{4};
    size_t found = 0;
    for (qsizetype i = 1; i <= 3 && found < 2; ++i) {
        if (WavelengthName(heading[i]) == name)
            average.Own[found++] = i;
    }
    // Values headed 1310, 1550 and 1550 with an average of 1550 give own cells 2 and 3 and the
    // second place. Values headed 1550, 1310 and 1550 with the same average give own cells 1 and 3
    // and the first place, as A's first value already carries the name.
    const bool second = WavelengthName(heading[1]) != name && WavelengthName(heading[2]) == name;
    Columns = second ? std::array{Column{}, average} : std::array{average, Column{}};
}

// A blank cell passes: it is a missing value, not an unreadable one.
bool IsLossText(QByteArrayView cell)
{
    return cell.trimmed().isEmpty() || IsPlainDecimal(cell);
}

std::array<CheckCell, 2> CheckLayout::CellsOf(QByteArrayView row) const
{
    const QByteArrayList cells = ShownCells(row);
    auto lowAt = [&](qsizetype i) {
        return i >= 0 && i < cells.size() && IsLowValue(ExactDecimal::Leading(cells[i].left(CellLimit)));
    };
    std::array<CheckCell, 2> check;
    for (size_t k = 0; k < 2; ++k) {
        const Column &column = Columns[k];
        if (column.Cell < 0)
            continue;
        CheckCell &cell = check[k];
        // Text that is not a number is never read as one ("3,50" as 3): the
        // value is then unknown, and so is the average made from it.
        for (const qsizetype i : {column.Cell, column.Own[0], column.Own[1]}) {
            if (i >= 0 && i < cells.size() && !IsLossText(cells[i])) {
                cell.NotANumber = cells[i].left(CellLimit);
                break;
            }
        }
        // Tested after the search for unreadable text, so a row too short to have the average
        // still reports a bad value cell.
        if (column.Cell >= cells.size())
            continue;
        cell.Text = cells[column.Cell].left(CellLimit);
        if (cell.NotANumber)
            continue;
        cell.Value = ExactDecimal::Leading(cells[column.Cell]);
        // An average is low when either reading behind it is, although its own number may not show
        // it: -99 and -0.5 average to -49.75.
        cell.Low = IsLowValue(cell.Value) || lowAt(column.Own[0]) || lowAt(column.Own[1]);
    }
    return check;
}

// `columns` counts the cells after the fibre cell, and the result says how many of them each
// caption group spans.
QList<int> LossGroupColumns(const ReportRows &lines, int columns)
{
    if (lines.isEmpty() || !lines[0].startsWith(BidirHeading))
        return {columns};
    if (columns == 6)
        return {2, 2, 2};
    if (columns == 3)
        return {1, 1, 1};
    if (columns == 4) {
        // One average beside three value cells: A's two and B's one, or A's
        // one and B's two. The cells its wavelength is in tell which, except
        // when they are the first and the third (either way round); then A
        // is taken as the side that measured two.
        const std::array<qsizetype, 2> own = CheckLayout(lines).OwnCells();
        // Own cells 1 and 2 share a wavelength, which one side does not measure twice, so B must
        // start at cell 2: one column for A, two for B, one for the average.
        return own == std::array<qsizetype, 2>{1, 2} ? QList<int>{1, 2, 1} : QList<int>{2, 1, 1};
    }
    // Not a shape the builders make: two columns a group while they last.
    QList<int> spans;
    // Five columns give 2, 2, 1. There are never more than three groups, so the last two of eight
    // columns get none.
    for (int left = columns; left > 0 && spans.size() < 3; left -= 2)
        spans << std::min(2, left);
    return spans;
}

// A missing or blank heading is left out, so a name's place in the list does not tell which of the
// two columns it belongs to.
QByteArrayList CheckedWavelengths(const ReportRows &lines)
{
    QByteArrayList names;
    if (lines.size() < 2)
        return names;
    const CheckLayout layout(lines);
    const QByteArrayList heading = ShownCells(lines[1]);
    for (int k = 0; k < 2; ++k) {
        const qsizetype at = layout.HeadingCell(k);
        if (at >= 0 && at < heading.size() && !heading[at].trimmed().isEmpty())
            names << heading[at].trimmed();
    }
    return names;
}

QByteArray WavelengthSummary::MeanText() const
{
    // With nothing measured there is no mean, and the text is empty instead of a division by zero.
    return Measured > 0 ? Sum.Rounded(2, Measured) + " dB" : QByteArray();
}

// One unreadable cell leaves the whole report unchecked, even when other fibres are over the
// budget.
LinkVerdict ReportSummary::Verdict() const
{
    if (!BudgetApplies || Fibres == 0 || Unreadable)
        return LinkVerdict::NotChecked;
    return FibresOver > 0 ? LinkVerdict::Fail : LinkVerdict::Pass;
}

// Three fibres over out of 24, one of them low, read "Result: FAIL - 3 of 24 fibers over budget (1
// LOW)". For an unchecked report, the first reason that applies is named.
QByteArray ReportSummary::ResultLine() const
{
    switch (Verdict()) {
    case LinkVerdict::Pass:
        return "Result: PASS";
    case LinkVerdict::Fail:
        return "Result: FAIL - " + QByteArray::number(FibresOver) + " of " + QByteArray::number(Fibres)
            + " fibers over budget" + LowNote();
    case LinkVerdict::NotChecked:
        break;
    }
    if (TooManyWavelengths)
        return "Result: not checked - the report has more than two wavelengths";
    if (Unreadable)
        return "Result: not checked - " + *Unreadable;
    // Unreadable cells are ruled out by now, so an applied budget can only get here with no fibres
    // counted.
    return BudgetApplies ? "Result: no fiber values to check" : "Result: no loss budget applied";
}

QByteArray ReportSummary::LowNote() const
{
    return FibresLow > 0 ? " (" + QByteArray::number(FibresLow) + " LOW)" : QByteArray();
}

// Each row has as many cells as the heading, 4 without a budget and 7 with one; a missing value
// becomes an empty cell to keep the columns aligned. When BudgetApplies is set, each wavelength
// must have its Budget, which is read unchecked here and in TextLines.
QList<QByteArrayList> ReportSummary::Table() const
{
    QByteArrayList heading = {"Wavelength", "Fibers", "Largest loss", "Mean loss"};
    if (BudgetApplies)
        heading << "Budget" << "Over budget" << "Smallest margin";
    QList<QByteArrayList> table = {heading};
    for (const WavelengthSummary &w : Wavelengths) {
        QByteArrayList row = {w.Name, FibresText(w), w.Largest ? AtFibre(*w.Largest, w.LargestFibre) : QByteArray(),
                              w.MeanText()};
        if (BudgetApplies) {
            row << w.Budget->Text() + " dB" << QByteArray::number(w.Over)
                << (w.SmallestMargin ? AtFibre(*w.SmallestMargin, w.SmallestMarginFibre) : QByteArray());
        }
        table << row;
    }
    return table;
}

QByteArrayList ReportSummary::TextLines() const
{
    QByteArrayList lines = {"Summary"};
    for (const WavelengthSummary &w : Wavelengths) {
        QByteArray line = w.Name + ": " + QByteArray::number(w.Fibres) + " fibers";
        if (w.Low > 0)
            line += " (" + QByteArray::number(w.Low) + " LOW)";
        if (w.Largest)
            line += ", largest loss " + AtFibre(*w.Largest, w.LargestFibre) + ", mean loss " + w.MeanText();
        if (BudgetApplies) {
            line += "; budget " + w.Budget->Text() + " dB, " + QByteArray::number(w.Over) + " over budget";
            if (w.SmallestMargin)
                line += ", smallest margin " + AtFibre(*w.SmallestMargin, w.SmallestMarginFibre);
        }
        lines << line;
    }
    lines << ResultLine();
    return lines;
}

ReportSummary SummariseReport(const ReportRows &lines, const QByteArray &budgetText, bool budgetApplied)
{
    SummaryTally tally(budgetText, budgetApplied);
    // The caption and heading rows go in too, in file order, just as ReportDigest::Of feeds them.
    for (const QByteArrayView line : lines)
        tally.Add(line);
    return tally.Result();
}

// The last usable item of a name wins. A flag other than "0" or "1" is passed over and leaves the
// setting as it was, while the budget text is taken as it stands, to be parsed later.
SummarySettings SummarySettingsOf(const HeaderItemList &items)
{
    SummarySettings settings;
    for (const HeaderItemList::Item item : items) {
        if (item.Name == HiddenItem::LossBudget)
            settings.LossBudget = item.Value.toByteArray();
        else if (item.Name == HiddenItem::LossBudgetFlag && (item.Value == "1" || item.Value == "0"))
            settings.LossBudgetFlag = item.Value == "1";
        else if (item.Name == HiddenItem::Summary && (item.Value == "1" || item.Value == "0"))
            settings.Summary = item.Value == "1";
    }
    return settings;
}

ReportSummary SummariseReport(const ReportRows &lines, const HeaderItemList &items)
{
    const SummarySettings settings = SummarySettingsOf(items);
    return SummariseReport(lines, settings.LossBudget, settings.LossBudgetFlag);
}

// Gives 0 when the header items turn the summary off; without such an item the default in
// SummarySettings decides.
int SummaryBlockRows(const HeaderItemList &items)
{
    // Room for two wavelengths, the most a report has: sizing the window
    // must not take a pass over every row.
    return SummarySettingsOf(items).Summary ? 4 + 2 : 0;
}
