#include "view/DrawReport.h"

#include "doc/CQelwinDoc.h"
#include "doc/HeaderBlock.h"
#include "view/ReportNumbers.h"
#include "view/ReportSurface.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>

namespace {

const QString ReportFace = QStringLiteral("Verdana");
// Cells are handled in working copies of 31 characters, the budget text in 29
// (so that "dB" still fits): longer texts are drawn cut.
constexpr qsizetype CellLimit = 31;
constexpr qsizetype BudgetLimit = 29;

// Rewrites the display settings from the hidden header items; returns the
// number of visible items.
int RefreshDisplayCache(CQelwinDoc &doc)
{
    int visible = 0;
    for (const HeaderItem &item : std::as_const(doc.HeaderItems)) {
        if (item.Name == HiddenItem::Title) {
            doc.Title = item.Value;
        } else if (item.Name == HiddenItem::Precision) {
            if (item.Value == "101" || item.Value == "102")
                doc.Precision = item.Value.toInt();
        } else if (item.Name == HiddenItem::Connector) {
            // A connector holds at least one fibre; 0 or less means single fibres.
            if (const std::optional<int> fibers = LeadingInt(item.Value))
                doc.FibersPerConnector = std::max(1, *fibers);
        } else if (item.Name == HiddenItem::LossBudget) {
            doc.LossBudget = item.Value;
        } else if (item.Name == HiddenItem::LossBudgetFlag) {
            if (item.Value == "1" || item.Value == "0")
                doc.LossBudgetFlag = item.Value.toInt();
        } else {
            ++visible;
        }
    }
    return visible;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the layout needs to know of the report lines: d, the lines that
// begin with "dBr"; f, the fibre rows; t, the tabs of the last line.
struct LineCounts
{
    int d = 0;
    int f = 0;
    int t = 0;
};

LineCounts CountLines(const QList<ReportLine> &lines)
{
    LineCounts counts;
    for (const ReportLine &line : lines) {
        counts.d += line.Text.startsWith("dBr") ? 1 : 0;
        counts.f += !line.Text.isEmpty() && IsDigit(line.Text[0]) ? 1 : 0;
    }
    counts.t = lines.isEmpty() ? 0 : int(lines.last().Text.count('\t'));
    return counts;
}

// The loss table's width: the fibre column, one column per tab of the last
// line, and the connector and loss budget columns when they are drawn.
int TableWidth(int W, int t, int S, bool budgetColumn)
{
    return 10 * W + 12 * W * t + (S != 1 ? 12 * W : 0) + (budgetColumn ? 15 * W : 0);
}

// On the screen nothing is drawn left of this margin: a window narrower than
// a table shows it from its left edge on and scrolls to the rest.
int ScreenMargin(int W) { return W; }

int Clamped(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

} // namespace

int ReportFontHeight(int resolutionY) { return resolutionY * 10 / 72; }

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
    const QList<ReportLine> lines = doc.ReportLines;
    const QList<HeaderItem> items = doc.HeaderItems;
    const QByteArray title = doc.Title;
    const int precision = doc.Precision;
    const QByteArray budget = doc.LossBudget.left(BudgetLimit);
    const bool budgetColumn = doc.LossBudgetFlag != 0;

    const LineCounts counts = CountLines(lines);
    const int d = counts.d;
    const int f = counts.f;
    const int t = counts.t;
    int S = doc.FibersPerConnector;
    const int TW = TableWidth(W, t, S, budgetColumn);

    // Page geometry. Every page holds at least one fibre row, however small
    // the page or tall the header block, so the pass always ends.
    const QSize page = surface.PageSize();
    const int PW = page.width();
    const int PH = pass.Printing ? page.height() : (f + 2 + d + p + 7) * L;
    const int e = 2 + d;
    const int HB = (p + 4) * L;
    int R1 = std::max(1, (PH - e * L - HB) / L - 3);
    const int Rn = std::max(1, PH / L - e - 6);
    const int N = f > R1 ? 1 + (f - R1 + Rn - 1) / Rn : 1;
    if (N == 1)
        R1 = std::max(1, f);
    int R = R1;
    int left = f;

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

    // Title and header table.
    int y = L;
    if (!title.isEmpty()) {
        surface.DrawTextAt({std::max(0, Clamped((qint64(PW) - qint64(title.size()) * W) / 2)), y}, title);
        y += 2 * L;
    }
    // Centred on the page; on the screen never left of the margin.
    const int leftmost = pass.Printing ? std::numeric_limits<int>::min() : ScreenMargin(W);
    const int HL = std::max(leftmost, (PW - 80 * W) / 2);
    for (const HeaderItem &item : items) {
        if (IsHiddenItem(item.Name))
            continue;
        cell(HL, y, 40 * W, L, item.Name, ReportSurface::Align::Left);
        cell(HL + 40 * W, y, 40 * W, L, item.Value, ReportSurface::Align::Left);
        y += L;
    }
    y += L;

    // Loss table.
    const int TL = std::max(leftmost, (PW - TW) / 2);
    if (S > f) {
        S = std::max(1, f);
        doc.FibersPerConnector = S;
    }
    qint64 g = 1;
    qint64 n = 1;
    qint64 u = S;
    qint64 c = 0;
    std::optional<float> B;
    const int lastHeading = d == 0 ? 1 : 2;

    // Draws one row at y and returns the x reached at its end.
    auto drawRow = [&](int index, const QByteArray &text) {
        surface.SelectFont(index == 0 ? bold : regular);
        const QList<QByteArray> cells = text.split('\t');
        int x = TL;

        if (S != 1) {
            if (index == 0) {
                cell(x, y, 12 * W, L, "Connector");
            } else if (index < 3) {
                cell(x, y, 12 * W, L, {});
            } else {
                if (const std::optional<int> fiber = LeadingInt(cells[0]))
                    n = *fiber;
                if ((n - 1) % S == 0) {
                    c = u - R;
                    qint64 span = S;
                    if (c > 0) {
                        span = S - c;
                        u = R + S;
                    } else {
                        u += S;
                    }
                    if (span > 0)
                        cell(x, y, 12 * W, Clamped(span * L), QByteArray::number(g));
                } else if (index == 3 && c > 0) {
                    // The first row of a page continuing the previous page's connector.
                    cell(x, y, 12 * W, Clamped(c * L), QByteArray::number(g));
                    u += c;
                }
                if (n % S == 0)
                    ++g;
            }
            x += 12 * W;
        }

        bool firstMark = false;
        bool secondMark = false;
        std::array<std::optional<float>, 7> values;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QByteArray text = cells[i].left(CellLimit);
            QByteArray shown = text;
            if (index == 0 && i == 0) {
                shown = "Fiber";
            } else if (index == 0 && text.size() <= 1) {
                continue;
            } else if (i == 0 && text.startsWith("dBr") && d > 0) {
                shown.clear();
            } else if (index >= 3 && i >= 1 && i <= 6) {
                const float value = LeadingFloat(text).value_or(0.0f);
                values[i] = value;
                bool low = value <= -99.0f;
                if (i <= 4 && low)
                    (i % 2 == 1 ? firstMark : secondMark) = true;
                if (i == 5)
                    low = low || firstMark;
                if (i == 6)
                    low = low || secondMark;
                if (low)
                    shown = "LOW";
                else if (precision == 101 && !text.isEmpty())
                    shown = OneDecimalLoss(text);
            }
            const int width = i == 0 ? 10 * W : (index == 0 ? 24 * W : 12 * W);
            cell(x, y, width, L, shown);
            x += width;
        }

        if (budgetColumn) {
            QByteArray shown;
            if (index == 0) {
                shown = "Loss Budget";
            } else if (index == 1) {
                shown = budget + "dB";
                B = LeadingFloat(shown);
            } else if (index >= 3 && B) {
                // The averages when the row has them, else the A to B losses;
                // a budget that is not a number checks nothing.
                const int first = values[5] ? 5 : 1;
                const float limit = std::abs(*B);
                const bool over = (values[first] && limit < std::abs(*values[first]))
                    || (values[first + 1] && limit < std::abs(*values[first + 1]));
                if (over)
                    shown = "Check!";
            }
            cell(x, y, 15 * W, L, shown);
            x += 15 * W;
        }
        return x;
    };

