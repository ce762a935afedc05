#pragma once

#include "doc/ExactDecimal.h"
#include "doc/HeaderItemList.h"
#include "doc/ReportLine.h"
#include "doc/ReportRows.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The budget text is handled in a working copy of 29 characters, so that
// "dB" still fits in its heading cell.
constexpr qsizetype BudgetTextLimit = 29;

// The loss budget of each of the report's two wavelengths, from the budget
// text: "2.6/1.9" gives 2.6 dB to the first and 1.9 dB to the second, one
// number applies to both. Each number is a plain decimal, with blanks and a
// "dB" around it allowed; a decimal comma ("2,5") reads as 2.5. Any other
// text is no budget (nullopt): no check then, never a guess at a number.
std::optional<std::array<ExactDecimal, 2>> ReadLossBudget(QByteArrayView text);
// Why `text` is not a budget ("Loss budget "0x1" is not a number of dB."),
// empty when it is one, or when it is empty and not to be `applied`.
QString LossBudgetProblem(const QString &text, bool applied = true);

// One value a data row is checked with: the bidirectional average in a
// bidirectional report, else the A to B value.
struct CheckCell
{
    bool Low = false;                  // shown as "LOW": no light
    std::optional<ExactDecimal> Value; // the cell's number
    QByteArray Text;                   // the cell as the view handles it
    // A loss text this value depends on (the cell, or in a bidirectional
    // report A's or B's cell it averages) that is not a plain decimal
    // number: "3,50", "OVER". Then there is no value, and no verdict.
    std::optional<QByteArray> NotANumber;

    bool HasValue() const { return Low || Value.has_value(); }
    // Over `budget` when the loss is larger than it in magnitude; a loss
    // exactly on the budget passes. A cell without a number never is. With
    // `lowIsOver` a "LOW" cell is over whatever its number.
    bool IsOver(const ExactDecimal &budget, bool lowIsOver) const;
    // budget - loss in magnitude; none for an empty or "LOW" cell.
    std::optional<ExactDecimal> Margin(const ExactDecimal &budget) const;
};

// Where a report's rows hold the values they are checked with, found once
// from its caption and heading rows. Positions follow the report's
// wavelengths: 0 the first, 1 the second (the budget's "first/second").
class CheckLayout
{
public:
    CheckLayout() = default; // a one-direction report of two wavelengths
    explicit CheckLayout(const ReportRows &lines);

    // False for a report of more than two wavelengths: nothing in it is
    // checked, rather than two of its columns.
    bool Checkable() const { return !TooManyWavelengths; }
    // The heading cell (row 1) of each checked position; -1 when none.
    qsizetype HeadingCell(int position) const { return Columns[size_t(position)].Cell; }
    // The two check values of a data row (rows 3 and on), by position.
    std::array<CheckCell, 2> CellsOf(QByteArrayView row) const;
    // The A to B and B to A cells of a bidirectional report's first
    // average; -1 where there is none.
    std::array<qsizetype, 2> OwnCells() const { return Columns[Columns[0].Cell >= 0 ? 0 : 1].Own; }

private:
    struct Column
    {
        qsizetype Cell = -1;
        // The A to B and B to A cells an average is made from: "LOW" in
        // either makes it "LOW".
        std::array<qsizetype, 2> Own = {-1, -1};
    };
    std::array<Column, 2> Columns = {Column{1}, Column{2}};
    bool TooManyWavelengths = false;
};

// How many value columns each loss group of the caption row spans: the one
// group of a one-direction report, or A to B, B to A and the averages of a
// bidirectional one (2, 2, 2 for two wavelengths; 1, 1, 1 for one). `columns`
// is the table's count of value columns.
QList<int> LossGroupColumns(const ReportRows &lines, int columns);

// The names of the wavelengths a report's rows are checked at, in order:
// "1310nm", "1550nm".
QByteArrayList CheckedWavelengths(const ReportRows &lines);

// What the summary block under the loss table says about one wavelength.
struct WavelengthSummary
{
    int Position = 0;   // 0 the first wavelength, 1 the second
    QByteArray Name;    // its heading cell, "1310nm"
    int Fibres = 0;     // fibres with a value, "LOW" included
    int Low = 0;
    QByteArray LowFibre; // the first "LOW" fibre
    std::optional<ExactDecimal> Largest;
    QByteArray LargestFibre;
    ExactDecimal Sum;   // of the losses that are not "LOW"
    int Measured = 0;
    std::optional<ExactDecimal> Budget; // when a budget applies
    int Over = 0;
    std::optional<ExactDecimal> SmallestMargin;
    QByteArray SmallestMarginFibre;

    QByteArray MeanText() const; // "0.42 dB", or empty without a loss
};

enum class LinkVerdict { Pass, Fail, NotChecked };

// Whether a loss cell's text can be checked: plain decimal text (blanks
// around it, an optional sign, "." as the point) or blank for no value.
bool IsLossText(QByteArrayView cell);

// Pass or fail for the whole link, with the figures behind it.
struct ReportSummary
{
    std::vector<WavelengthSummary> Wavelengths;
    bool BudgetApplies = false;
    int Fibres = 0;     // fibres with at least one check value
    int FibresOver = 0; // fibres over the budget at any wavelength
    int FibresLow = 0;  // fibres "LOW" at any wavelength (over the budget too)
    bool TooManyWavelengths = false; // not checked: more than two wavelengths
    // Not checked: a loss the rows hold that could not be read, and why
    // ("fiber 12 at 1310nm holds "3,50", which is not a number"), for the
    // first such cell or row.
    std::optional<QByteArray> Unreadable;

    LinkVerdict Verdict() const;
    // "Result: PASS", "Result: FAIL - 2 of 12 fibers over budget (1 LOW)"
    QByteArray ResultLine() const;
    // " (1 LOW)" when fibres over the budget are "LOW", else empty.
    QByteArray LowNote() const;
    // The block as a table: the heading cells, then one row per wavelength.
    QList<QByteArrayList> Table() const;
    // The block as plain text lines, heading first, the result line last.
    QByteArrayList TextLines() const;
};

// The summary of a report's fibre rows (rows 3 and on that begin with a
// digit) against `budgetText`, checked only when `budgetApplied`.
ReportSummary SummariseReport(const ReportRows &lines, const QByteArray &budgetText, bool budgetApplied);

// A report's settings for the summary, from its hidden header items.
struct SummarySettings
{
    QByteArray LossBudget = "0.0";
    bool LossBudgetFlag = false;
    bool Summary = false; // reports that lack the item show no summary
};
SummarySettings SummarySettingsOf(const HeaderItemList &items);
ReportSummary SummariseReport(const ReportRows &lines, const HeaderItemList &items);
// The rows the summary block may take under the loss table (a blank row,
// its caption, the column headings, a row per wavelength, the result); 0
// when the report's Summary setting is off.
int SummaryBlockRows(const HeaderItemList &items);
