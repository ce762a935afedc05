// Batch printing: the batch print dialog (layout 109) and the unattended job
// that prints every queued file, and the command line's "p" switch.
#include "PrintFixture.h"
#include "app/BatchPrintDialog.h"
#include "doc/CQelwinDoc.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

using namespace PrintFixture;

namespace {

QStringList Listed(const BatchPrintDialog &dialog)
{
    QStringList names;
    for (int row = 0; row < dialog.Files()->count(); ++row)
        names << dialog.Files()->item(row)->text();
    return names;
}

} // namespace

class TestBatchPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No print queue here: unattended jobs find no default printer and
        // ask after all, which the script answers with a PDF file.
        qputenv("CUPS_SERVER", QByteArray(QDir::tempPath().toLocal8Bit() + "/tarnwell-no-such-cups.sock"));
    }

    void dialogListsThePatternsFiles()
    {
        AppWorld world;
        const QDir dir(world.Scratch.path());
        TestFiles::Write(dir, QStringLiteral("B.LLR"), Report(3));
        TestFiles::Write(dir, QStringLiteral("a.llr"), Report(3));
        TestFiles::Write(dir, QStringLiteral("DATA"), Report(3));
        TestFiles::Write(dir, QStringLiteral("notes.txt"), "x");
        dir.mkdir(QStringLiteral("SUB.LLR"));
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QStringList queue;
        PrintPrompts prompts;
        BatchPrintDialog dialog(queue, prompts);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Chose Files to Print"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("folder"))->text(), QDir::toNativeSeparators(dir.path()));
        QCOMPARE(Listed(dialog), (QStringList{"a.llr", "B.LLR"}));
        dialog.PatternChoice()->setCurrentIndex(1);
        QCOMPARE(dialog.Pattern(), QStringLiteral("*.*"));
        QCOMPARE(Listed(dialog), (QStringList{"a.llr", "B.LLR", "DATA", "notes.txt"}));

        // OK with nothing selected: nothing queued, the dialog stays open.
        dialog.show();
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QVERIFY(queue.isEmpty());

        // A cancelled folder picker keeps the folder; a chosen one is listed.
        dialog.Browse();
        QCOMPARE(dialog.Folder(), dir.path());
        QCOMPARE(Listed(dialog).size(), 4);
        QTemporaryDir other;
        TestFiles::Write(QDir(other.path()), QStringLiteral("C.LLR"), Report(3));
        prompts.Folders << other.path();
        dialog.Browse();
        QCOMPARE(Listed(dialog), QStringList{"C.LLR"});
        QCOMPARE(prompts.Asked, (QStringList{"Choose a folder", "Choose a folder"}));

        // OK queues the selected files' full paths from the top down.
        dialog.Files()->item(0)->setSelected(true);
        dialog.accept();
        QCOMPARE(queue, QStringList{QDir(other.path()).filePath(QStringLiteral("C.LLR"))});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QDir::setCurrent(before);
    }

    void batchOfThreeInOneJob_data()
    {
        QTest::addColumn<QString>("unreadable"); // a file that is gone when its turn comes
        QTest::newRow("three files") << QString();
        QTest::newRow("the second cannot be read") << QStringLiteral("B.LLR");
        QTest::newRow("the last cannot be read") << QStringLiteral("C.LLR");
    }
    void batchOfThreeInOneJob()
    {
        QFETCH(QString, unreadable);
        AppWorld world;
        PrintApp run;
        const QDir dir(world.Scratch.path());
        TestFiles::Write(dir, QStringLiteral("C.LLR"), Report(70, "Third"));
        TestFiles::Write(dir, QStringLiteral("A.LLR"), Report(ThreePages, "First"));
        TestFiles::Write(dir, QStringLiteral("B.LLR"), Report(5, "Second"));
        const QString pdf = world.Scratch.filePath(QStringLiteral("batch.pdf"));
        QVERIFY(run.App.InitInstance({QStringLiteral("-dde")}));
        run.Ask->PrintTo = pdf;
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());

        const auto dialogWatch = WhenModal<BatchPrintDialog>([&](BatchPrintDialog *dialog) {
            dialog->Files()->selectAll();
            dialog->accept();
            if (!unreadable.isEmpty())
                QFile::remove(dir.filePath(unreadable));
        });
        StatusWatch watch(&run.Frame());
        QVERIFY(run.Frame().SendCommand(ID_BATCH_PRINT));
        QCOMPARE(QDir::currentPath(), dir.path()); // restored after the command
        QVERIFY(run.Until([&] { return run.WindowCount() == 0; }));
        QDir::setCurrent(before);

        // One job: each file on new pages with its own numbering; the first
        // named as its window, the others by their full paths.
        QCOMPARE(run.Ask->PrintDialogs, 1);
        QStringList expected{"A.LLR 1/3", "A.LLR 2/3", "A.LLR 3/3"};
        const QString second = dir.filePath(QStringLiteral("B.LLR"));
        const QString third = dir.filePath(QStringLiteral("C.LLR"));
        if (unreadable != QStringLiteral("B.LLR"))
            expected << second + QStringLiteral(" 1/1");
        if (unreadable != QStringLiteral("C.LLR"))
            expected << third + QStringLiteral(" 1/2") << third + QStringLiteral(" 2/2");
        QCOMPARE(Footers(pdf), expected);
        // The status bar counts the reports the job printed, not one name.
        const int reports = unreadable.isEmpty() ? 3 : 2;
        QCOMPARE(run.Frame().statusBar()->currentMessage(),
                 QStringLiteral("%1 reports written to %2, %3 pages")
                     .arg(QString::number(reports), QDir::toNativeSeparators(pdf), QString::number(expected.size())));
        QVERIFY(PageText(pdf, 1).contains(QStringLiteral("First")));
        if (unreadable.isEmpty()) {
            QVERIFY(PageText(pdf, 4).contains(QStringLiteral("Second")));
            QVERIFY(PageText(pdf, 5).contains(QStringLiteral("Third")));
        }
        // An unreadable file is named, and the job goes on.
        QCOMPARE(run.Ask->Asked.size(), unreadable.isEmpty() ? 0 : 1);
        if (!unreadable.isEmpty())
            QVERIFY(run.Ask->Asked.first().contains(unreadable));

        QVERIFY(run.Frame().isEnabled());
        QVERIFY(!PrintStatusDialog::Current());
        QVERIFY(!run.App.UnattendedPrint);
        QVERIFY(run.App.PrintList.isEmpty());
        QCOMPARE(run.App.OpenReportCount, 0);
        QVERIFY(run.Frame().isVisible()); // a batch does not end the application
    }

    void firstFileGoneClearsTheBatch()
    {
        AppWorld world;
        PrintApp run;
        const QDir dir(world.Scratch.path());
        TestFiles::Write(dir, QStringLiteral("A.LLR"), Report(3));
        TestFiles::Write(dir, QStringLiteral("B.LLR"), Report(3));
        QVERIFY(run.App.InitInstance({QStringLiteral("-dde")}));
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const auto dialogWatch = WhenModal<BatchPrintDialog>([&](BatchPrintDialog *dialog) {
            dialog->Files()->selectAll();
            dialog->accept();
            QFile::remove(dir.filePath(QStringLiteral("A.LLR")));
        });
        QVERIFY(run.Frame().SendCommand(ID_BATCH_PRINT));
        QDir::setCurrent(before);
        QCOMPARE(run.Ask->Asked.size(), 1); // the open failure
        QVERIFY(!run.App.UnattendedPrint);
        QVERIFY(run.App.PrintList.isEmpty());

        // The next report opened does not print by itself.
        QVERIFY(run.App.OpenDocumentFile(dir.filePath(QStringLiteral("B.LLR"))));
        QTest::qWait(50);
        QCOMPARE(run.Ask->PrintDialogs, 0);
        QCOMPARE(run.WindowCount(), 1);
    }

    void batchCancelled()
    {
        AppWorld world;
        PrintApp run;
        QVERIFY(run.App.InitInstance({QStringLiteral("-dde")}));
        const auto dialogWatch = WhenModal<BatchPrintDialog>([](BatchPrintDialog *dialog) { dialog->reject(); });
        QVERIFY(run.Frame().SendCommand(ID_BATCH_PRINT));
        QVERIFY(!run.App.UnattendedPrint);
        QCOMPARE(run.WindowCount(), 0);
    }

    // A command-line print needs the default printer (tst_cupsprint prints
    // on one): without it no dialog waits for no one, nothing is printed,
    // and the job is abandoned, not ended as done (the exit code and the
    // reason on the console: tst_commandline).
    void commandLinePrintWithoutPrinterFails_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("-p") << "-p";
        QTest::newRow("/p") << "/p";
    }
    void commandLinePrintWithoutPrinterFails()
    {
        QFETCH(QString, command);
        AppWorld world;
        PrintApp run;
        const QString report = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"), Report(3));
        run.Ask->PrintTo = world.Scratch.filePath(QStringLiteral("p.pdf"));
        QVERIFY(run.App.InitInstance({command, report}));
        QVERIFY(run.Until([&] { return !run.App.UnattendedPrint; }));
        QCOMPARE(run.Ask->PrintDialogs, 0);
        QCOMPARE(run.Ask->NoPrinterOffers, 0);
        QVERIFY(!run.App.ExitAfterPrint);
        QVERIFY(!QFile::exists(run.Ask->PrintTo));
        QVERIFY(run.Ask->Asked.isEmpty());
    }
};

QTEST_MAIN(TestBatchPrint)
#include "tst_batchprint.moc"
