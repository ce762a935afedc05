/*
 * Reads the report's rows once and keeps what each repaint needs: line counts, table width,
 * connector size and connector cells. Update() has to run before the lookups, which search the
 * cells by bisection; that works because the rows are visited in order. The summary figures are
 * worked out on request and dropped at each rebuild.
 */
#include "view/ReportRowIndex.h"

#include <algorithm>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

QByteArrayView FirstCell(QByteArrayView text)
{
    const qsizetype tab = text.indexOf('\t');
    return tab < 0 ? text : text.first(tab);
}
} // namespace

void ReportRowIndex::Update(const ReportRows &lines, int fibersPerConnector)
{
    // The rows are recognised by buffer address and length, so an edit that keeps both goes
    // unnoticed without Invalidate(). The requested size is compared, not S, which may have been
    // cut down.
    if (Built && Data == lines.constData() && Size == lines.size() && RequestedS == fibersPerConnector)
        return;
    Built = true;
    Data = lines.constData();
    Size = lines.size();
    RequestedS = fibersPerConnector;
    Figures.reset();

    D = 0;
    F = 0;
    T = 0;
    qsizetype i = 0;
    for (const QByteArrayView text : lines) {
        D += text.startsWith("dBr") ? 1 : 0;
        F += !text.isEmpty() && IsDigit(text[0]) ? 1 : 0;
        if (i >= 3 || i == lines.size() - 1)
            T = std::max(T, int(std::min<qsizetype>(text.count('\t'), MaxRowCells - 1)));
        ++i;
    }
    // With 12 requested and 8 fibre rows S is 8; with no fibre rows it is 1, and no cells are
    // built.
    S = fibersPerConnector > F ? std::max(1, F) : fibersPerConnector;

    // On the screen every row is on one page, which holds all fibre rows.
    Cells.clear();
    if (S == 1)
        return;
    ConnectorColumn column(S);
    const qint64 pageRows = std::max(1, F);
    qsizetype line = 0;
    for (const QByteArrayView text : lines) {
        if (line >= 3) {
            if (const auto cell = column.Row(int(line), FirstCell(text), pageRows))
                Cells.push_back({line, *cell});
        }
        ++line;
    }
}

const ReportRowIndex::Cell *ReportRowIndex::StartingOn(qsizetype line) const
{
    const auto at = std::lower_bound(Cells.begin(), Cells.end(), line,
                                     [](const Cell &cell, qsizetype l) { return cell.Line < l; });
    return at != Cells.end() && at->Line == line ? &*at : nullptr;
}

std::vector<ReportRowIndex::Cell> ReportRowIndex::ReachingInto(qsizetype line) const
{
    // A cell spans at most S rows, so only cells starting that close can reach.
    const auto from = std::lower_bound(Cells.begin(), Cells.end(), line - S + 1,
                                       [](const Cell &cell, qsizetype l) { return cell.Line < l; });
    std::vector<Cell> reaching;
    for (auto at = from; at != Cells.end() && at->Line < line; ++at) {
        if (at->Line + at->Span.Rows > line)
            reaching.push_back(*at);
    }
    return reaching;
}

const ReportSummary &ReportRowIndex::Summary(const ReportRows &lines, const QByteArray &budget, bool applied)
{
    if (!Figures || FiguresBudget != budget || FiguresApplied != applied) {
        Figures = SummariseReport(lines, budget, applied);
        FiguresBudget = budget;
        FiguresApplied = applied;
    }
    return *Figures;
}
