// The drawing pass in numbers, on a recording surface with fixed metrics
// (W 8, T 10, so L 13): title and header placement, table width, connector
// spans, page breaks, the loss rules, the budget column and the limits.
#include "RecordingSurface.h"
#include "ViewFixtures.h"
#include "view/DrawReport.h"
#include "view/ReportRowIndex.h"

#include <QtTest>

using namespace ViewFixtures;
using Surface = RecordingSurface;
using Spans = QList<QPair<QByteArray, int>>;

namespace {

constexpr int W = Surface::W;
constexpr int L = Surface::L;
// 90W, wide enough to centre the tables of 34W to 61W that the tests measure.
constexpr int PageWidth = 720;

// Runs a pass over the whole report, without an area or a row index, and returns what it recorded.
// The pass also writes the settings it reads into `doc`, so tests check doc.FibersPerConnector or
// doc.Precision after this call. A page height matters only when printing.
Surface Draw(CQelwinDoc &doc, int pageHeight = 500, bool printing = false, ReportPassResult *result = nullptr)
{
    Surface surface({PageWidth, pageHeight});
    const ReportPassResult outcome = DrawReport(doc, surface, {printing, "REPORT.LLR"});
    if (result)
        *result = outcome;
    return surface;
}

// The connector cells per page as (label, rows spanned).
Spans ConnectorSpans(const Surface &surface, int page)
{
    // The heading's left edge identifies the column, so a page without the "Connector" heading
    // gives no spans.
    const QList<Surface::Text> heading = surface.Find("Connector", page);
    if (heading.isEmpty())
        return {};
    Spans spans;
    for (const Surface::Text &t : surface.Texts) {
        // The heading shares the left edge and is left out by its text. A cell's height gives its
        // rows: 52 / 13 = 4.
        if (t.Page == page && t.Rect.left() == heading.first().Rect.left() && !t.Value.isEmpty()
            && t.Value != "Connector")
            spans.append({t.Value, t.Rect.height() / L});
    }
    return spans;
}

// The first cells of the fibre rows drawn on `page`.
QByteArrayList FibresOnPage(const Surface &surface, int page)
{
    QByteArrayList fibres;
    for (const Surface::Text &t : surface.Texts) {
        // Width 10W picks the first column, as value cells are 12W or 24W wide and budget cells
        // 15W. The digit test drops the "Fiber" heading, and also rows named by text.
        if (t.Page == page && t.Rect.width() == 10 * W && !t.Value.isEmpty() && std::isdigit(t.Value[0]))
            fibres << t.Value;
    }
    return fibres;
}

// Everything a pass drew, one entry per text, point text or line, with the
// box it covers (its bottom and right edges included).
struct Drawn
{
    QRect Box;
    QByteArray What;

    // QList::contains needs the comparison; it covers box and description, so a text that moved or
    // changed style counts as a different entry.
    bool operator==(const Drawn &) const = default;
};

QList<Drawn> AllDrawn(const Surface &surface)
{
    QList<Drawn> drawn;
    // A QRect of height L ends at top + L - 1. The extra unit to the right and below takes in the
    // cell's shared edge, so an area touching just that edge counts as meeting the cell.
    for (const Surface::Text &t : surface.Texts)
        drawn.append({t.Rect.adjusted(0, 0, 1, 1), "text " + t.Value + (t.Bold ? " bold" : "")
                                                      + (t.Alignment == ReportSurface::Align::Left ? " left" : "")});
    // A text drawn at a point has no rectangle of its own, so its box comes from the fixed
    // metrics: "1/3" covers 24 by 10.
    for (const Surface::TextAt &t : surface.TextsAt)
        drawn.append({QRect(t.At, QSize(int(t.Value.size()) * W, Surface::T)), "at " + t.Value});
    // Normalized, because a line drawn leftwards or upwards would otherwise give a box of negative
    // size that does not intersect properly.
    for (const Surface::Line &l : surface.Lines)
        drawn.append({QRect(l.From, l.To).normalized(), "line"});
    return drawn;
}

int TopOf(const Surface &surface, const QByteArray &value)
{
    // Takes the first match in drawing order on any page, so on printed reports it gives the
    // position on the earliest page that shows the value.
    const QList<Surface::Text> found = surface.Find(value);
    return found.isEmpty() ? -1 : found.first().Rect.top();
}

} // namespace

