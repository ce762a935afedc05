// The report window: a real QPainter pass, the scroll extent, the paint
// handler's Printing flag, and the two editors run through their commands.
#include "ViewFixtures.h"
#include "res/CommandIds.h"
#include "view/CQelwinView.h"
#include "view/PainterSurface.h"
#include "view/PdfExport.h"

#include "DocumentCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace ViewFixtures;

namespace {

void Sample(CQelwinDoc &doc)
{
    doc.ReportLines = Lines(BidirCaption, BidirWavelengths, "dBr\t-10.00dBm\t-10.50dBm\t-10.10dBm\t-10.40dBm",
                            {"1\t-0.35\t-0.47\t-0.30\t-0.41\t-0.33\t-0.44", "2\t-99.00\t-0.52\t-0.31\t-0.45\t-50.00\t-0.49",
                             "3\t-0.36\t-2.61\t-0.32\t-2.47\t-0.34\t-2.54", "4\t-0.33\t-0.46\t-0.29\t-0.42\t-0.31\t-0.44"});
    doc.HeaderItems = Items({{"Operator", "Kim"}, {"Customer", "Acme"}}, "Link 7", "2", "2.0", "1", "101");
}

// Answers the next modal dialog with `answer` once it is open.
void WhenDialogOpens(const std::function<void(QDialog &)> &answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(*dialog);
    });
}

template <typename T>
T *Control(QDialog &dialog, int id)
{
    return dialog.findChild<T *>(QStringLiteral("control%1").arg(id));
}

} // namespace

