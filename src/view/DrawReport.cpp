#include "view/DrawReport.h"

#include "doc/CQelwinDoc.h"
#include "doc/HeaderBlock.h"
#include "doc/ReportSummary.h"
#include "view/ConnectorColumn.h"
#include "view/ReportNumbers.h"
#include "view/ReportRowIndex.h"
#include "view/ReportSurface.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

const QString ReportFace = QStringLiteral("Verdana");
// Cells are handled in working copies of 31 characters, the budget text in
// BudgetTextLimit (so that "dB" still fits): longer texts are drawn cut.
constexpr qsizetype CellLimit = 31;

// Rewrites the display settings from the hidden header items; returns the
// number of visible items.
int RefreshDisplayCache(CQelwinDoc &doc)
{
    int visible = 0;
    for (const HeaderItemList::Item item : doc.HeaderItems) {
        if (item.Name == HiddenItem::Title) {
            doc.Title = item.Value.toByteArray();
        } else if (item.Name == HiddenItem::Precision) {
            if (item.Value == "101" || item.Value == "102")
                doc.Precision = item.Value.toInt();
        } else if (item.Name == HiddenItem::Connector) {
            // A connector holds at least one fibre; 0 or less means single fibres.
            if (const std::optional<int> fibers = LeadingInt(item.Value))
                doc.FibersPerConnector = std::max(1, *fibers);
        } else if (item.Name == HiddenItem::LossBudget) {
            doc.LossBudget = item.Value.toByteArray();
        } else if (item.Name == HiddenItem::LossBudgetFlag) {
            if (item.Value == "1" || item.Value == "0")
                doc.LossBudgetFlag = item.Value.toInt();
        } else if (item.Name == HiddenItem::Summary) {
            if (item.Value == "1" || item.Value == "0")
                doc.Summary = item.Value.toInt();
        } else {
            ++visible;
        }
    }
    return visible;
}

int FloorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The loss table's width: the fibre column, one column per tab of its
// widest row (in a built report every row has the last line's), and the
// connector and loss budget columns when they are drawn.
int TableWidth(int W, const std::vector<int> &values, int S, bool budgetColumn)
{
    return 10 * W + std::accumulate(values.begin(), values.end(), 0) + (S != 1 ? 12 * W : 0) + (budgetColumn ? 15 * W : 0);
}

// The widths of the `t` value columns: 12W, and 24W in a loss group of one
// column, so that its caption fits as over a group of two.
std::vector<int> ValueColumnWidths(const ReportRows &lines, int t, int W)
{
    std::vector<int> widths;
    widths.reserve(size_t(t));
    for (const int span : LossGroupColumns(lines, t)) {
        for (int c = 0; c < span && int(widths.size()) < t; ++c)
            widths.push_back(span == 1 ? 24 * W : 12 * W);
    }
    widths.resize(size_t(t), 12 * W);
    return widths;
}

// On the screen nothing is drawn left of this margin: a window narrower than
// a table shows it from its left edge on and scrolls to the rest.
int ScreenMargin(int W) { return W; }

int Clamped(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

// The summary block's column widths. W is an average: words in bold
// capitals run wider, so a column gets a quarter more than its longest text,
// and a margin; the last one widens for the result line when it is longer.
std::vector<int> SummaryColumns(const ReportSummary &summary, int W)
{
    auto room = [&](const QByteArray &text) { return int(text.size() * 5 / 4 + 2) * W; };
    const QList<QByteArrayList> table = summary.Table();
    std::vector<int> widths(size_t(table.first().size()), 0);
    for (const QByteArrayList &row : table) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], room(row[c]));
    }
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    widths.back() += std::max(0, room(summary.ResultLine()) - total);
    return widths;
}

// The summary of the report as its settings (refreshed by a pass) ask for,
// kept by `rows` from pass to pass.
const ReportSummary &SummaryOf(const CQelwinDoc &doc, ReportRowIndex &rows)
{
    return rows.Summary(doc.ReportLines, doc.LossBudget.left(BudgetTextLimit), doc.LossBudgetFlag != 0);
}

} // namespace

int ReportFontHeight(int resolutionY) { return resolutionY * 10 / 72; }

