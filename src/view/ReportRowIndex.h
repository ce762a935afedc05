#pragma once

#include "doc/ReportLine.h"
#include "doc/ReportRows.h"
#include "doc/ReportSummary.h"
#include "view/ConnectorColumn.h"

#include <QList>
#include <optional>
#include <vector>

// What the screen pass needs to know of the whole report before it can draw
// any part of it: the numbers of "dBr" lines and of fibre rows, and the
// connector cells of the one-page screen layout with the rows they start
// on. Built in one pass over the rows, so that a repaint draws only the rows
// it shows and still knows which connector cell reaches into them from above.
// It also keeps the figures of the summary block, which take a pass over
// every row too.
class ReportRowIndex
{
public:
    // Builds the index for `lines` and `fibersPerConnector` (at least 1) when
    // it was built for other lines or another connector size, or was
    // invalidated; otherwise keeps it.
    void Update(const ReportRows &lines, int fibersPerConnector);
    // The content changed: the next Update builds anew.
    void Invalidate() { Built = false; }

    int DbrLines() const { return D; }
    int FibreRows() const { return F; }
    // The tabs of the widest row from line 3 on and of the last line, at
    // most MaxRowCells - 1: the table is as wide as that row.
    int WidestTabs() const { return T; }
    // The connector size the table uses: at most the fibre rows, at least 1.
    int ConnectorSize() const { return S; }

    struct Cell
    {
        qsizetype Line; // the report line the cell starts on
        ConnectorCell Span;
    };
    // The connector cell starting on `line`, if any.
    const Cell *StartingOn(qsizetype line) const;
    // The cells starting above `line` that reach down to it or below.
    std::vector<Cell> ReachingInto(qsizetype line) const;

    // The summary of `lines`, the lines of the last Update, checked against
    // the loss budget text `budget` when `applied`: worked out on first use
    // after each build of the index, and again when the budget changes.
    const ReportSummary &Summary(const ReportRows &lines, const QByteArray &budget, bool applied);

private:
    bool Built = false;
    const char *Data = nullptr; // the lines it was built for
    qsizetype Size = -1;
    int RequestedS = 0;
    int D = 0;
    int F = 0;
    int T = 0;
    int S = 1;
    std::vector<Cell> Cells; // by line
    std::optional<ReportSummary> Figures;
    QByteArray FiguresBudget;
    bool FiguresApplied = false;
};
