// The main window driven through command ids: report windows opened, built,
// saved, closed and reopened, the toolbar sets and menus following them, the
// recent file list, and the questions on close and exit.
#include "AppFixture.h"
#include "TestFiles.h"
#include "doc/CQelwinDoc.h"
#include "res/CommandIds.h"

#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

class TestMainFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppWorld> World;
    std::unique_ptr<RunningApp> Run;

    // A report file on disk, made by building UNI.DAT and saving it.
    QString MakeReportFile(const QString &name)
    {
        const QString path = World->Scratch.filePath(name);
        CTarnwellApp builder;
        builder.CurrentRequest.DataFile1 = TestFiles::Fixture(QStringLiteral("UNI.DAT"));
        builder.CurrentRequest.KeepDataFiles = true;
        CQelwinDoc doc(builder);
        if (doc.BuildReport(false, false) != CQelwinDoc::BuildStatus::Built)
            qFatal("fixture did not build");
        QString error;
        if (!doc.Save(path, error))
            qFatal("%s", qPrintable(error));
        return path;
    }
    void BuildFrom(const QString &fixture)
    {
        Run->App.CurrentRequest = {};
        Run->App.CurrentRequest.DataFile1 = TestFiles::Fixture(fixture);
        Run->App.CurrentRequest.KeepDataFiles = true;
        QVERIFY(Run->Frame().SendCommand(ID_OPEN_DATA_FILE));
        RunningApp::Settle();
    }
    QStringList MenuTitles()
    {
        QStringList titles;
        for (QAction *action : Run->Frame().menuBar()->actions())
            titles << action->text();
        return titles;
    }