QByteArray ShownBudget(const QByteArray &budget, const std::optional<std::array<ExactDecimal, 2>> &checked)
{
    // A budget that is no number checks nothing and shows as it stands.
    if (!checked)
        return (budget + " dB").trimmed();
    const QByteArray first = (*checked)[0].Text();
    const QByteArray second = (*checked)[1].Text();
    return (first == second ? first : first + '/' + second) + " dB";
}

int RefreshDisplaySettings(CQelwinDoc &doc) { return RefreshDisplayCache(doc); }

QByteArray ShownLossCell(const QByteArray &cell, qsizetype column, const CheckLayout &checks,
                         const std::array<CheckCell, 2> &checked, int precision)
{
    const QByteArray text = cell.left(CellLimit);
    // Text that is not a number stands as it is, not as a reading of it.
    if (column < 1 || column > 6 || !IsLossText(cell))
        return text;
    bool low = LeadingFloat(text).value_or(0.0f) <= -99.0f;
    for (int k = 0; k < 2; ++k)
        low = low || (column == checks.HeadingCell(k) && checked[size_t(k)].Low);
    if (low)
        return "LOW";
    if (precision == 101 && !text.isEmpty())
        return OneDecimalLoss(text);
    return text;
}

bool OverBudget(const std::array<CheckCell, 2> &checked, int position,
                const std::optional<std::array<ExactDecimal, 2>> &budget, bool lowIsOver)
{
    return budget && checked[size_t(position)].IsOver((*budget)[size_t(position)], lowIsOver);
}

int ScreenRowTop(CQelwinDoc &doc, ReportRowIndex &rows, qsizetype line, int L)
{
    // As the pass below lays it out: the title with a blank line, the header
    // rows, a blank line, the heading rows (the third only with "dBr" lines)
    // and the rule under them, then a row per line.
    const int p = RefreshDisplayCache(doc);
    rows.Update(doc.ReportLines, doc.FibersPerConnector);
    const int headings = rows.DbrLines() == 0 ? 2 : 3;
    const qint64 top = L + (doc.Title.isEmpty() ? 0 : 2 * L) + qint64(p + 1 + headings) * L + 2 + qint64(line - 3) * L;
    return Clamped(top);
}

