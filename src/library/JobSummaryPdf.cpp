#include "library/JobSummaryPdf.h"

#include "doc/ShownFileName.h"
#include "doc/Text8.h"
#include "library/JobSummary.h"
#include "view/DrawReport.h"
#include "view/PainterSurface.h"
#include "view/PdfExport.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <vector>

namespace {

const QString Face = QStringLiteral("Verdana");

QByteArray Latin1(const QString &text) { return To8Bit(text); }

// Where a line may break: after a space or a path separator.
bool BreaksAfter(char c) { return c == ' ' || c == '/' || c == '\\'; }

int Width(const ReportSurface &surface, const QByteArray &text) { return surface.TextWidth(text.trimmed()); }

// `text` in lines no wider than `width` in the selected font: broken after
// spaces and separators, and inside a word only when the word alone is
// wider. Nothing is left out, up to `most` lines and one more that says
// there are more.
QByteArrayList Wrapped(const ReportSurface &surface, const QByteArray &text, int width,
                       qsizetype most = std::numeric_limits<qsizetype>::max() - 1)
{
    QByteArrayList lines;
    QByteArray line;
    qsizetype from = 0;
    while (from < text.size() && lines.size() <= most) {
        qsizetype end = from;
        while (end < text.size() && !BreaksAfter(text[end]))
            ++end;
        QByteArray piece = text.mid(from, end + 1 - from);
        from = end + 1;
        if (Width(surface, line + piece) <= width) {
            line += piece;
            continue;
        }
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
        line.clear();
        while (piece.size() > 1 && Width(surface, piece) > width && lines.size() <= most) {
            qsizetype fits = 1;
            while (fits < piece.size() && Width(surface, piece.left(fits + 1)) <= width)
                ++fits;
            lines << piece.left(fits);
            piece = piece.mid(fits);
        }
        line = piece;
    }
    if (!line.trimmed().isEmpty() || lines.isEmpty())
        lines << line.trimmed();
    return lines;
}

// At most `most` lines; the last one kept says with "..." that more follows.
QByteArrayList Shortened(const ReportSurface &surface, QByteArrayList lines, qsizetype most, int width)
{
    if (lines.size() <= most)
        return lines;
    lines.resize(most);
    QByteArray &last = lines.last();
    while (!last.isEmpty() && Width(surface, last + "...") > width)
        last.chop(1);
    last += "...";
    return lines;
}

// Column widths that fit `room`: each column as wide as its widest text
// where they all fit; otherwise the widest are narrowed to one limit, as
// far as the widest word of their headings, and their texts wrap.
std::vector<int> FittedWidths(const std::vector<int> &needed, const std::vector<int> &least, int room)
{
    const auto total = [&](int limit) {
        qint64 sum = 0;
        for (size_t c = 0; c < needed.size(); ++c)
            sum += std::max(least[c], std::min(needed[c], limit));
        return sum;
    };
    const int widest = *std::max_element(needed.begin(), needed.end());
    std::vector<int> widths(needed.size());
    if (total(widest) <= room)
        return needed;
    if (total(0) > room) {
        // Not even the headings' words fit: shares of the page.
        const qint64 sum = total(0);
        for (size_t c = 0; c < least.size(); ++c)
            widths[c] = std::max(1, int(qint64(least[c]) * room / sum));
        return widths;
    }
    int low = 0;
    int high = widest;
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (total(mid) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    std::vector<size_t> narrowed;
    for (size_t c = 0; c < needed.size(); ++c) {
        widths[c] = std::max(least[c], std::min(needed[c], low));
        if (widths[c] < needed[c])
            narrowed.push_back(c);
    }
    // What the limit leaves of the page goes to the narrowed columns.
    const qint64 spare = room - total(low);
    for (size_t i = 0; i < narrowed.size(); ++i)
        widths[narrowed[i]] += int(spare / qint64(narrowed.size()) + (qint64(i) < spare % qint64(narrowed.size()) ? 1 : 0));
    return widths;
}

} // namespace

int JobSummaryPdf::Draw(const QList<LibraryRow> &rows, const QString &folder, ReportSurface &surface)
{
    // 8 points: eleven columns across a landscape page.
    const int height = surface.ResolutionY() * 8 / 72;
    const ReportFont regular{Face, height, 400};
    const ReportFont bold{Face, height, 700};
    surface.SelectFont(bold);
    const int W = std::max(1, surface.AverageCharWidth());
    const int T = surface.TextHeight();
    const int L = std::max(1, RowHeight(T));
    const QSize page = surface.PageSize();
    const int PW = page.width();
    const int PH = page.height();
    const int pad = std::max(1, W / 2);

    // Every column as wide as its widest text where the page allows it.
    std::vector<QByteArray> headings;
    std::vector<int> needed(LibraryColumnCount, 0);
    std::vector<int> least(LibraryColumnCount, 0);
    for (int c = 0; c < LibraryColumnCount; ++c) {
        headings.push_back(Latin1(LibraryHeading(LibraryColumn(c))));
        needed[size_t(c)] = surface.TextWidth(headings.back());
        for (const QByteArray &word : headings.back().split(' '))
            least[size_t(c)] = std::max(least[size_t(c)], surface.TextWidth(word));
    }
    surface.SelectFont(regular);
    std::vector<std::array<QByteArray, LibraryColumnCount>> texts;
    texts.reserve(size_t(rows.size()));
    for (const LibraryRow &row : rows) {
        std::array<QByteArray, LibraryColumnCount> cells;
        for (int c = 0; c < LibraryColumnCount; ++c) {
            cells[size_t(c)] = Latin1(row.Text(LibraryColumn(c)));
            needed[size_t(c)] = std::max(needed[size_t(c)], surface.TextWidth(cells[size_t(c)]));
        }
        texts.push_back(std::move(cells));
    }
    for (int c = 0; c < LibraryColumnCount; ++c) {
        needed[size_t(c)] += 2 * pad;
        least[size_t(c)] += 2 * pad;
    }
    // Lines drawn at x = PW would fall just past the printable area.
    const int room = PW - 1;
    const std::vector<int> widths = FittedWidths(needed, least, room);
    const int TW = std::accumulate(widths.begin(), widths.end(), 0);
    const int TL = std::max(0, (room - TW) / 2);

    auto outline = [&](int x, int y, int width, int h) {
        surface.DrawLine({x, y}, {x + width, y});
        surface.DrawLine({x + width, y}, {x + width, y + h});
        surface.DrawLine({x + width, y + h}, {x, y + h});
        surface.DrawLine({x, y + h}, {x, y});
    };
    // A cell of `lines` lines of text, `rowLines` high.
    auto cell = [&](int x, int y, int width, const QByteArrayList &lines, int rowLines) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            surface.DrawText(QRect(x + pad, y + int(i) * L, std::max(1, width - 2 * pad), L), lines[i],
                             ReportSurface::Align::Left);
        outline(x, y, width, rowLines * L);
    };