// The tests share one pattern: fill a fresh CQelwinDoc through ViewFixtures, run DrawReport on a
// recording surface, then compare the recorded rectangles and texts with positions worked out from
// W, T and L.
class TestDrawReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "Acme Link" is 9W = 72 wide, so it starts at (720 - 72) / 2 = 324. A title of 100 letters is
    // 800 wide and would start at -40, hence the expected 0. With a title the header table moves
    // down from L to 3L.
    void fontsAndPlacement_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<int>("titleX"); // -1: no title drawn
        QTest::addColumn<int>("headerY");
        QTest::newRow("no title: the header table starts at L") << QByteArray() << -1 << L;
        QTest::newRow("title centred") << QByteArray("Acme Link") << (PageWidth - 9 * W) / 2 << 3 * L;
        QTest::newRow("title wider than the page starts at 0") << QByteArray(100, 'T') << 0 << 3 * L;
    }
    void fontsAndPlacement()
    {
        QFETCH(QByteArray, title);
        QFETCH(int, titleX);
        QFETCH(int, headerY);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", FibreRows(2));
        doc.HeaderItems = Items({{"Operator", "Kim"}}, title, "1", "0.0", "0", "102");
        const Surface surface = Draw(doc);

        // Both fonts are Verdana at 10 points of 96 dpi; the previous font comes back.
        QCOMPARE(surface.Fonts.first(), (ReportFont{"Verdana", 13, 700}));
        // Ten points are 10 * 96 / 72 = 13.3 units, kept as 13. Weight 400 is the regular face and
        // 700 the bold one, which the surface records as Bold.
        QVERIFY(surface.Fonts.contains(ReportFont{"Verdana", 13, 400}));
        QCOMPARE(surface.Restores, 1);

        QCOMPARE(surface.TextsAt.size(), titleX < 0 ? 0 : 1);
        if (titleX >= 0)
            QCOMPARE(surface.TextsAt.first().At, QPoint(titleX, L));
        // Header cells: 40W each, centred as a pair, text left-aligned from W in, bold.
        const int HL = (PageWidth - 80 * W) / 2;
        const Surface::Text name = surface.Find("Operator").first();
        // HL is (720 - 640) / 2 = 40, so the name starts at 48 and the value at 40 + 328 = 368.
        // The indent of W leaves 39W of the 40W cell.
        QCOMPARE(name.Rect, QRect(HL + W, headerY, 39 * W, L));
        QCOMPARE(name.Alignment, ReportSurface::Align::Left);
        QVERIFY(name.Bold);
        QCOMPARE(surface.Find("Kim").first().Rect, QRect(HL + 41 * W, headerY, 39 * W, L));
        // Hidden items are never shown; the table follows one row below the header.
        QVERIFY(surface.Find("Precision").isEmpty());
        // One header row and one blank row lie between headerY and the table's first heading row.
        QCOMPARE(TopOf(surface, "Fiber"), headerY + 2 * L);
        QVERIFY(surface.Find("Fiber").first().Bold);
        QVERIFY(!surface.Find("1310nm").first().Bold);
    }

    // The widths add up from the columns: 10W for the fibre and 12W for each of two wavelengths
    // make 34W; the connector column adds 12W and the budget column 15W, so both together give
    // 61W.
    void tableWidth_data()
    {
        QTest::addColumn<QByteArray>("connector");
        QTest::addColumn<QByteArray>("budgetFlag");
        QTest::addColumn<int>("widthInW");
        QTest::newRow("single fibres, no budget") << QByteArray("1") << QByteArray("0") << 34;
        QTest::newRow("connector column") << QByteArray("4") << QByteArray("0") << 46;
        QTest::newRow("budget column") << QByteArray("1") << QByteArray("1") << 49;
        QTest::newRow("both") << QByteArray("2") << QByteArray("1") << 61;
    }
    void tableWidth()
    {
        QFETCH(QByteArray, connector);
        QFETCH(QByteArray, budgetFlag);
        QFETCH(int, widthInW);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", FibreRows(6));
        doc.HeaderItems = Items({}, {}, connector, "2.0", budgetFlag, "102");
        const Surface surface = Draw(doc);

        // The wavelength row is the one measured: its leftmost and rightmost cells have to reach
        // both edges of the table.
        const int top = TopOf(surface, "1310nm");
        int left = INT_MAX;
        int right = 0;
        for (const Surface::Text &t : surface.Texts) {
            if (t.Rect.top() == top) {
                left = std::min(left, t.Rect.left());
                right = std::max(right, t.Rect.left() + t.Rect.width());
            }
        }
        // The table is centred on the page: for 34W = 272 the left edge is (720 - 272) / 2 = 224.
        const int TL = (PageWidth - widthInW * W) / 2;
        QCOMPARE(left, TL);
        QCOMPARE(right, TL + widthInW * W);
        // A connector column appears only for connectors of more than one fibre, and the budget
        // column follows its flag alone, whatever budget is set.
        QCOMPARE(surface.Find("Connector").isEmpty(), connector == "1");
        QCOMPARE(surface.Find("Loss Budget").isEmpty(), budgetFlag == "0");
        // The caption's group spans two columns; the "Fiber" cell is 10W.
        QCOMPARE(surface.Find("Loss A => B").first().Rect.width(), 24 * W);
        QCOMPARE(surface.Find("Fiber").first().Rect.width(), 10 * W);
    }

    void partOfTheScreenAsTheWholePassDrawsIt_data()
    {
        // A bidirectional report of 100 fibres in connectors of 12 (the last
        // one cut short), budget checks, "LOW" cells, one decimal: windows onto
        // the title, the heading rows, a connector's middle, the end.
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("dbr");
        // Title at L, header rows at 3L and 4L, heading rows from 6L, the
        // separator under them, fibre rows from 9L + 2 (8L + 2 without "dBr").
        QTest::newRow("title and header") << 0 << 3 * L << true;
        // Two header rows at 3L and 4L and a blank one put the headings at 6L, 7L and 8L; the
        // screen separator takes 9L and 9L + 1, so this area ends with it.
        QTest::newRow("heading rows and separator") << 6 * L << 3 * L + 2 << true;
        QTest::newRow("on the separator alone") << 9 * L + 1 << 1 << true;
        // Without the "dBr" row the separator is at 8L and fibre 1 starts at 8L + 2, so the area
        // holds the last heading row, the separator and most of fibre 1.
        QTest::newRow("no dBr row: separator after row 1") << 7 * L << 2 * L << false;
        // Fibre n starts at (8 + n)L + 2, so this area opens within fibre 32. Connector 3 holds
        // fibres 25 to 36 and starts far above, at 33L + 2, yet its cell has to be drawn because
        // it reaches into the area.
        QTest::newRow("inside connector 3") << 40 * L + 5 << 6 * L << true;
        // 50L + 2 is both the bottom edge of fibre 41 and the top of fibre 42, so both rows have
        // to be drawn for an area one unit high.
        QTest::newRow("a row's bottom edge") << 50 * L + 2 << 1 << true;
        QTest::newRow("the last rows and beyond") << 105 * L << 40 * L << true;
        // The report ends at 109L + 2, so nothing meets this area; only the limit on surplus
        // drawing is put to the test.
        QTest::newRow("below the report") << 400 * L << 10 * L << true;
    }
    void partOfTheScreenAsTheWholePassDrawsIt()
    {
        QFETCH(int, top);
        QFETCH(int, height);
        QFETCH(bool, dbr);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        QByteArrayList rows;
        for (int n = 1; n <= 100; ++n) {
            // Fibres 17, 34, 51, 68 and 85 read "LOW". The others run through two-digit decimals
            // from 10 to 99, for example -0.11 for fibre 1, so neighbouring rows differ and a row
            // drawn in the wrong place is noticed.
            const QByteArray a = n % 17 == 0 ? "-99.00" : "-0." + QByteArray::number(n % 90 + 10);
            rows << QByteArray::number(n) + '\t' + a + "\t-1.55\t-0.30\t-2.41\t-0.33\t-1.98";
        }
        doc.ReportLines = Lines(BidirCaption, BidirWavelengths, dbr ? "dBr\t-10.00dBm" : "Ref", rows);
        // 100 fibres in connectors of 12 make eight full ones and a ninth of 4.
        doc.HeaderItems = Items({{"Operator", "Kim"}, {"Customer", "Acme"}}, "Link 7", "12", "2.0", "1", "101");
        const Surface whole = Draw(doc, 5000);

        const QRect area(0, top, PageWidth, height);
        ReportRowIndex index;
        // The same page size as the whole pass, as entries are compared by their absolute
        // positions.
        Surface part({PageWidth, 5000});
        ReportPass pass;
        pass.Area = area;
        // The pass keeps only a pointer, so the index has to live through the three passes below.
        pass.Rows = &index;
        DrawReport(doc, part, pass);

        // The part draws nothing the whole pass does not, and all it draws
        // that meets the area; beyond that at most a row (45 cells and lines)
        // above and below, or the heading rows, drawn as one band.
        const QList<Drawn> all = AllDrawn(whole);
        const QList<Drawn> drawn = AllDrawn(part);
        for (const Drawn &d : drawn)
            QVERIFY2(all.contains(d), qPrintable(d.What));
        int meeting = 0;
        for (const Drawn &d : all) {
            // The other half of the comparison: the loop above finds entries that should not be
            // there, this one finds entries that are missing.
            if (d.Box.intersects(area)) {
                QVERIFY2(drawn.contains(d), qPrintable(d.What));
                ++meeting;
            }
        }
        // Without this limit a pass that ignored the area and drew all 100 rows would satisfy both
        // loops.
        QVERIFY2(drawn.size() <= meeting + 150, qPrintable(QString::number(drawn.size())));
        // A partial pass still has to read the settings and store them in the document.
        QCOMPARE(doc.FibersPerConnector, 12);

        // The index built by this pass serves the next one as it is; new
        // lines make it build again.
        Surface again({PageWidth, 5000});
        DrawReport(doc, again, pass);
        QCOMPARE(AllDrawn(again), drawn);
        // Invalidate is not called here: the index has to notice the lost line by itself and count
        // 99 rows.
        doc.ReportLines.removeLast();
        Surface shorter({PageWidth, 5000});
        DrawReport(doc, shorter, pass);
        QCOMPARE(index.FibreRows(), 99);
    }

    // The size stored in the document is cut to the number of fibre rows, 4 becoming 3 for three
    // fibres, and is at least 1, even for an empty report. At 1 there is no connector column, so
    // no spans are expected.
    void connectorSpans_data()
    {
        QTest::addColumn<QByteArray>("connector");
        QTest::addColumn<int>("fibres");
        QTest::addColumn<int>("fibersPerConnector");
        QTest::addColumn<Spans>("spans");
        QTest::newRow("connector wider than the fibre count")
            << QByteArray("4") << 3 << 3 << Spans{{"1", 3}};
        // Ten fibres make 4 + 4 + 2; the last cell must not reach below the table.
        QTest::newRow("last connector spans the remaining rows")
            << QByteArray("4") << 10 << 4 << Spans{{"1", 4}, {"2", 4}, {"3", 2}};
        QTest::newRow("pairs") << QByteArray("2") << 4 << 2 << Spans{{"1", 2}, {"2", 2}};
        QTest::newRow("a size below one means single fibres") << QByteArray("0") << 3 << 1 << Spans{};
        QTest::newRow("no fibre rows") << QByteArray("4") << 0 << 1 << Spans{};
    }
    void connectorSpans()
    {
        QFETCH(QByteArray, connector);
        QFETCH(int, fibres);
        QFETCH(int, fibersPerConnector);
        QFETCH(Spans, spans);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", FibreRows(fibres));
        doc.HeaderItems = Items({}, {}, connector, "0.0", "0", "102");
        const Surface surface = Draw(doc);
        // Read after Draw, as the pass is what settles the size.
        QCOMPARE(doc.FibersPerConnector, fibersPerConnector);
        QCOMPARE(ConnectorSpans(surface, 0), spans);
    }

    void printedPagesSplitConnectors()
    {
        // 24 fibres, connectors of 4, one header line and a "dBr" row on a
        // page of 21 rows: R1 = 10 and Rn = 12.
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", FibreRows(24));
        doc.HeaderItems = Items({{"Operator", "Kim"}}, "Link 7", "4", "0.0", "0", "102");
        ReportPassResult result;
        // 273 units. The first page spends rows on title and header and takes 10 fibres; later
        // pages start the headings two rows higher and take 12. So 24 fibres make 10 + 12 + 2,
        // three pages.
        const int PH = 21 * L;
        const Surface surface = Draw(doc, PH, true, &result);

        QVERIFY(result.Completed);
        QCOMPARE(result.Pages, 3);
        QCOMPARE(surface.Page, 2); // the last page is ended by the print job
        // A page is announced as it begins, but the first one is not.
        QCOMPARE(surface.PageStatuses, (QList<int>{2, 3}));
        QCOMPARE(FibresOnPage(surface, 0), QByteArrayList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(FibresOnPage(surface, 1),
                 QByteArrayList({"11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"}));
        QCOMPARE(FibresOnPage(surface, 2), QByteArrayList({"23", "24"}));
        // Connector 3 holds fibres 9 to 12 and is cut after 10; connector 6 holds 21 to 24 and is
        // cut after 22. Each part repeats the label and spans just the rows on its own page.
        QCOMPARE(ConnectorSpans(surface, 0), (Spans{{"1", 4}, {"2", 4}, {"3", 2}}));
        QCOMPARE(ConnectorSpans(surface, 1), (Spans{{"3", 2}, {"4", 4}, {"5", 4}, {"6", 2}}));
        QCOMPARE(ConnectorSpans(surface, 2), (Spans{{"6", 2}}));

        // (720 - 368) / 2 = 176, the left edge of a table with a connector column and no budget
        // column.
        const int TL = (PageWidth - 46 * W) / 2;
        for (int page = 0; page < 3; ++page) {
            // Headings repeat; later pages start them at 3L.
            QCOMPARE(surface.Find("Loss A => B", page).size(), 1);
            QCOMPARE(surface.Find("1310nm", page).size(), 1);
            if (page > 0)
                QCOMPARE(surface.Find("Fiber", page).first().Rect.top(), 3 * L);
            // The footer: file name at TL, page label centred, 2T above the page end.
            QList<Surface::TextAt> footer;
            for (const Surface::TextAt &t : surface.TextsAt) {
                // Footer texts are found by their height, 273 - 20 = 253, which leaves out the
                // title, also drawn at a point.
                if (t.Page == page && t.At.y() == PH - 2 * Surface::T)
                    footer.append(t);
            }
            QCOMPARE(footer.size(), 2);
            QCOMPARE(footer[0].Value, QByteArray("File:REPORT.LLR"));
            QCOMPARE(footer[0].At.x(), TL);
            // The total is already right on page 1, so the pass has to work out the number of
            // pages before it draws the first label.
            QCOMPARE(footer[1].Value, QByteArray::number(page + 1) + "/3");
            QCOMPARE(footer[1].At.x(), (PageWidth - 3 * W) / 2);
        }
        // The title and header table are on the first page only.
        QCOMPARE(surface.Find("Operator").size(), 1);
        // Printed separators are 5 units high.
        const int separatorTop = surface.Find("-10.00dBm", 1).first().Rect.bottom() + 1;
        // QRect::bottom() is the last unit inside the cell, hence the + 1 above to reach the
        // separator's top.
        QCOMPARE(surface.Find("11", 1).first().Rect.top(), separatorTop + 5);
    }

    // The third heading row is drawn only when it begins with "dBr". Otherwise the whole row is
    // dropped, and the separator moves up under the wavelengths.
    void headingRows_data()
    {
        QTest::addColumn<QByteArray>("third");
        QTest::addColumn<bool>("printing");
        QTest::newRow("dBr row on screen") << QByteArray("dBr\t-10.00dBm\t-10.50dBm") << false;
        QTest::newRow("no dBr row on screen") << QByteArray("Ref\t-10.00dBm\t-10.50dBm") << false;
        QTest::newRow("no dBr row on paper") << QByteArray("Ref\t-10.00dBm\t-10.50dBm") << true;
    }
    void headingRows()
    {
        QFETCH(QByteArray, third);
        QFETCH(bool, printing);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, third, FibreRows(30));
        doc.HeaderItems = Items({}, {}, "1", "0.0", "0", "102");
        const Surface surface = Draw(doc, 20 * L, printing);
        const bool dbr = third.startsWith("dBr");
        // Separators are 5 units high on paper and 2 on the screen.
        const int separator = printing ? 5 : 2;

        // Neither label is ever shown: even a "dBr" row that is drawn leaves its first word out.
        QVERIFY(surface.Find("dBr").isEmpty() && surface.Find("Ref").isEmpty());
        QCOMPARE(surface.Find("-10.00dBm").isEmpty(), !dbr);
        const int lastHeadingBottom = TopOf(surface, dbr ? "-10.00dBm" : "1310nm") + L;
        QCOMPARE(TopOf(surface, "1"), lastHeadingBottom + separator);
        if (printing) {
            QVERIFY(surface.Page > 0);
            // The last page is not ended by the pass, so surface.Page is the number of that page
            // and belongs to the loop.
            for (int page = 1; page <= surface.Page; ++page) {
                const int top = surface.Find("1310nm", page).first().Rect.top();
                // Later pages have to leave the same gap under the headings as the first one.
                QCOMPARE(surface.Find(FibresOnPage(surface, page).first(), page).first().Rect.top(),
                         top + L + separator);
            }
        }
    }

    // A loss of -99 or lower reads "LOW". In a bidirectional row cells 1 and 2 are one direction,
    // 3 and 4 the other, 5 and 6 the averages, so a "LOW" carries over to the average of its own
    // wavelength: from 1 to 5, and from 4 to 6.
    void lossRules_data()
    {
        QTest::addColumn<QByteArray>("precision");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QByteArrayList>("shown");
        QTest::newRow("-99 is LOW, -98.9 is not")
            << QByteArray("102") << QByteArray("1\t-99\t-98.9") << QByteArrayList{"1", "LOW", "-98.9"};
        QTest::newRow("LOW carried from cell 1 to cell 5")
            << QByteArray("102") << QByteArray("1\t-99.00\t-0.50\t-0.40\t-0.60\t-0.70\t-0.55")
            << QByteArrayList{"1", "LOW", "-0.50", "-0.40", "-0.60", "LOW", "-0.55"};
        QTest::newRow("LOW carried from cell 4 to cell 6")
            << QByteArray("102") << QByteArray("1\t-0.50\t-0.50\t-0.40\t-120.5\t-0.70\t-0.55")
            << QByteArrayList{"1", "-0.50", "-0.50", "-0.40", "LOW", "-0.70", "LOW"};
        // Precision 102 shows the cell's text untouched, while 101 rounds to one decimal and puts
        // a space before a positive number, in place of the sign.
        QTest::newRow("0.01 dB shows the text")
            << QByteArray("102") << QByteArray("1\t-1.26\t0.47") << QByteArrayList{"1", "-1.26", "0.47"};
        QTest::newRow("0.1 dB rounds")
            << QByteArray("101") << QByteArray("1\t-1.26\t0.47") << QByteArrayList{"1", "-1.3", " 0.5"};
        // As a binary double 0.35 is slightly less than 0.35 and would print as 0.3, so the
        // expected 0.4 calls for decimal rounding.
        QTest::newRow("0.1 dB rounds halves away from zero")
            << QByteArray("101") << QByteArray("1\t0.35\t-0.25") << QByteArrayList{"1", " 0.4", "-0.3"};
        QTest::newRow("0.1 dB keeps empty cells empty and LOW")
            << QByteArray("101") << QByteArray("1\t\t-99.5") << QByteArrayList{"1", "", "LOW"};
    }
    void lossRules()
    {
        QFETCH(QByteArray, precision);
        QFETCH(QByteArray, row);
        QFETCH(QByteArrayList, shown);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        // More than two tabs means more than two values after the fibre number, which in these
        // tables is a bidirectional row.
        const bool bidir = row.count('\t') > 2;
        doc.ReportLines = Lines(bidir ? BidirCaption : UniCaption, bidir ? BidirWavelengths : UniWavelengths,
                                "dBr\t-10.00dBm\t-10.50dBm", {row});
        doc.HeaderItems = Items({}, {}, "1", "0.0", "0", precision);
        const Surface surface = Draw(doc);
        QCOMPARE(surface.RowCells("1"), shown);
        QCOMPARE(doc.Precision, precision.toInt());
    }

    // The sign of a loss does not matter: 2.01 and -2.01 are both over 2.0, while -2.00 is exactly
    // at it and passes. The heading drops trailing zeros, so "2.0" reads "2 dB".
    void budgetColumn_data()
    {
        QTest::addColumn<QByteArray>("budget");
        QTest::addColumn<QByteArrayList>("rows");
        QTest::addColumn<QByteArray>("heading");
        QTest::addColumn<QByteArrayList>("checks");
        QTest::newRow("at the budget passes, over it is checked")
            << QByteArray("2.0")
            << QByteArrayList{"1\t-1.50\t-2.00", "2\t-2.01\t-1.00", "3\t-1.00\t2.01"} << QByteArray("2 dB")
            << QByteArrayList{"", "Check!", "Check!"};
        QTest::newRow("a decimal comma is a decimal point")
            << QByteArray("2,5") << QByteArrayList{"1\t-2.40\t-2.00", "2\t-2.60\t-1.00"} << QByteArray("2.5 dB")
            << QByteArrayList{"", "Check!"};
        // The text still stands in the heading, but there is nothing to compare with, so a loss of
        // 5.00 goes unmarked.
        QTest::newRow("a budget that is not a number checks nothing")
            << QByteArray("abc") << QByteArrayList{"1\t-5.00\t-5.00"} << QByteArray("abc dB") << QByteArrayList{""};
        // Fibre 1 loses 5.00 one way, but its average of 2.75 is within 3.0, so it passes. Fibre 2
        // has an average of 50.00, drawn as "LOW" yet compared by its number, and is checked.
        QTest::newRow("bidirectional rows check the averages, LOW cells with their values")
            << QByteArray("3.0")
            << QByteArrayList{"1\t-5.00\t-5.00\t-0.50\t-0.50\t-2.75\t-2.75",
                              "2\t-99.00\t-1.00\t-1.00\t-1.00\t-50.00\t-1.00"}
            << QByteArray("3 dB") << QByteArrayList{"", "Check!"};
        // Fibre 2 is within 2.0 at 1310nm but at 1.01 is over the 1.0 for 1550nm; fibre 3 is over
        // only at 1310nm. One wavelength over its budget is enough.
        QTest::newRow("each wavelength against its own budget")
            << QByteArray("2.0/1.0") << QByteArrayList{"1\t-2.00\t-1.00", "2\t-1.50\t-1.01", "3\t-2.01\t-0.50"}
            << QByteArray("2/1 dB") << QByteArrayList{"", "Check!", "Check!"};
        QTest::newRow("a budget over 29 characters is cut")
            << QByteArray(40, '9') << QByteArrayList{"1\t-5.00\t-5.00"} << QByteArray(29, '9') + " dB"
            << QByteArrayList{""};
    }
    void budgetColumn()
    {
        QFETCH(QByteArray, budget);
        QFETCH(QByteArrayList, rows);
        QFETCH(QByteArray, heading);
        QFETCH(QByteArrayList, checks);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        const bool bidir = rows.first().count('\t') > 2;
        doc.ReportLines = Lines(bidir ? BidirCaption : UniCaption, bidir ? BidirWavelengths : UniWavelengths,
                                "dBr\t-10.00dBm\t-10.50dBm", rows);
        doc.HeaderItems = Items({}, {}, "1", budget, "1", "102");
        const Surface surface = Draw(doc);
        QCOMPARE(surface.Find(heading).size(), 1);
        // The budget's value stands in the wavelength row, under the "Loss Budget" caption.
        QCOMPARE(surface.Find(heading).first().Rect.top(), TopOf(surface, "1310nm"));
        QCOMPARE(surface.Find("Loss Budget").size(), 1);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QByteArrayList cells = surface.RowCells(QByteArray::number(i + 1));
            // The budget column is the last one, so the mark is the row's last cell, present but
            // empty for a fibre that passes.
            QCOMPARE(cells.last(), checks[i]);
            QCOMPARE(surface.Find(cells.last()).last().Rect.width(), 15 * W);
        }
    }

    // The summary block is kept whole: under the table when it fits above
    // the footer, else on a page of its own under the repeated heading rows,
    // counted in every page label. Reports without the setting draw none.
    void summaryBlock_data()
    {
        QTest::addColumn<int>("fibres");
        QTest::addColumn<bool>("printing");
        QTest::addColumn<QByteArray>("summary"); // the Summary item; empty: none
        QTest::addColumn<int>("blockPage");      // -1: no block
        QTest::addColumn<QByteArrayList>("labels");
        // Page 500 high: 29 rows fill the first page, 20 leave room for the block.
        QTest::newRow("fits on the last page") << 20 << true << QByteArray("1") << 0 << QByteArrayList{"1/1"};
        // The first page has no room left under 29 rows, so the block moves on and the total
        // becomes 2, already on the label of page 1.
        QTest::newRow("a page of its own") << 29 << true << QByteArray("1") << 1 << QByteArrayList{"1/2", "2/2"};
        // 29 fibres go on the first page and 11 on the second, under which the block fits.
        QTest::newRow("after a page break, fits") << 40 << true << QByteArray("1") << 1 << QByteArrayList{"1/2", "2/2"};
        // The screen has no pages, so the block follows the table and no label is drawn.
        QTest::newRow("on the screen, under the table") << 29 << false << QByteArray("1") << 0 << QByteArrayList{};
        QTest::newRow("setting off") << 29 << true << QByteArray("0") << -1 << QByteArrayList{"1/1"};
        QTest::newRow("old report without the item") << 29 << true << QByteArray() << -1 << QByteArrayList{"1/1"};
    }
    void summaryBlock()
    {
        QFETCH(int, fibres);
        QFETCH(bool, printing);
        QFETCH(QByteArray, summary);
        QFETCH(int, blockPage);
        QFETCH(QByteArrayList, labels);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        QByteArrayList rows = FibreRows(fibres);
        // The other fibres read 0.50 and 0.60, exactly at their budgets of 0.5 and 0.6, and pass.
        // Fibre 2 is therefore the single failure the result line has to count, whatever the
        // number of rows.
        rows[1] = "2\t-0.50\t-99.00"; // LOW: over budget
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "Ref\t-7.25dBm\t-7.90dBm", rows);
        doc.HeaderItems = Items({}, {}, "1", "0.5/0.6", "1", "102");
        // Items adds no Summary item, so leaving it out here gives the report of older form.
        if (!summary.isEmpty())
            doc.HeaderItems.append({"Summary", summary});
        const Surface surface = Draw(doc, 500, printing);

        QByteArrayList drawnLabels;
        // The title is empty and the file name has no slash, so a slash picks out the page labels.
        for (const Surface::TextAt &t : surface.TextsAt)
            if (t.Value.contains('/'))
                drawnLabels << t.Value;
        QCOMPARE(drawnLabels, labels);
        const QList<Surface::Text> caption = surface.Find("Summary");
        if (blockPage < 0) {
            QVERIFY(caption.isEmpty());
            return;
        }
        QCOMPARE(caption.size(), 1);
        QCOMPARE(caption.first().Page, blockPage);
        QCOMPARE(surface.RowCells("2", 0).last(), QByteArray("Check!")); // LOW counts as over
        const QByteArray result = "Result: FAIL - 1 of " + QByteArray::number(fibres) + " fibers over budget (1 LOW)";
        QCOMPARE(surface.Find(result).size(), 1);
        QCOMPARE(surface.Find(result).first().Page, blockPage);
        // At 1310nm all fibres read 0.50, so the expected text also fixes how a tie is settled:
        // the first fibre is named.
        QCOMPARE(surface.Find("0.50 dB (fiber 1)").first().Page, blockPage);
        // Below the last table row of its page, and above the footer.
        int tableBottom = 0;
        // Cells 10W wide and centred belong to the table's first column; the lowest of them marks
        // the end of the table on that page.
        for (const Surface::Text &t : surface.Texts)
            if (t.Page == blockPage && t.Rect.width() == 10 * W && t.Alignment == Surface::Align::Centre)
                tableBottom = std::max(tableBottom, t.Rect.bottom());
        QVERIFY(caption.first().Rect.top() > tableBottom);
        if (printing)
            QVERIFY(surface.Find(result).first().Rect.bottom() < 500 - 2 * Surface::T);
        // A page of its own repeats the heading rows above the block.
        QCOMPARE(surface.Find("1310nm", blockPage).isEmpty(), false);
    }

    // The window's index keeps the summary between repaints (it takes a pass
    // over every row) and works it out again for a new budget or new rows.
    void summaryKeptByTheWindowFollowsItsReport()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        QByteArrayList rows = FibreRows(20);
        rows[1] = "2\t-0.50\t-99.00"; // LOW: over budget
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "Ref\t-7.25dBm\t-7.90dBm", rows);
        // Replaces the whole list, so Summary has to be added again after Items.
        auto setBudget = [&](const QByteArray &budget) {
            doc.HeaderItems = Items({}, {}, "1", budget, "1", "102");
            doc.HeaderItems.append(HeaderItem{"Summary", "1"});
        };
        ReportRowIndex index;
        ReportPass pass;
        pass.Rows = &index;
        // Draws with the shared index each time and returns the result line, or an empty array
        // when no block was drawn, which would fail the comparisons below.
        auto resultDrawn = [&] {
            Surface surface({PageWidth, 5000});
            DrawReport(doc, surface, pass);
            for (const Surface::Text &t : surface.Texts)
                if (t.Value.startsWith("Result:"))
                    return t.Value;
            return QByteArray();
        };

        setBudget("0.5/0.6");
        QCOMPARE(resultDrawn(), QByteArray("Result: FAIL - 1 of 20 fibers over budget (1 LOW)"));
        // Index 4 is fibre 2, after three heading rows and fibre 1. At 0.50 and 0.40 it is within
        // 0.5/0.6, so no failure remains.
        doc.ReportLines.replace(4, "2\t-0.50\t-0.40"); // an edit, as the window hears of it
        index.Invalidate();
        QCOMPARE(resultDrawn(), QByteArray("Result: PASS"));
        // A single budget holds for both wavelengths, and 0.50 is over 0.1 in all 20 rows. The
        // index is not invalidated here, so the new budget alone has to bring a new summary; with
        // no "LOW" left, the bracket goes too.
        setBudget("0.1");
        QCOMPARE(resultDrawn(), QByteArray("Result: FAIL - 20 of 20 fibers over budget"));
        doc.ReportLines.removeLast();
        QCOMPARE(resultDrawn(), QByteArray("Result: FAIL - 19 of 19 fibers over budget"));
        ReportRowIndex fresh;
        // After the edits the kept index has to give the same table width as one built from
        // nothing.
        QCOMPARE(ScreenReportWidth(doc, W, index), ScreenReportWidth(doc, W, fresh));
    }

    // Each loss group's caption spans its own value columns, and "Loss
    // Budget" stands over the budget column, for one wavelength as for two.
    void captionsOverTheirColumns_data()
    {
        // The captions are the same in all the bidirectional rows, so a group's width cannot come
        // from its tabs; it has to follow from the wavelengths in the second heading row.
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArray>("heading");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QList<int>>("spans");
        QTest::newRow("one direction, one wavelength") << UniCaption << QByteArray("Wavelength\t1310nm")
                                                       << QByteArray("1\t0.50") << QList<int>{1};
        QTest::newRow("one direction, two wavelengths") << UniCaption << UniWavelengths << QByteArray("1\t0.50\t0.30")
                                                        << QList<int>{2};
        QTest::newRow("both ways, one wavelength") << BidirCaption << QByteArray("Wavelength\t1310nm\t1310nm\t1310nm")
                                                   << QByteArray("1\t0.50\t0.70\t0.60") << QList<int>{1, 1, 1};
        QTest::newRow("both ways, two wavelengths") << BidirCaption << BidirWavelengths
                                                    << QByteArray("1\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35")
                                                    << QList<int>{2, 2, 2};
        // Only 1550nm is measured both ways, so it alone has an average, (0.30 + 0.50) / 2 = 0.40,
        // and the groups have 2, 1 and 1 columns.
        QTest::newRow("A two wavelengths, B the second")
            << BidirCaption << QByteArray("Wavelength\t1310nm\t1550nm\t1550nm\t1550nm")
            << QByteArray("1\t0.90\t0.30\t0.50\t0.40") << QList<int>{2, 1, 1};
        QTest::newRow("A one wavelength, B two")
            << BidirCaption << QByteArray("Wavelength\t1310nm\t1310nm\t1550nm\t1310nm")
            << QByteArray("1\t0.30\t0.50\t0.90\t0.40") << QList<int>{1, 2, 1};
    }
    void captionsOverTheirColumns()
    {
        QFETCH(QByteArray, caption);
        QFETCH(QByteArray, heading);
        QFETCH(QByteArray, row);
        QFETCH(QList<int>, spans);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(caption, heading, "Ref\t-7.25dBm", {row});
        doc.HeaderItems = Items({}, {}, "1", "1.0", "1", "102");
        const Surface surface = Draw(doc);
        const QList<Surface::Text> fibre = surface.Find("1");
        QVERIFY(!fibre.isEmpty());
        // A group of one column is drawn 24W wide, so its caption fits.
        const QList<Surface::Text> cells = [&] {
            // RowCells would give the texts alone; the rectangles are needed here, so the fibre's
            // row is gathered again and sorted from left to right.
            QList<Surface::Text> inRow;
            for (const Surface::Text &t : surface.Texts)
                if (t.Rect.top() == fibre.first().Rect.top())
                    inRow << t;
            std::sort(inRow.begin(), inRow.end(), [](const auto &a, const auto &b) { return a.Rect.left() < b.Rect.left(); });
            return inRow;
        }();
        // The first cell is dropped, as it stands over the fibre numbers.
        const QByteArrayList names = ShownCells(caption).mid(1);
        // Column 0 is the fibre number, so values start at 1; `k` counts the groups and moves on
        // only when a caption has been checked.
        int column = 1;
        qsizetype k = 0;
        for (const QByteArray &name : names) {
            if (name.isEmpty())
                continue;
            const QList<Surface::Text> drawn = surface.Find(name);
            QCOMPARE(drawn.size(), 1);
            QCOMPARE(drawn.first().Rect.left(), cells[column].Rect.left());
            // A lone column is 24W wide and a pair 2 * 12W, so in both cases the group's caption
            // has 192 units.
            QCOMPARE(drawn.first().Rect.width(), (spans[k] == 1 ? 24 : 12) * W * spans[k]);
            for (int c = column; c < column + spans[k]; ++c)
                QCOMPARE(cells[c].Rect.width(), (spans[k] == 1 ? 24 : 12) * W);
            column += spans[k++];
        }
        QCOMPARE(k, spans.size());
        // All value columns have been covered: a row with two tabs ends at column 3, which is the
        // budget cell checked next.
        QCOMPARE(column, int(row.count('\t')) + 1);
        QCOMPARE(surface.Find("Loss Budget").first().Rect.left(), cells[column].Rect.left());
    }

    void longCellsAreCut()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm",
                                {"1\t" + QByteArray(40, 'x') + "\t-0.5"});
        doc.HeaderItems = Items({}, {}, "1", "0.0", "0", "102");
        const Surface surface = Draw(doc);
        // A cell shows at most 31 characters; the cells beside it are not affected.
        QCOMPARE(surface.RowCells("1"), (QByteArrayList{"1", QByteArray(31, 'x'), "-0.5"}));
    }

    void tinyPagesStillPrintEveryRow()
    {
        // A page of 5 rows under a header: no room at all by the formulas;
        // every page still takes one fibre row and the pass ends.
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", FibreRows(5));
        doc.HeaderItems = Items({{"Operator", "Kim"}}, "Link", "2", "0.0", "0", "102");
        ReportPassResult result;
        // 65 units are used up by title, header and headings. Each page still has to take one
        // fibre, or the pass would add pages without ever getting further; five fibres therefore
        // make five pages.
        const Surface surface = Draw(doc, 5 * L, true, &result);
        QVERIFY(result.Completed);
        QCOMPARE(result.Pages, 5);
        for (int page = 0; page < 5; ++page)
            QCOMPARE(FibresOnPage(surface, page), QByteArrayList{QByteArray::number(page + 1)});
        QCOMPARE(surface.TextsAt.last().Value, QByteArray("5/5"));
    }

    // Rows that do not begin with a fibre number (a report edited by hand)
    // are printed like the others and counted in the page labels.
    void rowsWithoutFibreNumbersCountInThePages()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        // Only two of the five rows begin with a digit, so counting pages by fibre number would
        // come out too low.
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm",
                                {"x1\t0.3", "x2\t0.4", "3\t0.5", "spare\t", "5\t0.2"});
        doc.HeaderItems = Items({}, "Link", "1", "0.0", "0", "102");
        ReportPassResult result;
        const Surface surface = Draw(doc, 9 * L, true, &result);
        QVERIFY(result.Completed);
        // The last label compares the total worked out beforehand with the pages really printed;
        // the two differ if either count skips a row.
        QCOMPARE(surface.TextsAt.last().Value, QByteArray::number(result.Pages) + '/' + QByteArray::number(result.Pages));
        // Found exactly once, so the row is neither dropped nor repeated at a page break.
        QCOMPARE(surface.Find("spare").size(), 1);
        QCOMPARE(surface.Find("5").size(), 1);
    }

    // A row shows its first 64 cells, and the table is as wide as its
    // widest row, wherever that row is.
    void wideRowsShowTheirFirstCells()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        QByteArray wide = "1";
        // The row has 100 cells: the fibre number and the values 1 to 99.
        for (int cell = 1; cell < 100; ++cell)
            wide += "\t" + QByteArray::number(cell);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", {wide, "2\t0.5"});
        doc.HeaderItems = Items({}, {}, "1", "0.0", "0", "102");
        // The value in cell 1 is also "1", but only the fibre's cell is 10W wide, so RowCells
        // starts from the right one.
        const QByteArrayList cells = Draw(doc).RowCells("1");
        QCOMPARE(cells.size(), MaxRowCells);
        // 64 cells are the fibre number and 63 values, so the last one shown is "63".
        QCOMPARE(cells.last(), QByteArray("63"));
        ReportRowIndex index;
        // 2W on top of the cells, 10W for the fibre and 63 columns of 12W make 768W = 6144. The
        // short second row has no say in it.
        QCOMPARE(ScreenReportWidth(doc, W, index), 2 * W + 10 * W + 63 * 12 * W);
    }

    void failedPageEndStopsThePass()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", FibreRows(24));
        doc.HeaderItems = Items({{"Operator", "Kim"}}, "Link 7", "4", "0.0", "0", "102");
        Surface surface({PageWidth, 21 * L});
        // Set before the pass, which is why the helper Draw is not used; the end of the first page
        // then returns false.
        surface.FailEndPage = 0;
        const ReportPassResult result = DrawReport(doc, surface, {true, "REPORT.LLR"});
        QVERIFY(!result.Completed);
        // The page whose end failed is still counted, and the font has to come back although the
        // pass stopped early.
        QCOMPARE(result.Pages, 1);
        QCOMPARE(surface.Restores, 1);
        // Nothing is drawn after the failed page end.
        QVERIFY(std::none_of(surface.Texts.begin(), surface.Texts.end(), [](const auto &t) { return t.Page > 0; }));
        // The same report as in printedPagesSplitConnectors, so the first page was full with its
        // 10 fibres before the failure.
        QCOMPARE(FibresOnPage(surface, 0).size(), 10);
    }

    void displaySettingsFromHiddenItems_data()
    {
        QTest::addColumn<QList<HeaderItem>>("items");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("fibersPerConnector");
        QTest::addColumn<int>("budgetFlag");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<int>("visibleRows");
        // A connector size is read from its leading digits, so "3 fibres" gives 3.
        QTest::newRow("values taken")
            << QList<HeaderItem>{{"Title", "North"}, {"Precision", "102"}, {"Connector", "3 fibres"},
                                 {"LossBudgetFlag", "0"}, {"LossBudget", "4.5"}}
            << 102 << 3 << 0 << QByteArray("North") << 0;
        // 103 is not one of the two precisions, and "abc" and "yes" give no number, so the
        // document's own settings stay.
        QTest::newRow("unknown values keep the settings")
            << QList<HeaderItem>{{"Precision", "103"}, {"Connector", "abc"}, {"LossBudgetFlag", "yes"}}
            << 101 << 2 << 1 << QByteArray("old") << 0;
        // In another case the names are ordinary header items: they change no setting and are
        // shown, which makes two visible rows.
        QTest::newRow("names are compared exactly")
            << QList<HeaderItem>{{"title", "North"}, {"PRECISION", "102"}} << 101 << 2 << 1 << QByteArray("old") << 2;
    }
    void displaySettingsFromHiddenItems()
    {
        QFETCH(QList<HeaderItem>, items);
        QFETCH(int, precision);
        QFETCH(int, fibersPerConnector);
        QFETCH(int, budgetFlag);
        QFETCH(QByteArray, title);
        QFETCH(int, visibleRows);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        // Set beforehand to values that differ from those in the first data row, so a setting that
        // was taken can be told from one left alone.
        doc.Precision = 101;
        doc.FibersPerConnector = 2;
        doc.LossBudgetFlag = 1;
        doc.Title = "old";
        // Six fibres, more than either connector size used here, so the size is not cut to the
        // number of rows.
        doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", FibreRows(6));
        doc.HeaderItems = items;
        const Surface surface = Draw(doc);
        QCOMPARE(doc.Precision, precision);
        QCOMPARE(doc.FibersPerConnector, fibersPerConnector);
        QCOMPARE(doc.LossBudgetFlag, budgetFlag);
        QCOMPARE(doc.Title, title);
        const int HL = (PageWidth - 80 * W) / 2;
        // Name cells start at 40 + 8 = 48. The table starts at 116 or 176 in these cases, so no
        // other cell is counted by mistake.
        const auto nameCells = std::count_if(surface.Texts.begin(), surface.Texts.end(),
                                             [&](const auto &t) { return t.Rect.left() == HL + W; });
        QCOMPARE(int(nameCells), visibleRows);
    }
};

// No GUI application is needed, as the recording surface only stores rectangles and text.
QTEST_GUILESS_MAIN(TestDrawReport)
#include "tst_drawreport.moc"
