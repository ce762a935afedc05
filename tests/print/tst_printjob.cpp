// Print jobs of a report window through Qt's PDF output: pages, footers,
// the status window, Cancel, the job name, the PDF and CSV exports, and
// tarnwell-report --pdf giving the same pages.
#include "PrintFixture.h"
#include "doc/CQelwinDoc.h"
#include "doc/QuietDocumentHost.h"
#include "view/CQelwinView.h"
#include "view/CsvExport.h"
#include "view/PdfExport.h"

#include <QTemporaryDir>

using namespace PrintFixture;

class TestPrintJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No print queue here: the print dialog decides where a job goes.
        qputenv("CUPS_SERVER", QByteArray(QDir::tempPath().toLocal8Bit() + "/tarnwell-no-such-cups.sock"));
    }

    void interactivePrintOfThreePages()
    {
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(ThreePages));
        const QString pdf = world.Scratch.filePath(QStringLiteral("out.pdf"));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintTo = pdf;
        StatusWatch watch(&run.Frame());
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));

        QCOMPARE(run.Ask->PrintDialogs, 1);
        QCOMPARE(PageCount(pdf), 3);
        QCOMPARE(Footers(pdf), (QStringList{"R.LLR 1/3", "R.LLR 2/3", "R.LLR 3/3"}));
        // A print to a file is offered the report's own name beside it; the
        // job ends with one sentence, read out too.
        QCOMPARE(run.Ask->ProposedPrintFiles, QStringList{world.Scratch.filePath(QStringLiteral("R.pdf"))});
        const QString said = QStringLiteral("R.LLR written to %1, 3 pages").arg(QDir::toNativeSeparators(pdf));
        QCOMPARE(run.Frame().statusBar()->currentMessage(), said);
        QCOMPARE(run.Frame().Feedback().Announcements().LastMessage(), said);
        QCOMPARE(watch.Pages, (QStringList{"Page 1", "Page 2", "Page 3"}));
        QCOMPARE(watch.Document, QStringLiteral("R.LLR"));
        QVERIFY(watch.MainDisabled);
        QVERIFY(run.Frame().isEnabled());
        QVERIFY(!PrintStatusDialog::Current());
        QCOMPARE(run.WindowCount(), 1); // an interactive job leaves the report open

        const QString first = PageText(pdf, 1);
        QVERIFY(first.contains(QStringLiteral("LOW")));
        QVERIFY(first.contains(QStringLiteral("Check!")));
        QVERIFY(first.contains(QStringLiteral("Link 7")));
        // Every page repeats the heading rows; a connector cut by a page
        // break shows its number on both sides.
        for (int page = 1; page < 3; ++page) {
            const QString next = PageText(pdf, page + 1);
            QVERIFY(next.contains(QStringLiteral("Wavelength")));
            const QList<int> before = ConnectorNumbers(PageText(pdf, page));
            const QList<int> after = ConnectorNumbers(next);
            QVERIFY(!before.isEmpty() && !after.isEmpty());
            QCOMPARE(after.first(), before.last());
        }
    }

    void printDialogCancelledPrintsNothing()
    {
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(5));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintTo.clear();
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));
        QCOMPARE(run.Ask->PrintDialogs, 1);
        QVERIFY(run.Ask->Asked.isEmpty()); // no message
        QVERIFY(run.Frame().statusBar()->currentMessage().isEmpty());
        QCOMPARE(QDir(world.Scratch.path()).entryList(QDir::Files), QStringList{"R.LLR"});
        QVERIFY(run.Frame().isEnabled());
    }

    // No printer installed: Print, the print preview's Print and Print Setup
    // say so and offer Export PDF; taken, a PDF and no print; cancelled, nothing.
    void noPrinterOffersExportPdf_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("exportPdf");
        QTest::newRow("Print, Export PDF") << int(ID_FILE_PRINT) << true;
        QTest::newRow("Print, cancelled") << int(ID_FILE_PRINT) << false;
        QTest::newRow("Print Setup, Export PDF") << int(ID_FILE_PRINT_SETUP) << true;
        QTest::newRow("Print Setup, cancelled") << int(ID_FILE_PRINT_SETUP) << false;
    }
    void noPrinterOffersExportPdf()
    {
        QFETCH(int, command);
        QFETCH(bool, exportPdf);
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(5));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->NoPrinterAnswer = exportPdf ? Prompts::NoPrinterChoice::ExportPdf : Prompts::NoPrinterChoice::Cancel;
        const QString pdf = world.Scratch.filePath(QStringLiteral("R.pdf"));
        if (exportPdf)
            run.Ask->Files << pdf;
        QVERIFY(run.Frame().SendCommand(command));

        QCOMPARE(run.Ask->NoPrinterOffers, 1);
        QCOMPARE(run.Ask->PrintDialogs, 0);
        QCOMPARE(run.Ask->Asked, exportPdf ? QStringList{"Export PDF"} : QStringList());
        QCOMPARE(QFile::exists(pdf), exportPdf);
        if (exportPdf)
            QCOMPARE(Footers(pdf), QStringList{"R.LLR 1/1"});
        QVERIFY(run.Frame().isEnabled());
        QCOMPARE(run.WindowCount(), 1);
    }

    // The real box: the sentence, and each button's answer.
    void noPrinterBoxAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("choice");
        QTest::newRow("Export PDF") << "Export PDF..." << int(Prompts::NoPrinterChoice::ExportPdf);
        QTest::newRow("Print to File") << "Print to File..." << int(Prompts::NoPrinterChoice::PrintToFile);
        QTest::newRow("Cancel") << "Cancel" << int(Prompts::NoPrinterChoice::Cancel);
    }
    void noPrinterBoxAnswers()
    {
        QFETCH(QString, button);
        QFETCH(int, choice);
        QString text;
        const auto answer = WhenModal<QMessageBox>([&](QMessageBox *box) {
            text = box->text();
            for (QAbstractButton *each : box->buttons()) {
                if (each->text() == button)
                    each->click();
            }
        });
        Prompts prompts;
        QCOMPARE(int(prompts.NoPrinter(nullptr)), choice);
        QCOMPARE(text, QStringLiteral("No printer is installed. Use File > Export PDF to make a PDF of the report."));
    }

    void cancelDuringTheJob()
    {
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(ThreePages));
        const QString pdf = world.Scratch.filePath(QStringLiteral("out.pdf"));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintTo = pdf;
        StatusWatch watch(&run.Frame());
        watch.CancelAt = QStringLiteral("Page 2");
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));

        // No further page, no finished job: nothing is left as if printed.
        QCOMPARE(watch.Pages, (QStringList{"Page 1", "Page 2"}));
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(run.Frame().isEnabled());
        QVERIFY(!PrintStatusDialog::Current());
        QCOMPARE(run.WindowCount(), 1);
        QVERIFY(run.Ask->Asked.isEmpty());
        QVERIFY(run.Frame().statusBar()->currentMessage().isEmpty());
    }

    void longTitleNamesTheJobBy31Characters()
    {
        AppWorld world;
        PrintApp run;
        const QString name = QStringLiteral("A-report-with-a-forty-character-name.LLR");
        QCOMPARE(name.size(), 40);
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), name, Report(5));
        const QString pdf = world.Scratch.filePath(QStringLiteral("out.pdf"));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintTo = pdf;
        StatusWatch watch(&run.Frame());
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));
        QCOMPARE(watch.Document, name);
        QCOMPARE(PdfTitle(pdf), name.left(31));
        QCOMPARE(Footers(pdf), QStringList{name + QStringLiteral(" 1/1")});
        QCOMPARE(run.Frame().statusBar()->currentMessage(),
                 QStringLiteral("%1 written to %2, 1 page").arg(name, QDir::toNativeSeparators(pdf)));
    }

    void unstartableJobIsReported()
    {
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(5));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintTo = world.Scratch.filePath(QStringLiteral("no-such-folder/out.pdf"));
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));
        QCOMPARE(run.Ask->Asked, QStringList{"Could not start print job."});
        QVERIFY(run.Frame().statusBar()->currentMessage().isEmpty()); // the failure speaks for itself
        QVERIFY(run.Frame().isEnabled());
        QCOMPARE(run.WindowCount(), 1);
    }

    // Qt's own print dialog, with no printer on this machine: a print to
    // a file starts from the name it is given, not print.pdf at home.
    void printDialogProposesTheGivenFile()
    {
        QTemporaryDir folder;
        const QString proposed = folder.filePath(QStringLiteral("LINK01.pdf"));
        QCOMPARE(FileShownInPrintDialog(proposed), QDir::toNativeSeparators(proposed));
    }

    // Print in the preview goes on to the print dialog as Print does, with
    // the paper turned as the preview last showed it.
    void previewPrintsWithItsOrientation()
    {
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(5));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintTo.clear(); // the print dialog is cancelled
        PreviewWatch preview(true, true);
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT_PREVIEW));
        QCOMPARE(preview.Pages, 1);
        QCOMPARE(run.Ask->PrintDialogs, 1);
        QCOMPARE(run.Ask->Orientations, QList<QPageLayout::Orientation>{QPageLayout::Landscape});
        QVERIFY(run.Frame().statusBar()->currentMessage().isEmpty());
        QVERIFY(run.Frame().isEnabled());
        QVERIFY(run.Frame().Commands().State(ID_FILE_PRINT).Enabled); // no job left running
    }

    void exportsFromTheFileMenu()
    {
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(ThreePages));
        QVERIFY(run.App.InitInstance({report}));
        QVERIFY(run.Frame().Commands().State(ID_FILE_EXPORT_PDF).Enabled);

        const QString pdf = world.Scratch.filePath(QStringLiteral("R.pdf"));
        run.Ask->Files << pdf;
        QVERIFY(run.Frame().SendCommand(ID_FILE_EXPORT_PDF));
        QCOMPARE(Footers(pdf), (QStringList{"R.LLR 1/3", "R.LLR 2/3", "R.LLR 3/3"}));

        const QString csv = world.Scratch.filePath(QStringLiteral("R.csv"));
        run.Ask->Files << csv;
        QVERIFY(run.Frame().SendCommand(ID_FILE_EXPORT_CSV));
        const QList<QByteArray> all = TestFiles::ReadAll(csv).split('\n');
        // The title and the header lines as the report shows them, a blank row, the table.
        QCOMPARE(all.mid(0, 4), (QList<QByteArray>{"\xEF\xBB\xBF" "Title,Link 7\r", "Operator,Kim\r", "Customer,Acme\r", "\r"}));
        const QList<QByteArray> rows = all.mid(4);
        QCOMPARE(rows.size(), 3 + ThreePages + 1); // three heading rows, the fibres, the last line end
        QCOMPARE(rows[0], QByteArray("Connector,Fiber,Loss A => B,,Loss Budget\r"));
        QCOMPARE(rows[1], QByteArray(",Wavelength,1310nm,1550nm,2 dB\r"));
        QCOMPARE(rows[4], QByteArray("1,2,LOW,-0.60,Check!\r")); // checked by its own value
        QCOMPARE(rows[5], QByteArray("1,3,-2.50,-0.60,Check!\r"));
        QCOMPARE(rows[7], QByteArray("2,5,-0.50,-0.60,\r"));
        QVERIFY(run.Ask->Asked.endsWith(QStringLiteral("Export CSV")));

        // A folder gone since it was chosen is made again; one that cannot
        // be made (a file in its place) is said, naming it, and nothing is written.
        for (const QString &name : {QStringLiteral("gone/R.pdf"), QStringLiteral("gone/R.csv")}) {
            run.Ask->Files << world.Scratch.filePath(name);
            QVERIFY(run.Frame().SendCommand(name.endsWith(QStringLiteral(".pdf")) ? ID_FILE_EXPORT_PDF : ID_FILE_EXPORT_CSV));
            QVERIFY2(QFileInfo(world.Scratch.filePath(name)).size() > 0, qPrintable(name));
        }
        const QString blocker = world.Scratch.filePath(QStringLiteral("none"));
        TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("none"), "not a folder");
        for (const int id : {ID_FILE_EXPORT_PDF, ID_FILE_EXPORT_CSV}) {
            run.Ask->Files << blocker + QStringLiteral("/R.out");
            QVERIFY(run.Frame().SendCommand(id));
            QCOMPARE(run.Ask->Asked.last(), QStringLiteral("Cannot make the folder %1:\n%1 is a file, not a folder.")
                                                .arg(QDir::toNativeSeparators(blocker)));
        }
        QCOMPARE(TestFiles::ReadAll(blocker), QByteArray("not a folder"));
    }

    // A file name is drawn as it is, not in the report's 8-bit character
    // set: the footer of a print and of an export, and the window title.
    void footerKeepsTheNameAsItIs_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("print") << int(ID_FILE_PRINT);
        QTest::newRow("export") << int(ID_FILE_EXPORT_PDF);
    }
    void footerKeepsTheNameAsItIs()
    {
        QFETCH(int, command);
        AppWorld world;
        PrintApp run;
        const QString name = QStringLiteral("\u0141\u00F3d\u017A M\u00FCller.LLR");
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), name, Report(4));
        const QString pdf = world.Scratch.filePath(QStringLiteral("out.pdf"));
        QVERIFY(run.App.InitInstance({report}));
        QVERIFY(run.Active());
        QCOMPARE(run.Active()->windowTitle(), name + QStringLiteral("[*]"));
        QVERIFY(run.Frame().windowTitle().contains(name));

        run.Ask->PrintTo = pdf;
        run.Ask->Files << pdf;
        QVERIFY(run.Frame().SendCommand(command));
        QVERIFY(QFile::exists(pdf));
        const QString text = PageText(pdf, 1);
        QVERIFY2(text.contains(QStringLiteral("File:") + name), qPrintable(text));
        // The report's own 8-bit texts are untouched by the change.
        QVERIFY(text.contains(QStringLiteral("Link 7")));
    }

    void csvKeepsThePrecisionShown()
    {
        QuietDocumentHost host;
        CQelwinDoc doc(host);
        QByteArray bytes = Report(2).replace("Precision\t102", "Precision\t101");
        ReadReportFile(bytes, doc.ReportLines, doc.HeaderItems);
        doc.ReportLines.append({"3\t-0.26\t0.04"});
        const QList<QByteArray> rows = CsvExport::Table(doc).split('\n').mid(4); // under the title and header lines
        QCOMPARE(rows[3], QByteArray("1,1,-0.5,-0.6,\r"));
        QCOMPARE(rows[5], QByteArray("1,3,-0.3,0.0,\r"));
    }

    // The summary block in the PDF: whole, on the last page, after the
    // table; the page labels count every page. Without the setting the
    // pages are those of before.
    void pdfCarriesTheSummary()
    {
        QTemporaryDir scratch;
        for (const bool summary : {true, false}) {
            QuietDocumentHost host;
            CQelwinDoc doc(host);
            ReadReportFile(Report(ThreePages), doc.ReportLines, doc.HeaderItems);
            if (summary)
                doc.HeaderItems.append(HeaderItem{"Summary", "1"});
            const QString pdf = scratch.filePath(summary ? QStringLiteral("on.pdf") : QStringLiteral("off.pdf"));
            QString error;
            QVERIFY2(PdfExport::Write(doc, QStringLiteral("R.LLR"), pdf, error), qPrintable(error));
            const int pages = PageCount(pdf);
            QVERIFY(pages >= 3);
            const QString last = PageText(pdf, pages);
            QCOMPARE(last.contains(QStringLiteral("Result: FAIL - 2 of 120 fibers over budget")), summary);
            if (!summary) {
                QCOMPARE(pages, 3);
                continue;
            }
            QVERIFY(last.indexOf(QStringLiteral("Summary")) < last.indexOf(QStringLiteral("Result:")));
            QVERIFY(last.contains(QStringLiteral("2.50 dB (fiber 3)"))); // the largest loss that is not LOW
            for (int page = 1; page < pages; ++page)
                QVERIFY(!PageText(pdf, page).contains(QStringLiteral("Summary")));
            QCOMPARE(Footers(pdf).last(), QStringLiteral("R.LLR %1/%1").arg(pages));
        }
    }

    void reportToolWritesTheSamePages()
    {
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(ThreePages));
        const QString printed = world.Scratch.filePath(QStringLiteral("printed.pdf"));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintTo = printed;
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));

        const QString exported = world.Scratch.filePath(QStringLiteral("tool.pdf"));
        QProcess tool;
        tool.start(QStringLiteral(TARNWELL_REPORT_TOOL), {QStringLiteral("--report"), report, QStringLiteral("--pdf"), exported});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(PageCount(exported), 3);
        for (int page = 1; page <= 3; ++page)
            QCOMPARE(PageText(exported, page), PageText(printed, page));
    }
};

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