    int pages = 0;
    auto footer = [&] {
        surface.DrawTextAt({TL, PH - 2 * T}, "File:" + pass.DocumentTitle);
        const QByteArray label = QByteArray::number(pages) + '/' + QByteArray::number(N);
        surface.DrawTextAt({(PW - int(label.size()) * W) / 2, PH - 2 * T}, label);
    };

    int index = 0;
    qsizetype next = 0; // the next report line in order
    while (next < lines.size()) {
        // After a page break rows 0 to 2 repeat the heading lines.
        const bool repeat = index < 3 && next >= 3;
        const qsizetype line = repeat ? index : next;
        if (!repeat)
            ++next;
        if (index == 2 && d == 0) {
            index = 3;
            continue;
        }
        const int end = drawRow(index, lines[line].Text);
        y += L;
        if (index == lastHeading) {
            const int height = pass.Printing ? 5 : 2;
            outline(TL, y, end - TL, height);
            y += height;
        }
        ++index;

        if (pass.Printing && index > 3 && index - 3 >= R && next < lines.size()) {
            ++pages;
            surface.ShowPageStatus(pages + 1);
            footer();
            y = 3 * L;
            index = 0;
            u = S;
            left -= R;
            R = std::max(1, std::min(left, Rn));
            if (!surface.EndPage()) {
                surface.RestoreFont();
                result.Pages = pages;
                result.Completed = false;
                return result;
            }
            surface.BeginPage();
            surface.SelectFont(regular);
        }
    }

    if (pass.Printing) {
        ++pages;
        footer();
    }
    surface.RestoreFont();
    result.Pages = pages;
    return result;
}

int ScreenReportWidth(CQelwinDoc &doc, int W)
{
    RefreshDisplayCache(doc);
    const LineCounts counts = CountLines(doc.ReportLines);
    // The connector size the pass will use: never more than the fibre rows.
    const int S = std::min(doc.FibersPerConnector, std::max(1, counts.f));
    const int table = TableWidth(W, counts.t, S, doc.LossBudgetFlag != 0);
    const int title = Clamped(qint64(doc.Title.size()) * W);
    return std::max({2 * ScreenMargin(W) + std::max(table, 80 * W), title});
}