private Q_SLOTS:
    void init()
    {
        World = std::make_unique<AppWorld>();
        Run = std::make_unique<RunningApp>();
        QVERIFY(Run->Start());
    }
    void cleanup()
    {
        Run.reset();
        World.reset();
    }

    void startsWithStartSetAndNoReportMenu()
    {
        QVERIFY(!Run->ShowsReportSet());
        QCOMPARE(MenuTitles(), (QStringList{"&File", "&Setting", "&View", "&Help"}));
        QVERIFY(!Run->Enabled(ID_FILE_SAVE));
        QVERIFY(!Run->Enabled(ID_EDIT_HEADER));
        QVERIFY(Run->Frame().Commands().State(ID_BAUD_4800).Checked.value());
        QCOMPARE(Run->Frame().ToolBar()->actions().size(), 8);
        QCOMPARE(Run->Frame().ToolBar()->actions().at(2)->data().toInt(), int(ID_LOAD_FILES));
    }

    void builtReportOpensWindowAndReportSet()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        QCOMPARE(Run->WindowCount(), 1);
        QCOMPARE(Run->App.OpenReportCount, 1);
        QVERIFY(Run->ShowsReportSet());
        QCOMPARE(MenuTitles(), (QStringList{"&File", "&Edit", "&View", "&Window", "&Help"}));
        QVERIFY(Run->Frame().ActiveChildFrame()->isMaximized());
        QCOMPARE(Run->Frame().windowTitle(), QStringLiteral("Tarnwell - [Tarnwell1]"));
        // A built report is modified: Save is on.
        QVERIFY(Run->Enabled(ID_FILE_SAVE));
        QVERIFY(Run->Enabled(ID_EDIT_HEADER));
        // The toolbar's Save follows the flag however it changes.
        QAction *save = Run->Frame().Commands().Action(ID_FILE_SAVE);
        QVERIFY(save->isEnabled());
        Run->Frame().ActiveChildFrame()->Document().SetModifiedFlag(false);
        QVERIFY(!save->isEnabled());
    }

    void rejectedBuildLeavesNoWindow()
    {
        BuildFrom(QStringLiteral("ORL.DAT"));
        QCOMPARE(Run->WindowCount(), 0);
        QCOMPARE(Run->App.OpenReportCount, 0);
        QVERIFY(!Run->ShowsReportSet());
        QCOMPARE(Run->Ask->Asked, QStringList{"ORL files are not supported\nNo report will be created."});
        QCOMPARE(MenuTitles().size(), 4);
    }

    void saveThenReopenFromRecentList()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        const QString path = World->Scratch.filePath(QStringLiteral("LINK7.LLR"));
        Run->Ask->Files << path;
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE)); // untitled: behaves as Save As
        QCOMPARE(Run->Ask->Asked.last(), QStringLiteral("Save As"));
        QVERIFY(QFile::exists(path));
        QVERIFY(!Run->Enabled(ID_FILE_SAVE));
        QCOMPARE(Run->Frame().ActiveChildFrame()->windowTitle(), QStringLiteral("LINK7.LLR"));
        QCOMPARE(Run->App.RecentFiles().Entries(), QStringList{path});
        QCOMPARE(World->Stored(QStringLiteral("Recent File List/File1")).toString(), path);

        QVERIFY(Run->Frame().SendCommand(ID_FILE_CLOSE)); // saved: no question
        RunningApp::Settle();
        QCOMPARE(Run->WindowCount(), 0);
        QVERIFY(!Run->ShowsReportSet());

        Run->Frame().Commands().Action(ID_FILE_MRU_FILE1)->trigger();
        RunningApp::Settle();
        QCOMPARE(Run->WindowCount(), 1);
        QVERIFY(Run->ShowsReportSet());
        CQelwinDoc &doc = Run->Frame().ActiveChildFrame()->Document();
        QCOMPARE(doc.ReportLines.size(), 3 + 4);
        QVERIFY(!doc.IsModified());
        QVERIFY(!Run->Enabled(ID_FILE_SAVE));
        QCOMPARE(Run->Ask->Asked.size(), 1); // only the Save As prompt
    }

    void missingFileFailsAndRestoresStartSet()
    {
        const QString missing = World->Scratch.filePath(QStringLiteral("GONE.LLR"));
        Run->Ask->Files << missing;
        QVERIFY(Run->Frame().SendCommand(ID_FILE_OPEN));
        RunningApp::Settle();
        QCOMPARE(Run->Ask->Asked.size(), 2); // the prompt, then the failure
        QVERIFY(Run->Ask->Asked[1].contains(missing));
        QCOMPARE(Run->WindowCount(), 0);
        QVERIFY(!Run->ShowsReportSet());
        QVERIFY(Run->App.RecentFiles().Entries().isEmpty());
    }

    void toolbarFollowsOpenReports()
    {
        const QString a = MakeReportFile(QStringLiteral("A.LLR"));
        const QString b = MakeReportFile(QStringLiteral("B.LLR"));
        QVERIFY(Run->App.OpenDocumentFile(a));
        QVERIFY(Run->App.OpenDocumentFile(b));
        QCOMPARE(Run->App.OpenReportCount, 2);
        // The same file again activates its window.
        QVERIFY(Run->App.OpenDocumentFile(a));
        QCOMPARE(Run->WindowCount(), 2);
        QCOMPARE(Run->Frame().ActiveChildFrame()->windowTitle(), QStringLiteral("A.LLR"));

        QVERIFY(Run->Frame().SendCommand(ID_FILE_CLOSE));
        RunningApp::Settle();
        QVERIFY(Run->ShowsReportSet());
        QVERIFY(Run->Frame().SendCommand(ID_FILE_CLOSE));
        RunningApp::Settle();
        QVERIFY(!Run->ShowsReportSet());
        QCOMPARE(Run->App.OpenReportCount, 0);
        QCOMPARE(Run->App.RecentFiles().Entries(), (QStringList{b, a}));
    }

    void closeAsksToSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Yes saves and closes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No closes") << int(QMessageBox::No) << true;
        QTest::newRow("Cancel keeps it") << int(QMessageBox::Cancel) << false;
    }
    void closeAsksToSave()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        BuildFrom(QStringLiteral("UNI.DAT"));
        const QString path = World->Scratch.filePath(QStringLiteral("SAVED.LLR"));
        Run->Ask->Answers << QMessageBox::StandardButton(answer);
        if (answer == QMessageBox::Yes)
            Run->Ask->Files << path;
        // The window's own close box takes the same road as the Close command.
        Run->Frame().ActiveChildFrame()->close();
        RunningApp::Settle();
        QCOMPARE(Run->Ask->Asked.first(), QStringLiteral("Save changes to Tarnwell1?"));
        QCOMPARE(Run->WindowCount(), closed ? 0 : 1);
        QCOMPARE(QFile::exists(path), answer == QMessageBox::Yes);
        QCOMPARE(Run->ShowsReportSet(), !closed);
    }

    void exitAsksForEachModifiedReport()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        BuildFrom(QStringLiteral("UNI.DAT"));
        Run->App.OpenDocumentFile(MakeReportFile(QStringLiteral("C.LLR"))); // unmodified: not asked
        Run->Frame().show();
        Run->Ask->Answers << QMessageBox::No << QMessageBox::Cancel;
        QVERIFY(Run->Frame().SendCommand(ID_APP_EXIT));
        QCOMPARE(Run->Ask->Asked, (QStringList{"Save changes to Tarnwell1?", "Save changes to Tarnwell2?"}));
        QVERIFY(Run->Frame().isVisible());
        QCOMPARE(Run->WindowCount(), 3);

        Run->Ask->Answers << QMessageBox::No << QMessageBox::No;
        QVERIFY(Run->Frame().SendCommand(ID_APP_EXIT));
        RunningApp::Settle();
        QVERIFY(!Run->Frame().isVisible());
        QCOMPARE(Run->WindowCount(), 0);
    }

    void newWindowSharesTheDocument()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        QVERIFY(Run->Frame().SendCommand(ID_WINDOW_NEW));
        QCOMPARE(Run->WindowCount(), 2);
        QCOMPARE(Run->Frame().ActiveChildFrame()->windowTitle(), QStringLiteral("Tarnwell1:2"));
        // Closing one of two windows asks nothing and keeps the report.
        Run->Frame().ActiveChildFrame()->close();
        RunningApp::Settle();
        QCOMPARE(Run->WindowCount(), 1);
        QCOMPARE(Run->App.OpenReportCount, 1);
        QVERIFY(Run->Ask->Asked.isEmpty());
        QCOMPARE(Run->Frame().ActiveChildFrame()->windowTitle(), QStringLiteral("Tarnwell1"));
    }

    void recentListKeepsFourNewestFirst()
    {
        QStringList paths;
        for (const char *name : {"1.LLR", "2.LLR", "3.LLR", "4.LLR", "5.LLR"}) {
            paths << MakeReportFile(QString::fromLatin1(name));
            QVERIFY(Run->App.OpenDocumentFile(paths.last()));
        }
        const QStringList expected{paths[4], paths[3], paths[2], paths[1]};
        QCOMPARE(Run->App.RecentFiles().Entries(), expected);
        QVERIFY(Run->Frame().Commands().Action(ID_FILE_MRU_FILE4)->text().endsWith(QStringLiteral("2.LLR")));
        RunningApp next;
        next.App.RecentFiles().Load();
        QCOMPARE(next.App.RecentFiles().Entries(), expected);
    }

    void droppedFilesOpen()
    {
        const QString path = MakeReportFile(QStringLiteral("DROP.LLR"));
        Run->Frame().show();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // Qt delivers a drop to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Run->Frame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Run->Frame(), &drop);
        QCOMPARE(Run->WindowCount(), 1);
        QCOMPARE(Run->Frame().ActiveChildFrame()->windowTitle(), QStringLiteral("DROP.LLR"));
    }
};

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