ReportPassResult DrawReport(CQelwinDoc &doc, ReportSurface &surface, const ReportPass &pass)
{
    const int fontHeight = ReportFontHeight(surface.ResolutionY());
    const ReportFont regular{ReportFace, fontHeight, 400};
    const ReportFont bold{ReportFace, fontHeight, 700};
    surface.SelectFont(bold);
    const int W = surface.AverageCharWidth();
    const int T = surface.TextHeight();
    const int L = std::max(1, RowHeight(T));

    ReportPassResult result;
    result.LineHeight = L;

    // The pass works on its own copies: a repaint run while a printed page is
    // ending draws the screen from the same document.
    const int p = RefreshDisplayCache(doc);
    const ReportRows lines = doc.ReportLines;
    const HeaderItemList items = doc.HeaderItems;
    const QByteArray title = doc.Title;
    const int precision = doc.Precision;
    const QByteArray budget = doc.LossBudget.left(BudgetTextLimit);
    const bool budgetColumn = doc.LossBudgetFlag != 0;
    const bool summaryBlock = doc.Summary != 0;

    // Counting the rows takes a pass over all of them: the window keeps the
    // counts, with the connector cells, until its content changes.
    ReportRowIndex ownRows;
    ReportRowIndex &rows = pass.Rows ? *pass.Rows : ownRows;
    rows.Update(lines, doc.FibersPerConnector);
    const int d = rows.DbrLines();
    const int f = rows.FibreRows();
    // The rows drawn under the headings, which the pages are counted by:
    // every row from line 3 on, whether or not it begins with a fibre number.
    const int r = int(std::min<qsizetype>(std::max<qsizetype>(0, lines.size() - 3), std::numeric_limits<int>::max() / 4));
    const int t = rows.WidestTabs();
    int S = doc.FibersPerConnector;
    const std::vector<int> valueWidths = ValueColumnWidths(lines, t, W);
    const int TW = TableWidth(W, valueWidths, S, budgetColumn);

    // Page geometry. Every page holds at least one fibre row, however small
    // the page or tall the header block, so the pass always ends.
    const QSize page = surface.PageSize();
    const int PW = page.width();
    const int PH = pass.Printing ? page.height() : Clamped((qint64(r) + 2 + d + p + 7) * L);
    const int e = 2 + d;
    const int HB = Clamped(qint64(p + 4) * L);
    constexpr qint64 MostRows = std::numeric_limits<int>::max() / 4;
    int R1 = int(std::clamp<qint64>((qint64(PH) - qint64(e) * L - HB) / L - 3, 1, MostRows));
    const int Rn = int(std::clamp<qint64>(PH / L - qint64(e) - 6, 1, MostRows));
    int N = r > R1 ? 1 + (r - R1 + Rn - 1) / Rn : 1;
    if (N == 1)
        R1 = std::max(1, r);
    int R = R1;
    int left = r;

    auto outline = [&](int x, int y, int width, int height) {
        surface.DrawLine({x, y}, {x + width, y});
        surface.DrawLine({x + width, y}, {x + width, y + height});
        surface.DrawLine({x + width, y + height}, {x, y + height});
        surface.DrawLine({x, y + height}, {x, y});
    };
    auto cell = [&](int x, int y, int width, int height, const QByteArray &text,
                    ReportSurface::Align align = ReportSurface::Align::Centre) {
        if (align == ReportSurface::Align::Left)
            surface.DrawText(QRect(x + W, y, width - W, height), text, align);
        else
            surface.DrawText(QRect(x, y, width, height), text, align);
        outline(x, y, width, height);
    };

    // On the screen only what meets the area is drawn: whether the band from
    // `top`, `height` high (with its bottom edge), meets it.
    const bool everything = pass.Printing || pass.Area.isNull();
    auto shows = [&](int top, int height) {
        return everything || (top <= pass.Area.bottom() && top + height >= pass.Area.top());
    };

    // Title and header table.
    int y = L;
    if (!title.isEmpty()) {
        if (shows(y, 2 * L))
            surface.DrawTextAt({std::max(0, Clamped((qint64(PW) - qint64(title.size()) * W) / 2)), y}, title);
        y += 2 * L;
    }
    // Centred on the page; on the screen never left of the margin.
    const int leftmost = pass.Printing ? std::numeric_limits<int>::min() : ScreenMargin(W);
    const int HL = std::max(leftmost, (PW - 80 * W) / 2);
    for (const HeaderItemList::Item item : items) {
        if (IsHiddenItem(item.Name))
            continue;
        if (shows(y, L)) {
            cell(HL, y, 40 * W, L, item.Name.toByteArray(), ReportSurface::Align::Left);
            cell(HL + 40 * W, y, 40 * W, L, item.Value.toByteArray(), ReportSurface::Align::Left);
        }
        y += L;
    }
    y += L;

    // Loss table.
    const int TL = std::max(leftmost, (PW - TW) / 2);
    if (S > f) {
        S = std::max(1, f);
        doc.FibersPerConnector = S;
    }
    // The printer pass follows the connectors row by row; the screen pass
    // takes their cells from the index, so it can start at any row.
    ConnectorColumn column(S);
    // The budget the rows are checked against, and as heading row 1 shows it.
    const std::optional<std::array<ExactDecimal, 2>> B = ReadLossBudget(budget);
    const QByteArray budgetShown = ShownBudget(budget, B);
    const CheckLayout checks(doc.ReportLines);
    // Each loss group's caption over its own columns.
    const QList<int> captionSpans = LossGroupColumns(lines, t);
    const int lastHeading = d == 0 ? 1 : 2;
    auto connectorCell = [&](int top, const ConnectorCell &span) {
        cell(TL, top, 12 * W, Clamped(qint64(span.Rows) * L), QByteArray::number(span.Number));
    };

    // Draws report line `line` as the row with `index` at y and returns the
    // x reached at its end.
    auto drawRow = [&](int index, qsizetype line, QByteArrayView text) {
        surface.SelectFont(index == 0 ? bold : regular);
        const QByteArrayList cells = ShownCells(text);
        int x = TL;

        if (S != 1) {
            if (index == 0) {
                cell(x, y, 12 * W, L, "Connector");
            } else if (index < 3) {
                cell(x, y, 12 * W, L, {});
            } else if (pass.Printing) {
                if (const std::optional<ConnectorCell> span = column.Row(index, cells[0], R))
                    connectorCell(y, *span);
            } else if (const ReportRowIndex::Cell *start = rows.StartingOn(line)) {
                connectorCell(y, start->Span);
            }
            x += 12 * W;
        }

        qsizetype caption = 0;       // of the loss groups, in row 0
        qsizetype captionColumn = 1; // the value column the next caption starts at
        // An average is "LOW" also when either of its directions is.
        const std::array<CheckCell, 2> checked = index >= 3 ? checks.CellsOf(text) : std::array<CheckCell, 2>{};
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QByteArray text = cells[i].left(CellLimit);
            QByteArray shown = text;
            if (index == 0 && i == 0) {
                shown = "Fiber";
            } else if (index == 0 && text.size() <= 1) {
                continue;
            } else if (i == 0 && text.startsWith("dBr") && d > 0) {
                shown.clear();
            } else if (index >= 3) {
                shown = ShownLossCell(text, i, checks, checked, precision);
            }
            int width = i >= 1 && i <= qsizetype(valueWidths.size()) ? valueWidths[size_t(i - 1)] : 12 * W;
            if (i == 0) {
                width = 10 * W;
            } else if (index == 0) {
                // A caption spans its group's columns.
                const int span = caption < captionSpans.size() ? captionSpans[caption++] : 2;
                width = 0;
                for (int c = 0; c < span; ++c, ++captionColumn)
                    width += captionColumn <= qsizetype(valueWidths.size()) ? valueWidths[size_t(captionColumn - 1)] : 12 * W;
            }
            cell(x, y, width, L, shown);
            x += width;
        }

        if (budgetColumn) {
            QByteArray shown;
            if (index == 0) {
                shown = "Loss Budget";
            } else if (index == 1) {
                shown = budgetShown;
            } else if (index >= 3 && B) {
                // Each wavelength against its own budget; a budget that is
                // not a number checks nothing. With the summary shown, a
                // "LOW" cell is over budget as the summary counts it.
                if (OverBudget(checked, 0, B, summaryBlock) || OverBudget(checked, 1, B, summaryBlock))
                    shown = "Check!";
            }
            cell(x, y, 15 * W, L, shown);
            x += 15 * W;
        }
        return x;
    };

    // The summary block: a caption, the column headings, a row per
    // wavelength and the result, ruled like the tables above it. Its cells
    // are left-aligned, as the header table's.
    // A screen pass works it out only when the block is to be drawn: the
    // figures take a pass over every row.
    ReportSummary summary;
    QList<QByteArrayList> summaryRows;
    int blockHeight = summaryBlock ? (2 + 3) * L : 0; // two wavelengths at most
    auto summarise = [&] {
        summary = SummaryOf(doc, rows);
        summaryRows = summary.Table();
        blockHeight = int(summaryRows.size() + 3) * L;
    };
    auto drawSummary = [&] {
        const std::vector<int> widths = SummaryColumns(summary, W);
        const int BW = std::accumulate(widths.begin(), widths.end(), 0);
        const int BL = std::max(leftmost, (PW - BW) / 2);
        y += L;
        surface.SelectFont(bold);
        cell(BL, y, BW, L, "Summary", ReportSurface::Align::Left);
        y += L;
        for (qsizetype r = 0; r < summaryRows.size(); ++r) {
            surface.SelectFont(r == 0 ? bold : regular);
            int x = BL;
            for (qsizetype c = 0; c < summaryRows[r].size(); ++c) {
                cell(x, y, widths[size_t(c)], L, summaryRows[r][c], ReportSurface::Align::Left);
                x += widths[size_t(c)];
            }
            y += L;
        }
        surface.SelectFont(bold);
        cell(BL, y, BW, L, summary.ResultLine(), ReportSurface::Align::Left);
        y += L;
    };

    // Where the table ends: the y under its last row, from a walk of the
    // rows and page breaks without drawing. On paper the block is kept
    // whole: under the table when it fits above the footer, else on a page
    // of its own under the repeated heading rows, counted in the page labels
    // from the first page on.
    auto tableEnd = [&] {
        int endY = y;
        int index = 0;
        int rowsLeft = R;
        int rest = left;
        for (qsizetype next = 0; next < lines.size();) {
            if (!(index < 3 && next >= 3))
                ++next;
            if (index == 2 && d == 0) {
                index = 3;
                continue;
            }
            endY += L + (index == lastHeading ? (pass.Printing ? 5 : 2) : 0);
            ++index;
            if (pass.Printing && index > 3 && index - 3 >= rowsLeft && next < lines.size()) {
                endY = 3 * L;
                index = 0;
                rest -= rowsLeft;
                rowsLeft = std::max(1, std::min(rest, Rn));
            }
        }
        return endY;
    };
    const int summaryTop = summaryBlock ? tableEnd() : 0;
    if (summaryBlock && pass.Printing)
        summarise();
    const bool summaryOwnPage = summaryBlock && pass.Printing && summaryTop + L + blockHeight > PH - 3 * T;
    if (summaryOwnPage)
        ++N;

    int pages = 0;
    auto footer = [&] {
        surface.DrawUnicodeTextAt({TL, PH - 2 * T}, QStringLiteral("File:") + pass.DocumentTitle);
        const QByteArray label = QByteArray::number(pages) + '/' + QByteArray::number(N);
        surface.DrawTextAt({(PW - int(label.size()) * W) / 2, PH - 2 * T}, label);
    };

    // Ends the printed page with its footer and begins the next; false when
    // the job was abandoned.
    auto breakPage = [&] {
        ++pages;
        surface.ShowPageStatus(pages + 1);
        footer();
        y = 3 * L;
        if (!surface.EndPage()) {
            surface.RestoreFont();
            result.Pages = pages;
            result.Completed = false;
            return false;
        }
        surface.BeginPage();
        surface.SelectFont(regular);
        return true;
    };

    // The heading rows and the separator under them are drawn together.
    const bool headingShown = shows(y, (lastHeading + 1) * L + 5);
    int index = 0;
    int end = TL;
    ReportRows::Cursor text(lines);
    qsizetype next = 0; // the next report line in order
    qsizetype lastLine = lines.size() - 1;
    while (next < lines.size()) {
        if (!everything && next == 3) {
            // The screen's data rows are L apart from here: go to the first
            // one that meets the area, after the cells of the connectors that
            // reach into it from above, and stop after the last.
            const qsizetype first = 3 + std::max(0, FloorDiv(pass.Area.top() - y - L, L));
            lastLine = std::min<qsizetype>(lastLine, 3 + qsizetype(FloorDiv(pass.Area.bottom() - y, L)));
            if (first > lastLine)
                break;
            y += int(first - 3) * L;
            next = first;
            index = int(first);
            if (S != 1) {
                surface.SelectFont(regular);
                for (const ReportRowIndex::Cell &reaching : rows.ReachingInto(first))
                    connectorCell(y - int(first - reaching.Line) * L, reaching.Span);
            }
        }
        if (next > lastLine)
            break;
        // After a page break rows 0 to 2 repeat the heading lines.
        const bool repeat = index < 3 && next >= 3;
        const qsizetype line = repeat ? index : next;
        if (!repeat)
            ++next;
        if (index == 2 && d == 0) {
            index = 3;
            continue;
        }
        if (index >= 3 || headingShown)
            end = drawRow(index, line, text[line]);
        y += L;
        if (index == lastHeading) {
            const int height = pass.Printing ? 5 : 2;
            if (headingShown)
                outline(TL, y, end - TL, height);
            y += height;
        }
        ++index;

        if (pass.Printing && index > 3 && index - 3 >= R && next < lines.size()) {
            index = 0;
            column.NewPage();
            left -= R;
            R = std::max(1, std::min(left, Rn));
            if (!breakPage())
                return result;
        }
    }

    if (summaryOwnPage) {
        if (!breakPage())
            return result;
        for (int heading = 0; heading <= lastHeading && heading < lines.size(); ++heading) {
            if (heading == 2 && d == 0)
                continue;
            end = drawRow(heading, heading, lines[heading]);
            y += L;
            if (heading == lastHeading) {
                outline(TL, y, end - TL, 5);
                y += 5;
            }
        }
        drawSummary();
    } else if (summaryBlock && shows(summaryTop, L + blockHeight)) {
        if (!pass.Printing)
            summarise();
        y = summaryTop;
        drawSummary();
    }

    if (pass.Printing) {
        ++pages;
        footer();
    }
    surface.RestoreFont();
    result.Pages = pages;
    return result;
}

