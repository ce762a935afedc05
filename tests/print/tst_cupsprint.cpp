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