    // The headings and each row in lines, a row never taller than a page holds.
    const int footerRoom = 3 * T;
    surface.SelectFont(bold);
    std::vector<QByteArrayList> headingLines;
    int headingRows = 1;
    for (int c = 0; c < LibraryColumnCount; ++c) {
        headingLines.push_back(Wrapped(surface, headings[size_t(c)], widths[size_t(c)] - 2 * pad));
        headingRows = std::max(headingRows, int(headingLines.back().size()));
    }
    const int headingHeight = headingRows * L + 5;
    const int mostLines = std::max(1, (PH - footerRoom - 3 * L - headingHeight) / L);
    surface.SelectFont(regular);
    std::vector<std::vector<QByteArrayList>> rowLines;
    rowLines.reserve(texts.size());
    for (const auto &cells : texts) {
        std::vector<QByteArrayList> wrapped;
        for (int c = 0; c < LibraryColumnCount; ++c) {
            const int room = widths[size_t(c)] - 2 * pad;
            wrapped.push_back(Shortened(surface, Wrapped(surface, cells[size_t(c)], room, mostLines), mostLines, room));
        }
        rowLines.push_back(std::move(wrapped));
    }
    auto linesOf = [](const std::vector<QByteArrayList> &cells) {
        qsizetype most = 1;
        for (const QByteArrayList &lines : cells)
            most = std::max(most, lines.size());
        return int(most);
    };

    // The title, the folder and the totals: a name and a value each.
    struct Named
    {
        QByteArrayList Name;
        QByteArrayList Value;
        bool Bold = false;
        int Lines() const { return int(std::max(Name.size(), Value.size())); }
    };
    const int nameWidth = std::min(25 * W, room / 3);
    const int valueWidth = std::min(55 * W, room - nameWidth);
    const int HL = std::max(0, (room - nameWidth - valueWidth) / 2);
    std::vector<Named> block;
    auto named = [&](const QString &name, const QString &value, bool strong) {
        surface.SelectFont(strong ? bold : regular);
        block.push_back({Wrapped(surface, Latin1(name), nameWidth - 2 * pad),
                         Wrapped(surface, Latin1(value), valueWidth - 2 * pad), strong});
    };
    named(QStringLiteral("Folder"), QDir::toNativeSeparators(ShownFileName(QDir(folder).absolutePath())), false);
    for (const auto &[name, value] : JobTotals::Of(rows).Lines())
        named(name, value, name.startsWith(QStringLiteral("Failed")));
    int blockLines = 0;
    for (const Named &line : block)
        blockLines += line.Lines();
    const int firstTop = L + 2 * L + (blockLines + 1) * L;

