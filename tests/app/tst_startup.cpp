// The start-up sequence and its command line.
#include "AppFixture.h"
#include "TestFiles.h"
#include "app/WelcomeDialog.h"
#include "doc/CQelwinDoc.h"

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments"); // "FILE" stands for a report file
        QTest::addColumn<bool>("unattended");
        QTest::newRow("a file opens without welcome") << QStringList{"FILE"} << false;
        QTest::newRow("-p prints unattended") << QStringList{"-p", "FILE"} << true;
        QTest::newRow("/P prints unattended") << QStringList{"/P", "FILE"} << true;
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, unattended);
        AppWorld world;
        RunningApp run;
        const QString file = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"),
                                              TestFiles::ReadAll(TestFiles::Fixture(QStringLiteral("UNI.DAT"))));
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        bool welcomed = false;
        const auto watch = WhenModal<WelcomeDialog>([&](WelcomeDialog *dialog) {
            welcomed = true;
            dialog->reject();
        });
        QVERIFY(run.App.InitInstance(arguments));
        QVERIFY(!welcomed);
        QVERIFY(!run.App.ShowWelcome);
        QVERIFY(run.Frame().isVisible());
        QCOMPARE(run.WindowCount(), 1);
        QCOMPARE(run.Frame().ActiveChildFrame()->Document().PathName(), file);
        QCOMPARE(run.App.UnattendedPrint, unattended);
        QCOMPARE(run.App.ExitAfterPrint, unattended);
        QVERIFY(run.ShowsReportSet());
        QVERIFY(!run.App.TempA.isEmpty());
        // The configuration upload's prompt starts from every *.cfo file.
        QCOMPARE(run.Frame().Handheld().LastConfigFile, QStringLiteral("*.cfo"));
    }

    void printToAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Cancel ends the application") << int(QMessageBox::Cancel);
        QTest::newRow("OK prints unattended") << int(QMessageBox::Ok);
    }
    void printToAsksFirst()
    {
        QFETCH(int, answer);
        AppWorld world;
        RunningApp run;
        const QString file = TestFiles::Fixture(QStringLiteral("UNI.DAT"));
        run.Ask->Answers << QMessageBox::StandardButton(answer);
        const bool runs = run.App.InitInstance({QStringLiteral("-pt"), file, QStringLiteral("LaserJet"), QStringLiteral("drv"), QStringLiteral("lpt1")});
        QCOMPARE(runs, answer == QMessageBox::Ok);
        QCOMPARE(run.Ask->Asked, QStringList{"Will print Report on a default system printer."});
        QCOMPARE(run.WindowCount(), runs ? 1 : 0);
        QCOMPARE(run.App.UnattendedPrint, runs);
        QCOMPARE(run.Frame().isVisible(), runs);
    }

    void missingCommandLineFileStillStarts()
    {
        AppWorld world;
        RunningApp run;
        QVERIFY(run.App.InitInstance({world.Scratch.filePath(QStringLiteral("NONE.LLR"))}));
        QCOMPARE(run.Ask->Asked.size(), 1);
        QCOMPARE(run.WindowCount(), 0);
        QVERIFY(!run.ShowsReportSet());
        QVERIFY(run.Frame().isVisible());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
