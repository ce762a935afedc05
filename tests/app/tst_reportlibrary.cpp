// File > Report Library... through the real windows: the command and its
// folder, sorting and filtering the table, opening a report by double
// click and Enter, Cancel, and the selected rows printed as one batch job,
// exported to PDF files, and the table exported as the job summary.
#include "../print/PrintFixture.h"
#include "LibraryFiles.h"
#include "app/ReportLibraryWindow.h"
#include "res/CommandIds.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QThreadPool>
#include <QToolBar>

using namespace PrintFixture;

namespace {

struct LibraryRun
{
    AppWorld World;
    PrintApp Run;
    QDir Folder;
    ReportLibraryWindow *Window = nullptr;

    // The application on a folder of five reports, its library window open
    // through the command and the scan finished.
    LibraryRun() : Folder(World.Scratch.path())
    {
        LibraryFiles::Write(Folder, QStringLiteral("B-PASS.LLR"), {"Riser", "Acme", 12, 0, true, "Monday, March 4, 2024"});
        LibraryFiles::Write(Folder, QStringLiteral("A-FAIL.LLR"), {"Trunk", "Bolt", 12, 1, true, "Friday, January 06, 2023"});
        LibraryFiles::Write(Folder, QStringLiteral("C-FAIL.LLR"), {"Patch", "Acme", 8, 4, true, "Tuesday, May 7, 2024"});
        LibraryFiles::Write(Folder, QStringLiteral("D-NONE.LLR"), {"Spare", "Core", 6, 0, false, "Monday, March 4, 2024"});
        QVERIFY(Folder.mkpath(QStringLiteral("east")));
        LibraryFiles::Write(QDir(Folder.filePath(QStringLiteral("east"))), QStringLiteral("E-PASS.llr"),
                            {"East", "Acme", 24, 0, true, "Monday, April 1, 2024"});
        QVERIFY(Run.App.InitInstance({QStringLiteral("-dde")}));
        Run.Ask->Folders << Folder.path();
        QVERIFY(Run.Frame().SendCommand(ID_REPORT_LIBRARY));
        Window = Run.App.ReportLibrary();
        QVERIFY(Window);
        QTRY_VERIFY_WITH_TIMEOUT(!Window->Scan().IsRunning(), 20000);
    }

