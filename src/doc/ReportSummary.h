#pragma once

#include "doc/ExactDecimal.h"
#include "doc/HeaderItem.h"
#include "doc/ReportLine.h"

#include <QByteArrayList>
#include <QList>
#include <array>
#include <optional>
#include <vector>

// The budget text is handled in a working copy of 29 characters, so that
// "dB" still fits in its heading cell.
constexpr qsizetype BudgetTextLimit = 29;

// The loss budget of each of the report's two wavelengths, from the budget
// text: "2.6/1.9" gives 2.6 dB to the first and 1.9 dB to the second, one
// number applies to both. The numbers are read at the start of the text as
// the report always read its budget ("2,5" is 2). nullopt when the text does
// not start with a number, or a "/" is not followed by one: no check then.
std::optional<std::array<ExactDecimal, 2>> ReadLossBudget(QByteArrayView text);

// One value a data row is checked with: cell 5 or 6 (the bidirectional
// averages) when the row has cell 5, else cell 1 or 2 (A to B).
struct CheckCell
{
    bool Low = false;                  // shown as "LOW": no light
    std::optional<ExactDecimal> Value; // the number at the start of the cell
    QByteArray Text;                   // the cell as the view handles it

    bool HasValue() const { return Low || Value.has_value(); }
    // Over `budget` when the loss is larger than it in magnitude; a loss
    // exactly on the budget passes. A cell without a number never is. With
    // `lowIsOver` a "LOW" cell is over whatever its number.
    bool IsOver(const ExactDecimal &budget, bool lowIsOver) const;
    // budget - loss in magnitude; none for an empty or "LOW" cell.
    std::optional<ExactDecimal> Margin(const ExactDecimal &budget) const;
};

// The two check values of a data row (the view's rows 3 and on).
std::array<CheckCell, 2> CheckCellsOf(const QByteArray &row);

// What the summary block under the loss table says about one wavelength.
struct WavelengthSummary
{
    int Position = 0;   // 0 the first wavelength, 1 the second
    QByteArray Name;    // its heading cell, "1310nm"
    int Fibres = 0;     // fibres with a value, "LOW" included
    int Low = 0;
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

// Pass or fail for the whole link, with the figures behind it.
struct ReportSummary
{
    std::vector<WavelengthSummary> Wavelengths;
    bool BudgetApplies = false;
    int Fibres = 0;     // fibres with at least one check value
    int FibresOver = 0; // fibres over the budget at any wavelength

    LinkVerdict Verdict() const;
    QByteArray ResultLine() const; // "Result: PASS", "Result: FAIL - 2 of 12 fibres over budget"
    // The block as a table: the heading cells, then one row per wavelength.
    QList<QByteArrayList> Table() const;
    // The block as plain text lines, heading first, the result line last.
    QByteArrayList TextLines() const;
};

// The summary of a report's fibre rows (rows 3 and on that begin with a
// digit) against `budgetText`, checked only when `budgetApplied`.
ReportSummary SummariseReport(const QList<ReportLine> &lines, const QByteArray &budgetText, bool budgetApplied);

// A report's settings for the summary, from its hidden header items.
struct SummarySettings
{
    QByteArray LossBudget = "0.0";
    bool LossBudgetFlag = false;
    bool Summary = false; // reports that lack the item show no summary
};
SummarySettings SummarySettingsOf(const QList<HeaderItem> &items);
ReportSummary SummariseReport(const QList<ReportLine> &lines, const QList<HeaderItem> &items);
// The rows the summary block may take under the loss table (a blank row,
// its caption, the column headings, a row per wavelength, the result); 0
// when the report's Summary setting is off.
int SummaryBlockRows(const QList<HeaderItem> &items);