int ScreenReportWidth(CQelwinDoc &doc, int W, ReportRowIndex &rows)
{
    RefreshDisplayCache(doc);
    rows.Update(doc.ReportLines, doc.FibersPerConnector);
    const int t = rows.WidestTabs();
    // The connector size the pass will use: never more than the fibre rows.
    const int S = std::min(doc.FibersPerConnector, std::max(1, rows.FibreRows()));
    const int table = TableWidth(W, ValueColumnWidths(doc.ReportLines, t, W), S, doc.LossBudgetFlag != 0);
    const int title = Clamped(qint64(doc.Title.size()) * W);
    int block = 0;
    if (doc.Summary != 0) {
        const std::vector<int> widths = SummaryColumns(SummaryOf(doc, rows), W);
        block = std::accumulate(widths.begin(), widths.end(), 0);
    }
    return std::max({2 * ScreenMargin(W) + std::max({table, 80 * W, block}), title});
}

ScreenReportParts ScreenParts(CQelwinDoc &doc, ReportRowIndex &rows, int W, int L, int PW)
{
    // As the screen pass lays them out; see DrawReport.
    const int p = RefreshDisplayCache(doc);
    rows.Update(doc.ReportLines, doc.FibersPerConnector);
    const ReportRows &lines = doc.ReportLines;
    ScreenReportParts parts;
    int y = L;
    if (!doc.Title.isEmpty()) {
        const int width = Clamped(qint64(doc.Title.size()) * W);
        parts.Title = QRect(std::max(0, Clamped((qint64(PW) - qint64(doc.Title.size()) * W) / 2)), y, width, L);
        y += 2 * L;
    }
    const int HL = std::max(ScreenMargin(W), (PW - 80 * W) / 2);
    for (int i = 0; i < p; ++i, y += L)
        parts.Header << QRect(HL, y, 80 * W, L);
    y += L;

    const int t = rows.WidestTabs();
    const int S = rows.ConnectorSize();
    const bool budgetColumn = doc.LossBudgetFlag != 0;
    const std::vector<int> valueWidths = ValueColumnWidths(lines, t, W);
    // The width the pass centres by counts the connector column at the
    // document's own size, before it is lowered to the fibre rows.
    const int TL = std::max(ScreenMargin(W), (PW - TableWidth(W, valueWidths, doc.FibersPerConnector, budgetColumn)) / 2);
    int x = TL;
    auto column = [&](int width) {
        parts.ColumnEdges.push_back(x);
        x += width;
    };
    if (S != 1)
        column(12 * W);
    column(10 * W);
    for (const int width : valueWidths)
        column(width);
    if (budgetColumn)
        column(15 * W);
    parts.ColumnEdges.push_back(x);
    const int headings = rows.DbrLines() == 0 ? 2 : 3;
    const int tableBottom = ScreenRowTop(doc, rows, std::max<qsizetype>(3, lines.size()), L);
    parts.Table = QRect(TL, y, x - TL, tableBottom - y);
    parts.Headings = QRect(TL, y, x - TL, headings * L + 2);

    if (doc.Summary != 0) {
        const ReportSummary &summary = SummaryOf(doc, rows);
        const std::vector<int> widths = SummaryColumns(summary, W);
        const int BW = std::accumulate(widths.begin(), widths.end(), 0);
        const int BL = std::max(ScreenMargin(W), (PW - BW) / 2);
        int top = tableBottom + L;
        parts.SummaryCaption = QRect(BL, top, BW, L);
        top += 2 * L; // the caption and the row of column headings
        for (qsizetype r = 1; r < summary.Table().size(); ++r, top += L)
            parts.SummaryRows << QRect(BL, top, BW, L);
        parts.Result = QRect(BL, top, BW, L);
    }
    return parts;
}