    QTableView &Table() { return *Window->Table(); }
    int At(LibraryColumn column) { return Window->Model().ColumnOf(column); }
    // A column of the table as shown, top to bottom.
    QStringList Column(LibraryColumn column)
    {
        QStringList texts;
        QAbstractItemModel *model = Table().model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, At(column)).data().toString();
        return texts;
    }
    void ClickHeading(LibraryColumn column)
    {
        QHeaderView *header = Table().horizontalHeader();
        const int x = header->sectionViewportPosition(At(column)) + header->sectionSize(At(column)) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    void SelectRows(const QList<int> &rows)
    {
        Table().clearSelection();
        for (int row : rows)
            Table().selectionModel()->select(Table().model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

class TestReportLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No print queue here: the batch job asks for a printer, which the
        // script answers with a PDF file.
        qputenv("CUPS_SERVER", QByteArray(QDir::tempPath().toLocal8Bit() + "/tarnwell-no-such-cups.sock"));
    }

    void commandMenusAndFolder()
    {
        AppWorld world;
        PrintApp run;
        QVERIFY(run.App.InitInstance({QStringLiteral("-dde")}));
        // The first time: the report files' folder of the first run.
        QCOMPARE(run.App.LibraryFolder(), QDir(world.Home.path()).filePath(QStringLiteral("Documents/My Tarnwell Files/Tarnwell Report Files")));
        // In both menus' File menu and on both toolbar sets.
        QAction *action = run.Frame().Commands().Action(ID_REPORT_LIBRARY);
        QCOMPARE(action->text(), QStringLiteral("Report Li&brary..."));
        for (const ToolbarSet *set : {&Toolbars::StartSet, &Toolbars::ReportSet}) {
            run.Frame().LoadToolbarSet(*set);
            QVERIFY(run.Frame().ToolBar()->actions().contains(action));
            QVERIFY(!action->icon().isNull());
        }
        for (const auto &menu : {Menus::NoReportMenu(), Menus::ReportMenu()}) {
            const auto &file = menu.front().Items;
            QVERIFY(std::any_of(file.begin(), file.end(), [](const MenuEntry &entry) { return entry.Id == ID_REPORT_LIBRARY; }));
        }
        // A cancelled folder prompt opens nothing.
        QVERIFY(run.Frame().SendCommand(ID_REPORT_LIBRARY));
        QVERIFY(!run.App.ReportLibrary());
        QCOMPARE(run.Ask->Asked.last(), QStringLiteral("Report Library"));
        // A chosen one is listed and remembered for the next time.
        run.Ask->Folders << world.Scratch.path();
        QVERIFY(run.Frame().SendCommand(ID_REPORT_LIBRARY));
        QVERIFY(run.App.ReportLibrary() && run.App.ReportLibrary()->isVisible());
        QCOMPARE(run.App.LibraryFolder(), world.Scratch.path());
        QCOMPARE(world.Stored(QStringLiteral("Settings/LibraryDir")).toString(), world.Scratch.path());
    }

    void sortAndFilter()
    {
        LibraryRun lib;
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(lib.Column(LibraryColumn::File), (QStringList{"A-FAIL.LLR", "B-PASS.LLR", "C-FAIL.LLR", "D-NONE.LLR", "east/E-PASS.llr"}));
        QCOMPARE(lib.Column(LibraryColumn::Result), (QStringList{"FAIL 1/12", "PASS", "FAIL 4/8", "no budget", "PASS"}));
        QCOMPARE(lib.Window->findChild<QLabel *>(QStringLiteral("count"))->text(), QStringLiteral("5 reports"));
        QVERIFY(lib.Window->StatusLine()->text().contains(QStringLiteral("5 links, 62 fibers: 2 pass, 2 fail (5 fibers)")));

        // A click on a heading sorts by it, a second click the other way.
        lib.ClickHeading(LibraryColumn::Result);
        QCOMPARE(lib.Column(LibraryColumn::File).first(), QStringLiteral("C-FAIL.LLR")); // most fibres over first
        QCOMPARE(lib.Column(LibraryColumn::Result), (QStringList{"FAIL 4/8", "FAIL 1/12", "PASS", "PASS", "no budget"}));
        lib.ClickHeading(LibraryColumn::Created);
        QCOMPARE(lib.Column(LibraryColumn::File).first(), QStringLiteral("A-FAIL.LLR")); // 2023 before 2024, by date not text
        QCOMPARE(lib.Column(LibraryColumn::File).last(), QStringLiteral("C-FAIL.LLR"));
        lib.ClickHeading(LibraryColumn::Created);
        QCOMPARE(lib.Column(LibraryColumn::File).first(), QStringLiteral("C-FAIL.LLR"));
        lib.ClickHeading(LibraryColumn::Fibres);
        QCOMPARE(lib.Column(LibraryColumn::Fibres), (QStringList{"6", "8", "12", "12", "24"}));

        // The filter matches any column, whatever the case.
        QTest::keyClicks(lib.Window->FilterEdit(), QStringLiteral("acme"));
        QCOMPARE(lib.Column(LibraryColumn::Customer), (QStringList{"Acme", "Acme", "Acme"}));
        QCOMPARE(lib.Window->findChild<QLabel *>(QStringLiteral("count"))->text(), QStringLiteral("3 of 5 reports"));
        lib.Window->FilterEdit()->clear();
        QTest::keyClicks(lib.Window->FilterEdit(), QStringLiteral("fail"));
        QCOMPARE(lib.Column(LibraryColumn::File), (QStringList{"C-FAIL.LLR", "A-FAIL.LLR"})); // file names and results
        lib.Window->FilterEdit()->clear();
        QTest::keyClicks(lib.Window->FilterEdit(), QStringLiteral("east/"));
        QCOMPARE(lib.Column(LibraryColumn::Title), QStringList{"East"});

        // Columns resize.
        QCOMPARE(lib.Table().horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    }

    void doubleClickAndEnterOpenReports()
    {
        LibraryRun lib;
        if (QTest::currentTestFailed())
            return;
        lib.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(lib.Window));
        const QModelIndex second = lib.Table().model()->index(1, lib.At(LibraryColumn::Title));
        const QPoint at = lib.Table().visualRect(second).center();
        QTest::mouseClick(lib.Table().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lib.Table().viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(lib.Run.WindowCount(), 1);
        QCOMPARE(ShownTitle(*lib.Run.Active()), QStringLiteral("B-PASS.LLR"));

        lib.Window->activateWindow();
        lib.Table().setFocus();
        lib.Table().setCurrentIndex(lib.Table().model()->index(3, 0));
        QTest::keyClick(&lib.Table(), Qt::Key_Return);
        QTRY_COMPARE(lib.Run.WindowCount(), 2);
        QCOMPARE(ShownTitle(*lib.Run.Active()), QStringLiteral("D-NONE.LLR"));
        QCOMPARE(lib.Run.App.OpenReportCount, 2);
    }

    void selectedRowsPrintAndExport()
    {
        LibraryRun lib;
        if (QTest::currentTestFailed())
            return;
        lib.ClickHeading(LibraryColumn::Result); // C-FAIL, A-FAIL, B-PASS, E-PASS, D-NONE
        lib.SelectRows({0, 2});
        QCOMPARE(lib.Window->SelectedFiles(), (QStringList{lib.Folder.filePath(QStringLiteral("C-FAIL.LLR")),
                                                          lib.Folder.filePath(QStringLiteral("B-PASS.LLR"))}));

        // One print job, in the table's order, through the batch print.
        const QString job = lib.World.Scratch.filePath(QStringLiteral("job.pdf"));
        lib.Run.Ask->PrintTo = job;
        lib.Window->PrintSelected();
        QVERIFY(lib.Run.Until([&] { return lib.Run.WindowCount() == 0 && !lib.Run.App.UnattendedPrint; }));
        QCOMPARE(lib.Run.Ask->PrintDialogs, 1);
        QCOMPARE(Footers(job), (QStringList{"C-FAIL.LLR 1/1", lib.Folder.filePath(QStringLiteral("B-PASS.LLR")) + " 1/1"}));

        // Each to its own PDF in a chosen folder.
        QTemporaryDir out;
        lib.Run.Ask->Folders << out.path();
        lib.Window->ExportSelected();
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"B-PASS.pdf", "C-FAIL.pdf"}));
        QVERIFY(PageText(QDir(out.path()).filePath(QStringLiteral("C-FAIL.pdf")), 1).contains(QStringLiteral("Patch")));
        QVERIFY(lib.Window->StatusLine()->text().startsWith(QStringLiteral("2 PDF files written")));

        // Again into the same folder: one question names the files there.
        const QString old = QDir(out.path()).filePath(QStringLiteral("B-PASS.pdf"));
        TestFiles::Write(QDir(out.path()), QStringLiteral("B-PASS.pdf"), "the user's own file");
        QFile::remove(QDir(out.path()).filePath(QStringLiteral("C-FAIL.pdf")));
        const qsizetype asked = lib.Run.Ask->Asked.size();
        lib.Run.Ask->Folders << out.path() << out.path() << out.path();
        lib.Run.Ask->Answers << QMessageBox::Cancel << QMessageBox::No << QMessageBox::Yes;
        lib.Window->ExportSelected(); // Cancel: nothing written
        QCOMPARE(lib.Run.Ask->Asked.size(), asked + 2);
        QVERIFY2(lib.Run.Ask->Asked.last().contains(QStringLiteral("This PDF file is in")), qPrintable(lib.Run.Ask->Asked.last()));
        QVERIFY(lib.Run.Ask->Asked.last().contains(QStringLiteral("\nB-PASS.pdf\n")));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"B-PASS.pdf"});
        QCOMPARE(lib.Window->StatusLine()->text(), QStringLiteral("Export PDFs cancelled: nothing written"));
        lib.Window->ExportSelected(); // No: the user's file stays, the other is written
        QCOMPARE(TestFiles::ReadAll(old), QByteArray("the user's own file"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"B-PASS.pdf", "C-FAIL.pdf"}));
        QVERIFY2(lib.Window->StatusLine()->text().startsWith(QStringLiteral("1 PDF file written to "))
                     && lib.Window->StatusLine()->text().endsWith(QStringLiteral(", 1 kept")),
                 qPrintable(lib.Window->StatusLine()->text()));
        lib.Window->ExportSelected(); // Yes: replaced
        QVERIFY(TestFiles::ReadAll(old).startsWith("%PDF"));
        QVERIFY(lib.Window->StatusLine()->text().startsWith(QStringLiteral("2 PDF files written")));

        // The summary of the table as shown: filtered and sorted.
        QTest::keyClicks(lib.Window->FilterEdit(), QStringLiteral("acme"));
        const QString csv = lib.World.Scratch.filePath(QStringLiteral("summary.csv"));
        lib.Run.Ask->Files << csv;
        lib.Window->ExportSummary();
        QCOMPARE(lib.Run.Ask->Filters.last(), QStringLiteral("PDF Files (*.pdf);;CSV Files (*.csv)"));
        QCOMPARE(lib.Run.Ask->Proposed.last(), lib.Folder.filePath(lib.Folder.dirName() + QStringLiteral(" summary.pdf")));
        const QByteArrayList lines = TestFiles::ReadAll(csv).split('\n');
        QVERIFY(lines[1].startsWith("C-FAIL.LLR,Patch,"));
        QVERIFY(lines[2].startsWith("B-PASS.LLR,"));
        QVERIFY(lines[3].startsWith("east/E-PASS.llr,"));
        QCOMPARE(lines.size(), 1 + 3 + 1); // the headings, the rows shown, the last line end: no totals
        const QString pdf = lib.World.Scratch.filePath(QStringLiteral("summary.pdf"));
        lib.Run.Ask->Files << pdf;
        lib.Window->ExportSummary();
        const QString text = PageText(pdf, 1);
        QVERIFY(text.contains(QStringLiteral("Job Summary")));
        QVERIFY(text.indexOf(QStringLiteral("C-FAIL.LLR")) < text.indexOf(QStringLiteral("B-PASS.LLR")));
        QVERIFY(!text.contains(QStringLiteral("A-FAIL.LLR")));
    }

    // Once the folder is read, a column narrower than its values widens to
    // them, up to a limit: a longer value stays elided, whole in its tooltip.
    void columnsWidenToTheirValues()
    {
        AppWorld world;
        PrintApp run;
        const QDir dir(world.Scratch.path());
        const QByteArray longTitle = "Trunk 7, north duct, " + QByteArray(200, 'x');
        LibraryFiles::Write(dir, QStringLiteral("A-TRUNK.LLR"), {"North duct, trunk 7 to cabinet 12", "Acme", 2000, 465});
        LibraryFiles::Write(dir, QStringLiteral("B-LONG.LLR"), {longTitle});
        QVERIFY(run.App.InitInstance({QStringLiteral("-dde")}));
        ReportLibraryWindow *window = run.App.ShowReportLibrary(dir.path());
        QTableView &table = *window->Table();
        const LibraryModel &model = window->Model();
        auto cell = [&](int row, LibraryColumn column) { return table.model()->index(row, model.ColumnOf(column)); };
        QTRY_COMPARE(model.rowCount(), 2);
        QCOMPARE(cell(0, LibraryColumn::Result).data().toString(), QStringLiteral("FAIL 465/2000"));
        // The verdict is in view as the window opens: File, Result, Worst
        // Margin first, in the model too, so a screen reader reads them first.
        QHeaderView &header = *table.horizontalHeader();
        for (int shown = 0; shown < LibraryColumnCount; ++shown)
            QCOMPARE(header.logicalIndex(shown), shown);
        QCOMPARE(table.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("File"));
        QCOMPARE(table.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Result"));
        QCOMPARE(table.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Worst Margin"));
        QTRY_VERIFY(header.sectionViewportPosition(2) + header.sectionSize(2) <= table.viewport()->width());

        // Text fits a cell with the style's margin on both sides.
        const int margins = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
        auto fits = [&](const QModelIndex &index) {
            return table.columnWidth(index.column()) >= table.fontMetrics().horizontalAdvance(index.data().toString()) + margins;
        };
        QTRY_VERIFY(fits(cell(0, LibraryColumn::Result)));
        QVERIFY(fits(cell(0, LibraryColumn::Title)));
        QVERIFY(!fits(cell(1, LibraryColumn::Title)));
        QVERIFY(cell(1, LibraryColumn::Title).data(Qt::ToolTipRole).toString().endsWith(QString::fromLatin1(longTitle)));
        QCOMPARE(cell(1, LibraryColumn::File).data(Qt::ToolTipRole).toString(), dir.filePath(QStringLiteral("B-LONG.LLR")));
    }

    void cancelButton()
    {
        AppWorld world;
        PrintApp run;
        const QDir dir(world.Scratch.path());
        const QByteArray report = LibraryFiles::Report({});
        for (int i = 0; i < 3000; ++i)
            TestFiles::Write(dir, QStringLiteral("R%1.LLR").arg(i), report);
        QVERIFY(run.App.InitInstance({QStringLiteral("-dde")}));
        ReportLibraryWindow *window = run.App.ShowReportLibrary(dir.path());
        QVERIFY(window->Progress()->isVisibleTo(window));
        QVERIFY(window->CancelButton()->isVisibleTo(window));
        QTRY_VERIFY(window->Model().rowCount() > 0);
        QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
        QVERIFY(!window->Scan().IsRunning());
        QVERIFY(!window->Progress()->isVisibleTo(window));
        QVERIFY(!window->CancelButton()->isVisibleTo(window));
        const int rows = window->Model().rowCount();
        QVERIFY(rows < 3000);
        QCOMPARE(window->StatusLine()->text(), QStringLiteral("Cancelled: %1 of 3000 report files read.").arg(rows));
        QTest::qWait(200);
        QCOMPARE(window->Model().rowCount(), rows);
    }

    // Cancel and closing the window return at once while a large report is
    // being read: the worker is not waited for on the window's thread. It
    // stops at its next check and ends on its own.
    void cancelDuringALargeRead()
    {
        AppWorld world;
        PrintApp run;
        const QDir dir(world.Scratch.path());
        LibraryFiles::ReportShape large;
        large.Fibres = 3'500'000; // about 50 MB
        const QString path = LibraryFiles::Write(dir, QStringLiteral("LARGE.LLR"), large);
        QVERIFY(QFileInfo(path).size() > 50'000'000);
        QVERIFY(run.App.InitInstance({QStringLiteral("-dde")}));
        for (const bool close : {false, true}) {
            ReportLibraryWindow *window = run.App.ShowReportLibrary(dir.path());
            QSignalSpy listed(&window->Scan(), &LibraryScan::listed);
            QVERIFY(listed.wait(20000));
            QTest::qWait(100); // well into the file
            QVERIFY2(window->Scan().IsRunning(), "the read ended before it could be cancelled");
            QElapsedTimer timer;
            timer.start();
            if (close)
                window->close();
            else
                QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
            const qint64 took = timer.elapsed();
            // Reading the 50 MB report takes seconds; a busy machine can
            // stretch the window's own work well past a tenth of a second.
            QVERIFY2(took < 1000, qPrintable(QStringLiteral("%1 took %2 ms").arg(close ? "Close" : "Cancel").arg(took)));
            if (!close) {
                QVERIFY(!window->Scan().IsRunning());
                QCOMPARE(window->Model().rowCount(), 0);
            }
        }
        QVERIFY2(QThreadPool::globalInstance()->waitForDone(30000), "a cancelled worker did not end");
    }
};

QTEST_MAIN(TestReportLibrary)
#include "tst_reportlibrary.moc"
