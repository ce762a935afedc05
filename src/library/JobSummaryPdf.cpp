#include "library/JobSummaryPdf.h"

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
#include <array>
#include <numeric>

namespace {

const QString Face = QStringLiteral("Verdana");

// Column widths in average characters; the whole table is narrowed to the
// page when the font runs wider than that.
constexpr std::array<int, LibraryColumnCount> ColumnChars = {16, 20, 24, 14, 24, 6, 16, 11, 11, 19, 16};

QByteArray Latin1(const QString &text) { return To8Bit(text); }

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

    std::array<int, LibraryColumnCount> widths{};
    const int chars = std::accumulate(ColumnChars.begin(), ColumnChars.end(), 0);
    const qint64 natural = qint64(chars) * W;
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] = natural <= PW ? ColumnChars[c] * W : int(qint64(ColumnChars[c]) * PW / chars);
    const int TW = std::accumulate(widths.begin(), widths.end(), 0);
    const int TL = std::max(0, (PW - TW) / 2);

    auto outline = [&](int x, int y, int width, int h) {
        surface.DrawLine({x, y}, {x + width, y});
        surface.DrawLine({x + width, y}, {x + width, y + h});
        surface.DrawLine({x + width, y + h}, {x, y + h});
        surface.DrawLine({x, y + h}, {x, y});
    };
    auto cell = [&](int x, int y, int width, const QString &text) {
        const int pad = std::min(W / 2, width / 4);
        surface.DrawText(QRect(x + pad, y, std::max(1, width - 2 * pad), L), Latin1(text), ReportSurface::Align::Left);
        outline(x, y, width, L);
    };

    // Where the links table starts on the first page: under the title, the
    // folder and totals table and a blank line.
    const QList<QPair<QString, QString>> totals = JobTotals::Of(rows).Lines();
    const int firstTop = L + 2 * L + int(totals.size() + 1) * L + L;
    const int footerRoom = 3 * T;
    auto rowsFrom = [&](int top) { return std::max(1, (PH - footerRoom - top - L) / L); };
    const int R1 = rowsFrom(firstTop);
    const int Rn = rowsFrom(3 * L);
    const int count = int(rows.size());
    const int N = count <= R1 ? 1 : 1 + (count - R1 + Rn - 1) / Rn;
    const QByteArray folderName = Latin1(QDir(folder).dirName());

    int pages = 0;
    auto footer = [&] {
        surface.SelectFont(regular);
        surface.DrawTextAt({TL, PH - 2 * T}, "Folder:" + folderName);
        const QByteArray label = QByteArray::number(pages) + '/' + QByteArray::number(N);
        surface.DrawTextAt({(PW - int(label.size()) * W) / 2, PH - 2 * T}, label);
    };
    auto headings = [&](int y) {
        surface.SelectFont(bold);
        int x = TL;
        for (int c = 0; c < LibraryColumnCount; ++c) {
            cell(x, y, widths[size_t(c)], LibraryHeading(LibraryColumn(c)));
            x += widths[size_t(c)];
        }
        outline(TL, y + L, TW, 5); // the separator under the headings, as the reports draw it
        return y + L + 5;
    };

    // Title, folder and totals.
    int y = L;
    surface.SelectFont(bold);
    const QByteArray title = "Job Summary";
    surface.DrawTextAt({std::max(0, (PW - int(title.size()) * W) / 2), y}, title);
    y += 2 * L;
    const int HL = std::max(0, (PW - 80 * W) / 2);
    surface.SelectFont(regular);
    cell(HL, y, 25 * W, QStringLiteral("Folder"));
    cell(HL + 25 * W, y, 55 * W, QDir::toNativeSeparators(QDir(folder).absolutePath()));
    y += L;
    for (const auto &[name, value] : totals) {
        surface.SelectFont(name.startsWith(QStringLiteral("Failed")) ? bold : regular);
        cell(HL, y, 25 * W, name);
        cell(HL + 25 * W, y, 55 * W, value);
        y += L;
    }
    y += L;

    y = headings(y);
    int onPage = 0;
    int limit = R1;
    for (const LibraryRow &row : rows) {
        if (onPage == limit) {
            ++pages;
            footer();
            if (!surface.EndPage()) {
                surface.RestoreFont();
                return -1;
            }
            surface.BeginPage();
            y = headings(3 * L);
            onPage = 0;
            limit = Rn;
        }
        surface.SelectFont(regular);
        int x = TL;
        for (int c = 0; c < LibraryColumnCount; ++c) {
            cell(x, y, widths[size_t(c)], row.Text(LibraryColumn(c)));
            x += widths[size_t(c)];
        }
        y += L;
        ++onPage;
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
        PdfExport::Prepare(writer, QStringLiteral("Job Summary - %1").arg(QDir(folder).dirName()));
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