    // The pages: where each row goes, so that the footers can say "n/N".
    std::vector<int> pageOf(rowLines.size());
    int N = 1;
    {
        int y = firstTop + headingHeight;
        for (size_t r = 0; r < rowLines.size(); ++r) {
            const int h = linesOf(rowLines[r]) * L;
            if (y + h > PH - footerRoom && y > 3 * L + headingHeight) {
                ++N;
                y = 3 * L + headingHeight;
            }
            pageOf[r] = N;
            y += h;
        }
    }

    const QByteArray folderName = Latin1(ShownFileName(QDir(folder).dirName()));
    int pages = 0;
    auto footer = [&] {
        surface.SelectFont(regular);
        const QByteArray label = QByteArray::number(pages) + '/' + QByteArray::number(N);
        const int labelLeft = (PW - surface.TextWidth(label)) / 2;
        // The folder's whole name is on the first page: here it is shortened
        // where it would run into the page number.
        const int room = std::max(W, labelLeft - TL - 2 * W);
        surface.DrawTextAt({TL, PH - 2 * T}, Shortened(surface, Wrapped(surface, "Folder:" + folderName, room, 1), 1, room).first());
        surface.DrawTextAt({labelLeft, PH - 2 * T}, label);
    };
    auto headingRow = [&](int y) {
        surface.SelectFont(bold);
        int x = TL;
        for (int c = 0; c < LibraryColumnCount; ++c) {
            cell(x, y, widths[size_t(c)], headingLines[size_t(c)], headingRows);
            x += widths[size_t(c)];
        }
        outline(TL, y + headingRows * L, TW, 5); // the separator under the headings, as the reports draw it
        return y + headingHeight;
    };

    int y = L;
    surface.SelectFont(bold);
    const QByteArray title = "Job Summary";
    surface.DrawTextAt({std::max(0, (PW - surface.TextWidth(title)) / 2), y}, title);
    y += 2 * L;
    for (const Named &line : block) {
        surface.SelectFont(line.Bold ? bold : regular);
        cell(HL, y, nameWidth, line.Name, line.Lines());
        cell(HL + nameWidth, y, valueWidth, line.Value, line.Lines());
        y += line.Lines() * L;
    }
    y += L;

    y = headingRow(y);
    int onPage = 1;
    for (size_t r = 0; r < rowLines.size(); ++r) {
        if (pageOf[r] != onPage) {
            ++pages;
            footer();
            if (!surface.EndPage()) {
                surface.RestoreFont();
                return -1;
            }
            surface.BeginPage();
            y = headingRow(3 * L);
            onPage = pageOf[r];
        }
        surface.SelectFont(regular);
        const int lines = linesOf(rowLines[r]);
        int x = TL;
        for (int c = 0; c < LibraryColumnCount; ++c) {
            cell(x, y, widths[size_t(c)], rowLines[r][size_t(c)], lines);
            x += widths[size_t(c)];
        }
        y += lines * L;
    }
    ++pages;
    footer();
    surface.RestoreFont();
    return pages;
}

QByteArray JobSummaryPdf::Render(const QList<LibraryRow> &rows, const QString &folder)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer finishes the file when it is destroyed.
        QPdfWriter writer(&pdf);
        PdfExport::Prepare(writer, QStringLiteral("Job Summary - %1").arg(ShownFileName(QDir(folder).dirName())));
        QPageLayout layout = PdfExport::PageLayout();
        layout.setOrientation(QPageLayout::Landscape);
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const QSize printable = writer.pageLayout().paintRectPixels(writer.resolution()).size();
        PainterSurface surface(painter, printable, &writer);
        const int pages = Draw(rows, folder, surface);
        if (!painter.end() || pages < 0)
            return {};
    }
    return pdf.data();
}

bool JobSummaryPdf::Write(const QList<LibraryRow> &rows, const QString &folder, const QString &path, QString &error)
{
    return PdfExport::WriteRendered(Render(rows, folder), path, error);
}
