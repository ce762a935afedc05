#pragma once

#include "doc/ReportSummary.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class CQelwinDoc;
class ReportRowIndex;
class ReportSurface;

// How one drawing pass runs: screen or printer branch, and the document's
// title for the printed footer.
struct ReportPass
{
    ReportPass(bool printing = false, QString title = {}) : Printing(printing), DocumentTitle(std::move(title)) {}

    bool Printing = false;
    // The file's name as it is: drawn, never stored.
    QString DocumentTitle;
    // Screen only: the part of the surface to draw, in device units. Rows
    // that miss it are not drawn; a null rectangle draws everything.
    QRect Area;
    // The window's index of the report's rows, kept from pass to pass; a
    // pass without one makes its own.
    ReportRowIndex *Rows = nullptr;
};

struct ReportPassResult
{
    int LineHeight = 0; // L of this pass
    int Pages = 0;      // pages finished (printer branch)
    bool Completed = true; // false when ending a page failed
};

// The report's fonts: "Verdana" 10 points at the surface's resolution.
int ReportFontHeight(int resolutionY);
// Row height for a bold font of text height `textHeight`: 1.3 times, truncated.
inline int RowHeight(int textHeight) { return textHeight * 13 / 10; }

// Draws the whole report onto `surface` (on the screen, what meets the pass's
// area): the title, the header table and the ruled loss table; in the
// printer branch also the page breaks, the repeated heading rows and the
// footers. Refreshes the document's display settings from its hidden header
// items and may lower FibersPerConnector.
ReportPassResult DrawReport(CQelwinDoc &doc, ReportSurface &surface, const ReportPass &pass);

// Rewrites the document's display settings (title, precision, connector
// size, budget, summary) from its hidden header items, as a pass does;
// returns the number of visible header items.
int RefreshDisplaySettings(CQelwinDoc &doc);

// What value cell `column` (1 and on) of a data row shows: "LOW" where there
// was no light (or the average it checks is "LOW"), else the cell at the
// report's precision.
QByteArray ShownLossCell(const QByteArray &cell, qsizetype column, const CheckLayout &checks,
                         const std::array<CheckCell, 2> &checked, int precision);
// The budget in the heading as the rows are checked against it, in the
// summary block's form: "2 dB", "2.6/1.9 dB".
QByteArray ShownBudget(const QByteArray &budget, const std::optional<std::array<ExactDecimal, 2>> &checked);
// Whether the check value at `position` (0, 1) of a data row is over the
// budget, which marks the row "Check!".
bool OverBudget(const std::array<CheckCell, 2> &checked, int position,
                const std::optional<std::array<ExactDecimal, 2>> &budget, bool lowIsOver);

// Where report line `line` (3 and on) starts on the screen, in the layout of
// the screen pass at row height `L`.
int ScreenRowTop(CQelwinDoc &doc, ReportRowIndex &rows, qsizetype line, int L);

// The width a screen pass needs to show all of the report, for a bold font of
// average character width `W`: the header and loss tables with the margin on
// both sides, or the title when it is wider. Refreshes the display settings
// as a pass does, and brings the window's index `rows` up to date.
int ScreenReportWidth(CQelwinDoc &doc, int W, ReportRowIndex &rows);

// Where the screen pass draws each part of the report, in its device units,
// for a bold font of average character width `W`, row height `L` and a
// client area `PW` wide. Null rectangles for parts the report does not draw.
struct ScreenReportParts
{
    QRect Title;
    QList<QRect> Header; // a rectangle per visible header line
    QRect Table;         // the heading rows and the data rows
    QRect Headings;      // the heading rows of the table
    // The left edges of the table's columns, as drawn, and its right edge.
    std::vector<int> ColumnEdges;
    // The summary block: its caption, a row per wavelength (after the row of
    // column headings) and the result.
    QRect SummaryCaption;
    QList<QRect> SummaryRows;
    QRect Result;
};
// Refreshes the display settings as a pass does, and brings `rows` up to date.
ScreenReportParts ScreenParts(CQelwinDoc &doc, ReportRowIndex &rows, int W, int L, int PW);
