// The report drawing on any report file, recorded instead of painted: the
// screen pass of a band draws exactly the full pass's cells that begin in
// the band, and the printer pass on a small page ends with its last page
// labelled "N/N". Row and cell counts stay bounded on hostile rows.
#include "FuzzChecks.h"
#include "FuzzReportDoc.h"

#include "view/DrawReport.h"
#include "view/ReportSurface.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

struct Drawn
{
    QRect Rect;
    QByteArray Text;
    bool operator<(const Drawn &other) const
    {
        return std::tuple(Rect.top(), Rect.left(), Rect.width(), Rect.height(), Text)
             < std::tuple(other.Rect.top(), other.Rect.left(), other.Rect.width(), other.Rect.height(), other.Text);
    }
    bool operator==(const Drawn &) const = default;
};

class Recorder : public ReportSurface
{
public:
    explicit Recorder(QSize page) : Page(page) {}

    std::vector<Drawn> Cells;
    QByteArray LastLabel;
    int PageEnds = 0;

    int ResolutionY() const override { return 72; }
    QSize PageSize() const override { return Page; }
    void SelectFont(const ReportFont &font) override { FUZZ_CHECK(font.CellHeight > 0); }
    void RestoreFont() override {}
    int TextHeight() const override { return 10; }
    int AverageCharWidth() const override { return 4; }
    void DrawText(const QRect &rect, const QByteArray &text, Align) override
    {
        FUZZ_CHECK(rect.width() >= 0 && rect.height() >= 0);
        Cells.push_back({rect, text});
    }
    void DrawTextAt(const QPoint &, const QByteArray &text) override
    {
        if (!text.startsWith("File:"))
            LastLabel = text;
    }
    void DrawLine(const QPoint &, const QPoint &) override {}
    bool EndPage() override { return ++PageEnds < 10000; }

private:
    QSize Page;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzReport report(FuzzBytes(data, size));
    CQelwinDoc &doc = report.Doc;

    Recorder full({2000, 2000});
    const int L = DrawReport(doc, full, ReportPass(false)).LineHeight;
    FUZZ_CHECK(L > 0);
    // A row draws at most its shown cells, a connector cell and the budget
    // cell; a header item two cells; the summary block a few.
    FUZZ_CHECK(full.Cells.size() <= size_t(doc.ReportLines.size()) * (MaxRowCells + 2) + size_t(doc.HeaderItems.size()) * 2 + 64);

    // A band in the middle of the table: its cells are the full pass's cells
    // that meet it.
    const int top = int(size % 7) * L + 3 * L;
    ReportPass band(false);
    band.Area = QRect(0, top, 2000, 4 * L);
    Recorder part({2000, 2000});
    DrawReport(doc, part, band);
    std::vector<Drawn> expected;
    for (const Drawn &cell : full.Cells) {
        if (cell.Rect.top() >= top && cell.Rect.top() < top + 4 * L)
            expected.push_back(cell);
    }
    std::vector<Drawn> drawn;
    for (const Drawn &cell : part.Cells) {
        if (cell.Rect.top() >= top && cell.Rect.top() < top + 4 * L)
            drawn.push_back(cell);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    FUZZ_CHECK(drawn == expected);

    // Printed on a page of a few rows: the pass ends, and the last footer
    // counts the pages it drew.
    Recorder printer({600, 260});
    const ReportPassResult printed = DrawReport(doc, printer, ReportPass(true, QStringLiteral("FUZZ.LLR")));
    if (printed.Completed)
        FUZZ_CHECK(printer.LastLabel == QByteArray::number(printed.Pages) + '/' + QByteArray::number(printed.Pages));
    return 0;
}