class TestReportView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void painterPassOntoAnImage()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        ReportPassResult result;
        {
            QPainter painter(&image);
            const QFont before = painter.font();
            PainterSurface surface(painter, image.size());
            result = DrawReport(doc, surface, {});
            QCOMPARE(painter.font(), before);
            // The row height comes from the real bold font on this device.
            const QFont bold = PainterSurface::MakeFont({"Verdana", ReportFontHeight(image.logicalDpiY()), 700}, &image);
            QCOMPARE(result.LineHeight, RowHeight(QFontMetrics(bold, &image).height()));
            QVERIFY(QFontMetrics(bold, &image).height() <= ReportFontHeight(image.logicalDpiY()));
        }
        QVERIFY(result.Completed);
        QCOMPARE(doc.Title, QByteArray("Link 7"));
        // Ink where the table is, none far below the last row.
        int dark = 0;
        int darkBelow = 0;
        // L above the title, 2L for it, 2 header rows and one free, 3 heading
        // rows, the separator and 4 fibre rows.
        const int tableEnd = (1 + 2 + 2 + 1 + 3 + 4) * result.LineHeight + 2 + 1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    ++(y < tableEnd ? dark : darkBelow);
            }
        }
        QVERIFY(dark > 1000);
        QCOMPARE(darkBelow, 0);
    }

    void scrollExtent()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        CQelwinView view(doc);
        view.resize(400, 150);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const int L = view.LineHeight();
        QVERIFY(L > 0);
        // First show and resize: rows + visible header lines + 7.
        QCOMPARE(view.ScrollExtent().height(), (7 + 2 + 7) * L);
        QCOMPARE(view.verticalScrollBar()->singleStep(), L);
        QCOMPARE(view.verticalScrollBar()->maximum(), (7 + 2 + 7) * L - view.viewport()->height());
        QCOMPARE(view.horizontalScrollBar()->maximum(), view.ScrollExtent().width() - view.viewport()->width());
        // A build, an open or an edit sizes it as the build does: + 10.
        doc.HeaderItems.prepend({"Route", "North duct"});
        doc.UpdateAllViews();
        QCOMPARE(view.ScrollExtent().height(), (7 + 3 + 10) * L);
        view.resize(420, 160);
        QCOMPARE(view.ScrollExtent().height(), (7 + 3 + 7) * L);
    }

    // However narrow the window, the report starts inside it and scrolls to
    // its last column: nothing is drawn across the window's left edge at
    // the start of the range, nor across its right edge at the end.
    void narrowWindowScrollsToEveryColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("bidirectional");
        QTest::newRow("narrower than both tables") << 380 << true;
        QTest::newRow("narrower than the loss table") << 640 << true;
        QTest::newRow("wider than the report") << 1000 << true;
        QTest::newRow("a narrow report in a narrow window") << 380 << false;
    }
    void narrowWindowScrollsToEveryColumn()
    {
        QFETCH(int, width);
        QFETCH(bool, bidirectional);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        if (!bidirectional) {
            doc.ReportLines = Lines(UniCaption, UniWavelengths, "dBr\t-10.00dBm\t-10.50dBm", FibreRows(3));
            doc.HeaderItems = Items({{"Operator", "Kim"}}, "Link 7", "1", "2.0", "0", "102");
        }
        CQelwinView view(doc);
        view.resize(width, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A report narrower than the least extent keeps it.
#ifdef Q_OS_UNIX
        if (!bidirectional)
            QCOMPARE(view.ScrollExtent().width(), int(CQelwinView::ExtentWidth));
#else
        // Wine's font may draw this report wider than the least extent: the
        // width of its ink in a wide window (where it is centred) says which
        // the extent must be.
        if (!bidirectional) {
            view.resize(2 * CQelwinView::ExtentWidth, 300);
            const QImage wide = view.viewport()->grab().toImage();
            int left = wide.width(), right = 0;
            for (int y = 0; y < wide.height(); ++y) {
                for (int x = 0; x < wide.width(); ++x) {
                    if (qGray(wide.pixel(x, y)) < 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            const int ink = right - left + 1;
            const int extent = view.ScrollExtent().width();
            QVERIFY2(ink < CQelwinView::ExtentWidth ? extent == CQelwinView::ExtentWidth : extent > ink,
                     qPrintable(QStringLiteral("extent %1, ink %2 wide").arg(extent).arg(ink)));
            view.resize(width, 300);
        }
#endif

        auto inkInColumn = [](const QImage &shot, int x) {
            for (int y = 0; y < shot.height(); ++y) {
                if (qGray(shot.pixel(x, y)) < 128)
                    return true;
            }
            return false;
        };
        QScrollBar *bar = view.horizontalScrollBar();
        bar->setValue(0);
        const QImage first = view.viewport()->grab().toImage();
        bar->setValue(bar->maximum());
        const QImage last = view.viewport()->grab().toImage();
        QVERIFY(!inkInColumn(first, 0));
        QVERIFY(!inkInColumn(last, last.width() - 1));
        // And the report is there: the fibre column's heading is in view at
        // the start.
        bool ink = false;
        for (int x = 1; x < first.width() && !ink; ++x)
            ink = inkInColumn(first, x);
        QVERIFY(ink);
    }

    // Every cell of the report shows its whole text on the screen, at the
    // usual resolution and at 120 dpi: the cell widths in W are made for
    // the real font's texts ("Wavelength" in the fibre column).
    void cellsShowTheirTexts_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("120 dpi") << 120;
    }
    void cellsShowTheirTexts()
    {
        QFETCH(int, dpi);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        QImage image(1200, 800, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QCOMPARE(image.logicalDpiY(), dpi);

        // The painter surface, with each cell's text measured in the font it
        // is drawn in.
        class MeasuringSurface : public PainterSurface
        {
        public:
            using PainterSurface::PainterSurface;
            QPainter *Painter = nullptr;
            QStringList Cut;
            void DrawText(const QRect &rect, const QByteArray &text, Align align) override
            {
                const QFontMetrics metrics(Painter->font(), Painter->device());
                if (metrics.horizontalAdvance(QString::fromLatin1(text)) > rect.width() || metrics.height() > rect.height())
                    Cut << QStringLiteral("\"%1\" in %2 x %3").arg(QString::fromLatin1(text)).arg(rect.width()).arg(rect.height());
                PainterSurface::DrawText(rect, text, align);
            }
        };
        QPainter painter(&image);
        MeasuringSurface surface(painter, image.size());
        surface.Painter = &painter;
        DrawReport(doc, surface, {});
        QVERIFY2(surface.Cut.isEmpty(), qPrintable(surface.Cut.join(QLatin1Char('\n'))));
    }

    // On paper the cells hold their texts at every printer resolution: each
    // word lies inside its cell as poppler reads the PDF ("Wavelength" used
    // to run past the fibre column's border at 300 dpi).
    void printedCellsHoldTheirTexts_data()
    {
        QTest::addColumn<int>("dpi");
        for (const int dpi : {300, 360, 600, 1200})
            QTest::newRow(qPrintable(QStringLiteral("%1 dpi").arg(dpi))) << dpi;
    }
    void printedCellsHoldTheirTexts()
    {
        QFETCH(int, dpi);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cells.pdf"));

        class CellSurface : public PainterSurface
        {
        public:
            using PainterSurface::PainterSurface;
            QList<QPair<QRect, QString>> Cells;
            void DrawText(const QRect &rect, const QByteArray &text, Align align) override
            {
                Cells.append({rect, QString::fromLatin1(text)});
                PainterSurface::DrawText(rect, text, align);
            }
        };
        QList<QPair<QRect, QString>> cells;
        {
            QPdfWriter writer(pdf);
            writer.setResolution(dpi);
            writer.setPageLayout(PdfExport::PageLayout());
            QPainter painter(&writer);
            CellSurface surface(painter, writer.pageLayout().paintRectPixels(dpi).size(), &writer);
            QVERIFY(DrawReport(doc, surface, {true, "cells"}).Completed);
            cells = surface.Cells;
        }
#ifndef Q_OS_UNIX
        QSKIP("The checks below run poppler: a Linux tool that a Windows program cannot start.");
#endif
        const QList<DocumentCheck::Word> words = DocumentCheck::PdfWords(pdf);
        QVERIFY(!words.isEmpty());
        // Device units from the page's printable corner to points.
        const QPointF corner = PdfExport::PageLayout().paintRect(QPageLayout::Point).topLeft();
        const qreal scale = 72.0 / dpi;
        QStringList outside;
        int checked = 0;
        for (const auto &[rect, text] : std::as_const(cells)) {
            if (text.isEmpty() || text.contains(QLatin1Char(' ')))
                continue;
            const QRectF cell(corner + QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale);
            const auto word = std::find_if(words.begin(), words.end(), [&](const DocumentCheck::Word &w) {
                return w.Text == text && cell.contains(QPointF(w.Box.center().x(), cell.center().y()))
                    && w.Box.top() < cell.bottom() && w.Box.bottom() > cell.top();
            });
            if (word == words.end())
                continue; // split or joined by the extraction: nothing to compare
            ++checked;
            if (word->Box.left() < cell.left() - 0.2 || word->Box.right() > cell.right() + 0.2)
                outside << QStringLiteral("\"%1\" %2..%3 in %4..%5").arg(text).arg(word->Box.left()).arg(word->Box.right())
                               .arg(cell.left()).arg(cell.right());
        }
        QVERIFY(checked > 20);
        QVERIFY(std::any_of(cells.begin(), cells.end(), [](const auto &c) { return c.second == QStringLiteral("Wavelength"); }));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
    }

    void paintClearsPrintingForItsPass()
    {
        // A window far too short for the printed page: a printer pass would
        // stop after its first page, the screen pass draws every row.
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        for (int n = 5; n <= 40; ++n)
            doc.ReportLines.append({QByteArray::number(n) + "\t-0.35\t-0.47\t-0.30\t-0.41\t-0.33\t-0.44"});
        CQelwinView view(doc);
        view.resize(760, 300);
        view.Printing = true;
        const QImage shot = view.viewport()->grab().toImage();
        QVERIFY(view.Printing);

        const int L = view.LineHeight();
        const int PH = view.viewport()->height();
        const int R1 = std::max(1, (PH - 9 * L) / L - 3); // rows a printed first page would hold
        const int top = (8 + R1 + 2) * L + 2;           // the row after the next one
        QVERIFY2(top + L <= PH, "the window must show the row checked");
        bool ink = false;
        for (int y = top + 2; y < top + L - 2 && !ink; ++y) {
            for (int x = 0; x < shot.width() && !ink; ++x)
                ink = qGray(shot.pixel(x, y)) < 128;
        }
        QVERIFY(ink);
    }

    void repaintOfAPartDrawsWhatTheWholeWindowShows()
    {
        // A scrolled window over 300 fibres in pairs: the window, and each
        // band of it repainted on its own (down to one pixel row), look as
        // a pass drawing the whole report shows them.
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        for (int n = 5; n <= 300; ++n)
            doc.ReportLines.append({QByteArray::number(n) + "\t-0.35\t-0.47\t-99.00\t-0.41\t-0.33\t-2.44"});
        CQelwinView view(doc);
        view.resize(760, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget &window = *view.viewport();
        for (const int scroll : {0, 37 * view.LineHeight() + 5, view.verticalScrollBar()->maximum()}) {
            view.verticalScrollBar()->setValue(scroll);
            QImage whole(window.size(), QImage::Format_RGB32);
            whole.fill(window.palette().color(QPalette::Base));
            {
                QPainter painter(&whole);
                painter.translate(0, -scroll);
                PainterSurface surface(painter, window.size());
                DrawReport(doc, surface, {});
            }
            QImage shown(window.size(), QImage::Format_RGB32);
            window.render(&shown);
            QCOMPARE(shown, whole);
            for (const QRect &band : {QRect(0, 0, 760, 90), QRect(0, 91, 760, 1), QRect(100, 150, 300, 37),
                                      QRect(0, window.height() - 20, 760, 20)}) {
                const QRect inside = band.intersected(window.rect());
                QImage part(inside.size(), QImage::Format_RGB32);
                part.fill(Qt::red);
                window.render(&part, QPoint(), QRegion(inside));
                QCOMPARE(part, whole.copy(inside));
            }
        }
    }

    void commands()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        CQelwinView view(doc);
        CommandState state;
        QVERIFY(view.OnUpdateCommand(ID_EDIT_HEADER, state) && state.Enabled);
        QVERIFY(view.OnUpdateCommand(ID_REPORT_TABLE, state) && state.Enabled);
        QVERIFY(!view.OnUpdateCommand(ID_FILE_SAVE, state));
        QVERIFY(!view.OnCommand(ID_FILE_SAVE));
    }

    void editHeaderThroughTheCommand_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void editHeaderThroughTheCommand()
    {
        QFETCH(bool, ok);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        const HeaderItemList before = doc.HeaderItems;
        CQelwinView view(doc);
        view.show();
        QSignalSpy changed(&doc, &CQelwinDoc::contentChanged);
        WhenDialogOpens([ok](QDialog &dialog) {
            QTest::keyClicks(Control<QLineEdit>(dialog, 1019), QStringLiteral("Route"));
            QTest::keyClicks(Control<QLineEdit>(dialog, 1020), QStringLiteral("North duct"));
            Control<QLineEdit>(dialog, 1075)->setText(QStringLiteral("Link 8"));
            Control<QPushButton>(dialog, ok ? 1 : 2)->click();
        });
        QVERIFY(view.OnCommand(ID_EDIT_HEADER));
        if (!ok) {
            QCOMPARE(doc.HeaderItems, before);
            QVERIFY(!doc.IsModified());
            QCOMPARE(changed.size(), 0);
            return;
        }
        QVERIFY(doc.IsModified());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(doc.HeaderItems[2], (HeaderItem{"Route", "North duct"}));
        QCOMPARE(doc.HeaderItems[3], (HeaderItem{"Title", "Link 8"}));
        // The next pass shows the new title.
        view.viewport()->grab();
        QCOMPARE(doc.Title, QByteArray("Link 8"));
    }

    void editTableThroughTheCommand()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        doc.HeaderItems.removeIf([](const HeaderItem &item) { return item.Name == "LossBudget"; });
        CQelwinView view(doc);
        view.show();
        WhenDialogOpens([](QDialog &dialog) {
            Control<QRadioButton>(dialog, 1077)->click();
            Control<QRadioButton>(dialog, 1080)->click();
            Control<QLineEdit>(dialog, 1051)->setText(QStringLiteral("3.0"));
            Control<QPushButton>(dialog, 1)->click();
        });
        QVERIFY(view.OnCommand(ID_REPORT_TABLE));
        QVERIFY(doc.IsModified());
        auto value = [&](const QByteArray &name) {
            for (const HeaderItem &item : doc.HeaderItems) {
                if (item.Name == name)
                    return item.Value;
            }
            return QByteArray("(none)");
        };
        QCOMPARE(value("Precision"), QByteArray("102"));
        QCOMPARE(value("LossBudgetFlag"), QByteArray("0"));
        // A setting whose item the report lacks is not created.
        QCOMPARE(value("LossBudget"), QByteArray("(none)"));
        view.viewport()->grab();
        QCOMPARE(doc.Precision, 102);
        QCOMPARE(doc.LossBudgetFlag, 0);
    }

    // Calculate... from Edit Table starts from the report: its singlemode
    // wavelengths and fibre type, and writes the budget the report checks.
    void calculatorFromEditTable()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        doc.HeaderItems.prepend({"Fiber type", "OS2"});
        CQelwinView view(doc);
        view.show();
        QStringList offered;
        WhenDialogOpens([&](QDialog &table) {
            QTimer::singleShot(0, [&] {
                auto *calculator = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(calculator && calculator != &table);
                auto *type = calculator->findChild<QComboBox *>(QStringLiteral("fibreType"));
                for (int i = 0; i < type->count(); ++i)
                    offered << type->itemText(i);
                offered << QStringLiteral("now: ") + type->currentText();
                calculator->findChild<QLineEdit *>(QStringLiteral("length"))->setText(QStringLiteral("1000"));
                calculator->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                QTimer::singleShot(0, [&] { Control<QPushButton>(table, 1)->click(); });
            });
            Control<QPushButton>(table, 1090)->click();
        });
        QVERIFY(view.OnCommand(ID_REPORT_TABLE));
        QCOMPARE(offered, (QStringList{"Singlemode OS1a", "Singlemode OS2", "Typed values", "now: Singlemode OS2"}));
        view.viewport()->grab();
        QCOMPARE(doc.LossBudget, QByteArray("0.4/0.4"));
        QCOMPARE(doc.LossBudgetFlag, 1);
    }

    void okWithoutChangesStillMarksModified()
    {
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        Sample(doc);
        const HeaderItemList before = doc.HeaderItems;
        CQelwinView view(doc);
        WhenDialogOpens([](QDialog &dialog) { Control<QPushButton>(dialog, 1)->click(); });
        view.OnCommand(ID_REPORT_TABLE);
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.HeaderItems, before);
    }
};

QTEST_MAIN(TestReportView)
#include "tst_reportview.moc"
