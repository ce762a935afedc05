// The start-up sequence and its command line.
#include "AppFixture.h"
#include "TestFiles.h"
#include "app/MainWindowPlacement.h"
#include "app/ReportLibraryWindow.h"
#include "app/WelcomeDialog.h"
#include "doc/CQelwinDoc.h"

// Starts the application object with different argument lists through InitInstance and compares
// what it left behind: the frame, the number of report windows, the print flags and the questions
// recorded by the fixture. Each start runs inside an AppWorld that is declared before the
// RunningApp, so the application is destroyed first and its surroundings last. One test keeps a
// single world across three starts to see which window sizes survive. The last test needs no
// application and checks the arithmetic of the first window size on invented screens.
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
        // The fixture's bytes are written under an .LLR name in the scratch directory, and the
        // path that comes back is the one the open document must report.
        const QString file = TestFiles::Write(QDir(world.Scratch.path()), QStringLiteral("R.LLR"),
                                              TestFiles::ReadAll(TestFiles::Fixture(QStringLiteral("UNI.DAT"))));
        // Replaces the placeholder inside each string, so {"-p", "FILE"} becomes "-p" and the real
        // path while the switch stays as it is.
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        bool welcomed = false;
        // Must be in place before InitInstance, because a modal dialog would hold that call.
        // Rejecting it lets the call return, so an unexpected welcome fails the check below
        // instead of hanging the test.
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
        // Both flags follow the one column: a plain file leaves them false, and either print
        // switch sets them together.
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
        // The answer is queued before the start because the question is asked inside InitInstance.
        run.Ask->Answers << QMessageBox::StandardButton(answer);
        const bool runs = run.App.InitInstance({QStringLiteral("-pt"), file, QStringLiteral("LaserJet"), QStringLiteral("drv"), QStringLiteral("lpt1")});
        // Cancel makes InitInstance return false, with no report window, no unattended printing
        // and a hidden frame; OK turns all four around.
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
        // A file that cannot be opened costs one message but not the start: InitInstance still
        // returns true, and the frame appears without a report window.
        QVERIFY(run.App.InitInstance({world.Scratch.filePath(QStringLiteral("NONE.LLR"))}));
        QCOMPARE(run.Ask->Asked.size(), 1);
        QCOMPARE(run.WindowCount(), 0);
        QVERIFY(!run.ShowsReportSet());
        QVERIFY(run.Frame().isVisible());
        // The first size: three quarters of the screen, centred on it.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(run.Frame().geometry(), MainWindowPlacement::FirstGeometry(available));
    }

    // The main window and the library open where they were left, wholly on
    // the screen; settings that hold no geometry give the first size.
    void sizeAndPlaceAreKept()
    {
        AppWorld world;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect left(available.topLeft() + QPoint(20, 30), QSize(640, 420));
        QRect library;
        {
            // The inner block ends the first application before the next one starts; only the
            // world, declared outside, carries anything over.
            RunningApp run;
            QVERIFY(run.Start());
            run.Frame().setGeometry(left);
            ReportLibraryWindow *shown = run.App.ShowReportLibrary(world.Scratch.path());
            // Far too large for this screen, and partly off it.
            shown->setGeometry(QRect(available.topLeft() - QPoint(165, 0), available.size() * 2));
            shown->close();
            QVERIFY(run.Frame().close());
        }
        {
            RunningApp run;
            QVERIFY(run.Start());
            // The size exactly; the place up to the frame, which a window
            // restored before it is shown can only estimate.
            QCOMPARE(run.Frame().size(), left.size());
            // The horizontal and vertical offsets are added, so 3 pixels across and 5 down still
            // pass, while 5 and 5 do not.
            QVERIFY((run.Frame().pos() - left.topLeft()).manhattanLength() <= 8);
            const ReportLibraryWindow *shown = run.App.ShowReportLibrary(world.Scratch.path());
            // frameGeometry includes the title bar and borders, so these must fit on the screen
            // too, not just the window's contents.
            QVERIFY2(available.contains(shown->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                         .arg(shown->frameGeometry().x()).arg(shown->frameGeometry().y())
                         .arg(shown->frameGeometry().width()).arg(shown->frameGeometry().height())));
            QVERIFY(run.Frame().close());
        }
        // Written after the second application has closed, so that the third start finds the
        // unusable value.
        world.Store(QStringLiteral("Settings/MainWindowGeometry"), QStringLiteral("not a geometry"));
        RunningApp run;
        QVERIFY(run.Start());
        QCOMPARE(run.Frame().geometry(), MainWindowPlacement::FirstGeometry(available));
    }

    void firstWindowSize_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("1920x1080: three quarters") << QRect(0, 0, 1920, 1080) << QRect(240, 135, 1440, 810);
        // Three quarters of 1366 is 1024 after rounding down. Three quarters of 768 would be 576,
        // which is raised to 640, and centring gives (1366 - 1024) / 2 = 171 and (768 - 640) / 2 =
        // 64.
        QTest::newRow("1366x768: the report's least height") << QRect(0, 0, 1366, 768) << QRect(171, 64, 1024, 640);
        // Three quarters would be 600 x 450; the least size is larger than that but is cut to what
        // the screen offers.
        QTest::newRow("800x600: the whole screen") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
        // The screen's own origin has to be added when centring: 1920 + (2560 - 1920) / 2 = 2240
        // and 40 + (1400 - 1050) / 2 = 215.
        QTest::newRow("second screen, panel above") << QRect(1920, 40, 2560, 1400) << QRect(2240, 215, 1920, 1050);
    }
    void firstWindowSize()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        const QRect first = MainWindowPlacement::FirstGeometry(available);
        QCOMPARE(first, placed);
        QVERIFY(available.contains(first));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
