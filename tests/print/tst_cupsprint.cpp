// Printing on a real print queue: a private CUPS scheduler whose default
// printer is a cups-pdf queue. Skipped where it cannot run (not root, CUPS
// not installed); the PDF-writer tests cover the rest everywhere.
#include "PrintFixture.h"
#include "PrivateCups.h"
#include "view/PrintQueue.h"

#include <QPrinterInfo>

using namespace PrintFixture;

class TestCupsPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Available = Cups.Start(Why);
    }

    void defaultPrinterIsTheQueue()
    {
        if (!Available)
            QSKIP(qPrintable(Why));
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("PDF"));
        QVERIFY(PrintQueue::PortName(QStringLiteral("PDF")).startsWith(QStringLiteral("cups-pdf:/")));
    }

    void commandLinePrintOnTheDefaultPrinter()
    {
        if (!Available)
            QSKIP(qPrintable(Why));
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(ThreePages));
        const QStringList before = Cups.Outputs();
        QVERIFY(run.App.InitInstance({QStringLiteral("-p"), report}));
        QVERIFY(run.Until([&] { return !run.Frame().isVisible(); }));
        QCOMPARE(run.Ask->PrintDialogs, 0); // unattended: no dialog
        QCOMPARE(run.WindowCount(), 0);

        const QString pdf = Cups.WaitForOutput(before);
        QVERIFY2(!pdf.isEmpty(), "cups-pdf wrote no file");
        const QStringList footers = Footers(pdf);
        QCOMPARE(footers.size(), PageCount(pdf));
        QVERIFY(footers.size() >= 3);
        QVERIFY(footers.first().startsWith(QStringLiteral("R.LLR 1/")));
        QVERIFY(PageText(pdf, 1).contains(QStringLiteral("LOW")));
        QVERIFY(PageText(pdf, 1).contains(QStringLiteral("Check!")));
    }

    void interactivePrintAndCancel()
    {
        if (!Available)
            QSKIP(qPrintable(Why));
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(ThreePages));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintToQueue = true;

        // A cancelled job never reaches the queue.
        {
            StatusWatch watch(&run.Frame());
            watch.CancelAt = QStringLiteral("Page 2");
            QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));
            QCOMPARE(watch.Pages, (QStringList{"Page 1", "Page 2"}));
        }
        QVERIFY(run.Frame().isEnabled());

        const QStringList before = Cups.Outputs();
        StatusWatch watch(&run.Frame());
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));
        QCOMPARE(run.Ask->PrintDialogs, 2);
        QCOMPARE(watch.Document, QStringLiteral("R.LLR"));
        const QString pdf = Cups.WaitForOutput(before);
        QVERIFY2(!pdf.isEmpty(), "cups-pdf wrote no file");
        QCOMPARE(Cups.Outputs().size(), before.size() + 1); // the cancelled job left nothing
        QCOMPARE(Footers(pdf).size(), PageCount(pdf));
        QVERIFY(Footers(pdf).last().endsWith(QStringLiteral("/") + QString::number(PageCount(pdf))));
    }

    // The preview shows the pages the queue then receives, whether printed
    // from the preview's own Print button or with Print afterwards; the job
    // ends with one sentence naming the printer.
    void previewShowsThePrintedPages_data()
    {
        QTest::addColumn<int>("fibres");
        QTest::addColumn<bool>("fromPreview");
        QTest::newRow("one page, then Print") << 4 << false;
        QTest::newRow("200 fibres, Print in the preview") << 200 << true;
    }

    void previewShowsThePrintedPages()
    {
        if (!Available)
            QSKIP(qPrintable(Why));
        QFETCH(int, fibres);
        QFETCH(bool, fromPreview);
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("LINK01.LLR"), Report(fibres));
        QVERIFY(run.App.InitInstance({report}));
        run.Ask->PrintToQueue = true;
        QVERIFY(run.Frame().Commands().State(ID_FILE_PRINT_PREVIEW).Enabled);

        const QStringList before = Cups.Outputs();
        PreviewWatch preview(fromPreview);
        QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT_PREVIEW));
        QCOMPARE(preview.Title, QStringLiteral("Print Preview - LINK01.LLR"));
        QVERIFY(preview.Pages >= 1);
        QCOMPARE(preview.Pages == 1, fibres == 4);
        if (!fromPreview) {
            // Closed without printing: nothing asked, nothing queued.
            QCOMPARE(run.Ask->PrintDialogs, 0);
            QVERIFY(run.Frame().statusBar()->currentMessage().isEmpty());
            QVERIFY(run.Frame().SendCommand(ID_FILE_PRINT));
        }
        QCOMPARE(run.Ask->PrintDialogs, 1); // the print dialog, as Print asks it
        const QString pdf = Cups.WaitForOutput(before);
        QVERIFY2(!pdf.isEmpty(), "cups-pdf wrote no file");
        QCOMPARE(Cups.Outputs().size(), before.size() + 1);
        QCOMPARE(PageCount(pdf), preview.Pages);
        QCOMPARE(Footers(pdf).last(), QStringLiteral("LINK01.LLR %1/%1").arg(preview.Pages));
        const QString said = QStringLiteral("LINK01.LLR printed on PDF, %1").arg(preview.Pages == 1 ? QStringLiteral("1 page")
                                                                                   : QStringLiteral("%1 pages").arg(preview.Pages));
        QCOMPARE(run.Frame().statusBar()->currentMessage(), said);
        QCOMPARE(run.Frame().Feedback().Announcements().LastMessage(), said);
        QVERIFY(run.Frame().isEnabled());
    }

    // With a printer to choose, Qt's print dialog still proposes the given
    // file for a print to a file.
    void printDialogProposesTheGivenFile()
    {
        if (!Available)
            QSKIP(qPrintable(Why));
        QTemporaryDir folder;
        const QString proposed = folder.filePath(QStringLiteral("LINK01.pdf"));
        QCOMPARE(FileShownInPrintDialog(proposed), QDir::toNativeSeparators(proposed));
    }

    void cleanupTestCase()
    {
        Cups.Stop();
    }

private:
    PrivateCups Cups;
    bool Available = false;
    QString Why;
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
