// The main window driven through command ids: report windows opened, built,
// saved, closed and reopened, the toolbar sets and menus following them, the
// recent file list, and the questions on close and exit.
#include "AppFixture.h"
#include "app/RecentFileLabel.h"
#include "TestFiles.h"
#include "doc/CQelwinDoc.h"
#include "doc/ReportFile.h"
#include "res/AccessibleAnnouncer.h"
#include "res/CommandIds.h"
#include "view/CQelwinView.h"
#include "wizard/WizardSheet.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QStatusBar>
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
    // The file name Save proposes for a title.
    static QString ReportFile(const QByteArray &title)
    {
        QString name = title.isEmpty() ? QStringLiteral("Report") : QString::fromLatin1(title);
        name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
        return name + QStringLiteral(".LLR");
    }
    QStringList MenuTitles()
    {
        QStringList titles;
        for (QAction *action : Run->Frame().menuBar()->actions())
            titles << action->text();
        return titles;
    }
    QMenu *Menu(const QString &title)
    {
        for (QAction *action : Run->Frame().menuBar()->actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    }
    static QByteArray TitleItem(const CQelwinDoc &doc)
    {
        for (const HeaderItem &item : doc.HeaderItems) {
            if (item.Name == "Title")
                return item.Value;
        }
        return {};
    }
    // The report windows the Window menu lists, "*" before the checked one.
    QStringList WindowList()
    {
        QStringList listed;
        QMenu *menu = Menu(QStringLiteral("&Window"));
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->isCheckable())
                listed << (action->isChecked() ? QStringLiteral("* ") : QString()) + action->text();
        }
        return listed;
    }
    // The main window shown and active, the keyboard in the active report.
    void ShowActive()
    {
        Run->Frame().show();
        QApplication::setActiveWindow(&Run->Frame());
        QVERIFY(QTest::qWaitForWindowActive(&Run->Frame()));
        if (CChildFrame *frame = Run->Frame().ActiveChildFrame())
            frame->View().setFocus();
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
        // Six buttons of the start set, the report library's and two separators.
        QCOMPARE(Run->Frame().ToolBar()->actions().size(), 9);
        QCOMPARE(Run->Frame().ToolBar()->actions().at(2)->data().toInt(), int(ID_LOAD_FILES));
    }

    void builtReportOpensWindowAndReportSet()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        QCOMPARE(Run->WindowCount(), 1);
        QCOMPARE(Run->App.OpenReportCount, 1);
        QVERIFY(Run->ShowsReportSet());
        QCOMPARE(MenuTitles(), (QStringList{"&File", "&Edit", "&Setting", "&View", "&Window", "&Help"}));
        // The handheld commands and the wizard stay in reach with a report open.
        const QList<QAction *> file = Menu(QStringLiteral("&File"))->actions();
        for (int id : {ID_LOAD_FILES, ID_ERASE_FILES, ID_FORMAT_QEL, ID_START_WIZARD, ID_SETUP_HANDHELD})
            QVERIFY2(file.contains(Run->Frame().Commands().Action(id)), qPrintable(QString::number(id)));
        QVERIFY(Menu(QStringLiteral("&Setting"))->actions().contains(Run->Frame().Commands().Action(ID_COM1)));
        // Print Preview follows Print and is on exactly when Print is; every
        // Alt letter of the menu reaches one item.
        const qsizetype print = file.indexOf(Run->Frame().Commands().Action(ID_FILE_PRINT));
        QCOMPARE(file.value(print + 1), Run->Frame().Commands().Action(ID_FILE_PRINT_PREVIEW));
        QVERIFY(Run->Enabled(ID_FILE_PRINT_PREVIEW));
        QCOMPARE(Run->Enabled(ID_FILE_PRINT_PREVIEW), Run->Enabled(ID_FILE_PRINT));
        QStringList letters;
        for (QAction *action : file) {
            const QString text = action->text();
            const qsizetype mark = text.indexOf(QLatin1Char('&'));
            if (mark >= 0 && mark + 1 < text.size())
                letters << text.at(mark + 1).toLower();
        }
        QCOMPARE(letters.removeDuplicates(), 0);
        QVERIFY(Run->Frame().ActiveChildFrame()->isMaximized());
        // A built report is modified: its title is marked and Save is on.
        QCOMPARE(ShownTitle(Run->Frame()), QStringLiteral("Tarnwell - [Tarnwell1*]"));
        QVERIFY(Run->Enabled(ID_FILE_SAVE));
        QVERIFY(Run->Enabled(ID_EDIT_HEADER));
        // The toolbar's Save follows the flag however it changes.
        QAction *save = Run->Frame().Commands().Action(ID_FILE_SAVE);
        QVERIFY(save->isEnabled());
        Run->Frame().ActiveChildFrame()->Document().SetModifiedFlag(false);
        QVERIFY(!save->isEnabled());
        QCOMPARE(ShownTitle(Run->Frame()), QStringLiteral("Tarnwell - [Tarnwell1]"));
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
        QCOMPARE(ShownTitle(*Run->Frame().ActiveChildFrame()), QStringLiteral("LINK7.LLR"));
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

    // Data files that cannot be read: the reason, and no empty report window.
    void unreadableDataFileLeavesNoWindow()
    {
        BuildFrom(QStringLiteral("NO-SUCH.DAT"));
        QCOMPARE(Run->Ask->Asked.size(), 1);
        QVERIFY(Run->Ask->Asked[0].contains(QStringLiteral("NO-SUCH.DAT")));
        QCOMPARE(Run->WindowCount(), 0);
        QCOMPARE(Run->App.OpenReportCount, 0);
        QVERIFY(!Run->ShowsReportSet());
    }

    // Several files chosen at once open in windows of their own; one that
    // cannot be read says so and the others still open.
    void openTakesSeveralFiles()
    {
        const QString a = MakeReportFile(QStringLiteral("A.LLR"));
        const QString b = MakeReportFile(QStringLiteral("B.LLR"));
        const QString missing = World->Scratch.filePath(QStringLiteral("GONE.LLR"));
        Run->Ask->Files << QStringList{a, missing, b}.join(QLatin1Char('\n'));
        QVERIFY(Run->Frame().SendCommand(ID_FILE_OPEN));
        RunningApp::Settle();
        QCOMPARE(Run->WindowCount(), 2);
        QCOMPARE(Run->App.OpenReportCount, 2);
        QCOMPARE(Run->Ask->Asked.size(), 2); // the prompt, then the one failure
        QVERIFY(Run->Ask->Asked[1].contains(missing));
        QCOMPARE(Run->App.RecentFiles().Entries().size(), 2);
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
        QCOMPARE(ShownTitle(*Run->Frame().ActiveChildFrame()), QStringLiteral("A.LLR"));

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
        // A report not saved yet goes by its title, not its window's name.
        QCOMPARE(Run->Ask->Asked.first(), QStringLiteral("Save changes to Report?"));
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
        QCOMPARE(Run->Ask->Asked, (QStringList{"Save changes to Report?", "Save changes to Report?"}));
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
        QCOMPARE(ShownTitle(*Run->Frame().ActiveChildFrame()), QStringLiteral("Tarnwell1:2*"));
        // Closing one of two windows asks nothing and keeps the report.
        Run->Frame().ActiveChildFrame()->close();
        RunningApp::Settle();
        QCOMPARE(Run->WindowCount(), 1);
        QCOMPARE(Run->App.OpenReportCount, 1);
        QVERIFY(Run->Ask->Asked.isEmpty());
        QCOMPARE(ShownTitle(*Run->Frame().ActiveChildFrame()), QStringLiteral("Tarnwell1*"));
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

    // A recent file's path shows whole up to 60 characters; a longer one as
    // its folder and file name after an ellipsis, or less when those are long.
    void recentFileLabels_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        const QString sixty = QStringLiteral("/jobs/") + QString(48, QLatin1Char('d')) + QStringLiteral("/R.LLR");
        const QString longFolder = QString(70, QLatin1Char('f'));
        const QString longName = QString(70, QLatin1Char('n')) + QStringLiteral(".LLR");
        QTest::newRow("short") << QStringLiteral("/home/kim/Reports/LINK7.LLR")
                               << QStringLiteral("/home/kim/Reports/LINK7.LLR");
        QTest::newRow("sixty characters") << sixty << sixty;
        QTest::newRow("sixty-one characters")
            << QStringLiteral("/jobs/") + QString(49, QLatin1Char('d')) + QStringLiteral("/R.LLR")
            << QStringLiteral("\u2026/") + QString(49, QLatin1Char('d')) + QStringLiteral("/R.LLR");
        QTest::newRow("deep") << QStringLiteral("/home/kim/Documents/My Tarnwell Files/Tarnwell Report Files/Site 4/LINK7.LLR")
                              << QStringLiteral("\u2026/Site 4/LINK7.LLR");
        QTest::newRow("long folder") << QStringLiteral("/jobs/") + longFolder + QStringLiteral("/LINK7.LLR")
                                     << QStringLiteral("\u2026/LINK7.LLR");
        QTest::newRow("long file name") << QStringLiteral("/jobs/") + longName
                                        << QStringLiteral("\u2026") + longName.right(RecentFileLabel::Longest - 1);
    }
    void recentFileLabels()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        const QString label = RecentFileLabel::Shown(path);
        QCOMPARE(label, QDir::toNativeSeparators(shown));
        QVERIFY(label.size() <= RecentFileLabel::Longest);
    }

    // A report 246 characters deep: its File menu entry is shortened, the
    // menu stays narrower than the screen and the status bar gets the path.
    void longRecentPathKeepsTheMenuOnScreen()
    {
        const QString name = QStringLiteral("LINK7.LLR");
        QString folder = World->Scratch.path();
        const int room = 246 - int(name.size()) - 1;
        QVERIFY(folder.size() + 2 < room);
        while (folder.size() < room) {
            const int part = std::min(40, room - int(folder.size()) - 1);
            folder += QLatin1Char('/') + QString(std::max(1, part), QLatin1Char('x'));
        }
        QCOMPARE(folder.size(), room);
        QVERIFY(QDir().mkpath(folder));
        const QString path = MakeReportFile(QDir(World->Scratch.path()).relativeFilePath(folder) + QLatin1Char('/') + name);
        QCOMPARE(path.size(), 246);
        Run->Ask->Files << path;
        QVERIFY(Run->Frame().SendCommand(ID_FILE_OPEN));
        RunningApp::Settle();
        QCOMPARE(Run->App.RecentFiles().Entries(), QStringList{path});

        QAction *entry = Run->Frame().Commands().Action(ID_FILE_MRU_FILE1);
        QCOMPARE(entry->text(), QStringLiteral("&1 \u2026")
                                    + QDir::toNativeSeparators(QLatin1Char('/') + QDir(folder).dirName() + QLatin1Char('/') + name));
        QCOMPARE(entry->statusTip(), QDir::toNativeSeparators(path));
        QMenu *fileMenu = nullptr;
        for (QObject *owner : entry->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(owner))
                fileMenu = menu;
        }
        QVERIFY(fileMenu);
        const QScreen *screen = Run->Frame().screen();
        QVERIFY(screen);
        QVERIFY2(fileMenu->sizeHint().width() < screen->availableGeometry().width(),
                 qPrintable(QString::number(fileMenu->sizeHint().width())));
        entry->showStatusText(&Run->Frame());
        QCOMPARE(Run->Frame().statusBar()->currentMessage(), QDir::toNativeSeparators(path));
    }

    // The title names the active report as "Tarnwell - [name]", and the
    // Window menu lists the report windows with the active one checked,
    // however the windows came and whatever their state.
    void titleAndWindowMenuFollowTheActiveReport_data()
    {
        QTest::addColumn<QStringList>("reports");  // opened in this order
        QTest::addColumn<bool>("beforeShow");      // the first named on the command line
        QTest::addColumn<bool>("normal");          // the windows restored from maximised
        QTest::addColumn<bool>("closeActive");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("no report") << QStringList() << false << false << false << "Tarnwell" << QStringList();
        QTest::newRow("first report, opened before the window shows")
            << QStringList{"A.LLR"} << true << false << false << "Tarnwell - [A.LLR]" << QStringList{"* &1 A.LLR"};
        QTest::newRow("a maximised report") << QStringList{"A.LLR"} << false << false << false << "Tarnwell - [A.LLR]"
                                            << QStringList{"* &1 A.LLR"};
        QTest::newRow("a report in a normal window") << QStringList{"A.LLR"} << false << true << false
                                                     << "Tarnwell - [A.LLR]" << QStringList{"* &1 A.LLR"};
        QTest::newRow("the second of two maximised") << QStringList{"A.LLR", "B.LLR"} << true << false << false
                                                     << "Tarnwell - [B.LLR]" << QStringList{"&1 A.LLR", "* &2 B.LLR"};
        QTest::newRow("the second of two normal") << QStringList{"A.LLR", "B.LLR"} << false << true << false
                                                  << "Tarnwell - [B.LLR]" << QStringList{"&1 A.LLR", "* &2 B.LLR"};
        QTest::newRow("the active one of two closed") << QStringList{"A.LLR", "B.LLR"} << false << false << true
                                                      << "Tarnwell - [A.LLR]" << QStringList{"* &1 A.LLR"};
        QTest::newRow("the only one closed") << QStringList{"A.LLR"} << false << true << true << "Tarnwell"
                                             << QStringList();
    }
    void titleAndWindowMenuFollowTheActiveReport()
    {
        QFETCH(QStringList, reports);
        QFETCH(bool, beforeShow);
        QFETCH(bool, normal);
        QFETCH(bool, closeActive);
        QFETCH(QString, title);
        QFETCH(QStringList, listed);
        QStringList paths;
        for (const QString &name : reports)
            paths << MakeReportFile(name);
        if (beforeShow) {
            Run = std::make_unique<RunningApp>();
            QVERIFY(Run->Start({paths.first()}));
        }
        Run->Frame().show();
        for (const QString &path : paths)
            QVERIFY(Run->App.OpenDocumentFile(path));
        if (normal) {
            for (QMdiSubWindow *window : Run->Frame().MdiArea()->subWindowList())
                window->showNormal();
        }
        if (closeActive) {
            QVERIFY(Run->Frame().SendCommand(ID_FILE_CLOSE));
            RunningApp::Settle();
        }
        QCOMPARE(ShownTitle(Run->Frame()), title);
        QCOMPARE(WindowList(), listed);

        // Picking the other report in the Window menu makes it the active one.
        if (listed.size() == 2) {
            Menu(QStringLiteral("&Window"))->actions().constLast()->trigger(); // already active: no change
            RunningApp::Settle();
            QCOMPARE(ShownTitle(Run->Frame()), title);
            QCOMPARE(WindowList(), listed);
            for (QAction *action : Menu(QStringLiteral("&Window"))->actions()) {
                if (action->text() == QStringLiteral("&1 A.LLR"))
                    action->trigger();
            }
            RunningApp::Settle();
            QCOMPARE(ShownTitle(*Run->Frame().ActiveChildFrame()), QStringLiteral("A.LLR"));
            QCOMPARE(ShownTitle(Run->Frame()), QStringLiteral("Tarnwell - [A.LLR]"));
            QCOMPARE(WindowList(), (QStringList{"* &1 A.LLR", "&2 B.LLR"}));
        }
    }

    // Ctrl+W is the wizard's key with or without a report; the report
    // window's own Close keeps Ctrl+F4 and takes no other key.
    void keysOfTheReportWindow_data()
    {
        QTest::addColumn<bool>("report");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("wizard");
        QTest::addColumn<int>("windowsAfter");
        QTest::newRow("Ctrl+W, no report") << false << QKeySequence(Qt::CTRL | Qt::Key_W) << true << 0;
        QTest::newRow("Ctrl+W in a report") << true << QKeySequence(Qt::CTRL | Qt::Key_W) << true << 1;
        QTest::newRow("Ctrl+F4 in a report") << true << QKeySequence(Qt::CTRL | Qt::Key_F4) << false << 0;
    }
    void keysOfTheReportWindow()
    {
        QFETCH(bool, report);
        QFETCH(QKeySequence, key);
        QFETCH(bool, wizard);
        QFETCH(int, windowsAfter);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
        if (report)
            QVERIFY(Run->App.OpenDocumentFile(MakeReportFile(QStringLiteral("KEYS.LLR"))));
        ShowActive();
        bool wizardOpened = false;
        const auto watch = WhenModal<WizardSheet>([&](WizardSheet *sheet) {
            wizardOpened = true;
            sheet->reject();
        });
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &Run->Frame(), key);
        RunningApp::Settle();
        QCOMPARE(wizardOpened, wizard);
        QCOMPARE(Run->WindowCount(), windowsAfter);
    }

    // Cascade keeps the windows large: one fills the area, two each fill it
    // but for one step, the active one in front.
    void cascadeKeepsUsefulSizes_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one report") << 1;
        QTest::newRow("two reports") << 2;
    }
    void cascadeKeepsUsefulSizes()
    {
        QFETCH(int, count);
        Run->Frame().show();
        for (int i = 0; i < count; ++i)
            QVERIFY(Run->App.OpenDocumentFile(MakeReportFile(QStringLiteral("C%1.LLR").arg(i))));
        CChildFrame *active = Run->Frame().ActiveChildFrame();
        QVERIFY(Run->Frame().SendCommand(ID_WINDOW_CASCADE));
        const QSize area = Run->Frame().MdiArea()->viewport()->size();
        const QList<QMdiSubWindow *> windows = Run->Frame().MdiArea()->subWindowList(QMdiArea::StackingOrder);
        QSet<int> lefts;
        for (QMdiSubWindow *window : windows) {
            QVERIFY(!window->isMaximized());
            QVERIFY2(window->width() * 10 >= area.width() * 8 && window->height() * 10 >= area.height() * 8,
                     qPrintable(QStringLiteral("%1 x %2 in %3 x %4").arg(window->width()).arg(window->height())
                                    .arg(area.width()).arg(area.height())));
            QVERIFY(QRect(QPoint(), area).contains(window->geometry()));
            lefts << window->x();
        }
        QCOMPARE(lefts.size(), count);
        QCOMPARE(Run->Frame().ActiveChildFrame(), active);
        QCOMPARE(windows.last(), active);
    }

    // File Open offers every file first, then reports and data files; Save
    // As reports first, and a name typed without a dot gets ".LLR".
    void filePromptsOfferEveryFile()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        const QString typed = World->Scratch.filePath(QStringLiteral("Link7"));
        const QString path = typed + QStringLiteral(".LLR");
        Run->Ask->Files << typed << path;
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE_AS));
        QVERIFY(QFile::exists(path));
        QVERIFY(!QFile::exists(typed));
        QVERIFY(Run->Frame().SendCommand(ID_FILE_OPEN));
        QCOMPARE(Run->Ask->Filters, (QStringList{"Tarnwell Reports (*.LLR);;All Files (*)",
                                                 "Tarnwell Reports (*.LLR);;Data Files (*.DAT);;All Files (*)"}));
        // Open starts among the reports, wherever the program was started.
        const QString reports = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                    .filePath(QStringLiteral("My Tarnwell Files/Tarnwell Report Files"));
        QCOMPARE(Run->Ask->OpenFolders, QStringList{reports});
        // A report file without the extension, from elsewhere, is listed under "All Files".
        QVERIFY(QFile::copy(path, typed));

        // The real open prompt starts in the report folder with reports first.
        Run->App.SetPrompts(std::make_unique<Prompts>());
        QStringList shown;
        QString startedIn;
        bool listed = false;
        const auto watch = WhenModal<QFileDialog>([&](QFileDialog *dialog) {
            startedIn = dialog->directory().absolutePath();
            for (const auto *types : dialog->findChildren<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
                for (int i = 0; i < types->count(); ++i)
                    shown << types->itemText(i);
            }
            listed = dialog->fileMode() == QFileDialog::ExistingFiles; // several at once
            dialog->setDirectory(World->Scratch.path());
            dialog->selectNameFilter(QStringLiteral("All Files (*)"));
            auto *model = dialog->findChild<QFileSystemModel *>();
            listed = listed && model && QTest::qWaitFor([&] {
                const QModelIndex folder = model->index(World->Scratch.path());
                for (int row = 0; row < model->rowCount(folder); ++row) {
                    const QModelIndex file = model->index(row, 0, folder);
                    if (model->fileName(file) == QStringLiteral("Link7"))
                        return !model->nameFilterDisables() || model->flags(file).testFlag(Qt::ItemIsEnabled);
                }
                return false;
            });
            dialog->reject();
        });
        QVERIFY(Run->Frame().SendCommand(ID_FILE_OPEN));
        QCOMPARE(shown, (QStringList{"Tarnwell Reports (*.LLR)", "Data Files (*.DAT)", "All Files (*)"}));
        QCOMPARE(startedIn, QDir(reports).absolutePath());
        QVERIFY(listed);
    }

    // Export proposes the report's own name with the export's extension: a
    // saved report's file name beside it, an unsaved one's title where the
    // last export went.
    void exportProposesTheReportsName()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        HeaderItemList &items = Run->Frame().ActiveChildFrame()->Document().HeaderItems;
        for (qsizetype at = 0; at < items.size(); ++at) {
            if (items[at].Name == "Title")
                items.SetValue(at, "Link 01: Backbone/North");
        }
        const QString exported = World->Scratch.filePath(QStringLiteral("exports/first.pdf"));
        QVERIFY(QDir().mkpath(QFileInfo(exported).path()));
        Run->Ask->Files << exported << QString();
        QVERIFY(Run->Frame().SendCommand(ID_FILE_EXPORT_PDF));
        QVERIFY(QFile::exists(exported));
        QVERIFY(Run->Frame().SendCommand(ID_FILE_EXPORT_CSV));
        QCOMPARE(Run->Ask->Proposed.last(),
                 QFileInfo(exported).dir().filePath(QStringLiteral("Link 01_ Backbone_North.csv")));
        // The status bar says where the export went, to the eye and the ear.
        const QString sentence = QStringLiteral("PDF exported to %1").arg(QDir::toNativeSeparators(exported));
        QCOMPARE(Run->Frame().statusBar()->currentMessage(), sentence);
        QCOMPARE(Run->Frame().Feedback().Announcements().LastMessage(), sentence);

        const QString report = MakeReportFile(QStringLiteral("Link7"));
        QVERIFY(Run->App.OpenDocumentFile(report));
        Run->Ask->Files << QString();
        QVERIFY(Run->Frame().SendCommand(ID_FILE_EXPORT_PDF));
        QCOMPARE(Run->Ask->Proposed.last(), World->Scratch.filePath(QStringLiteral("Link7.pdf")));
        QVERIFY(!Run->Ask->Proposed.first().contains(QStringLiteral("Tarnwell1")));
    }

    // The first Save of a new report proposes its title as the name, with
    // ".LLR", in the report files' folder: Ctrl+S and Enter put it where
    // the library looks. Until then the footer and the questions use the
    // title too, never the window's temporary name.
    void firstSaveProposesTheTitle_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("typed"); // "" accepts the proposal
        QTest::addColumn<QString>("saved"); // the file name written
        QTest::newRow("the title, accepted") << QByteArray("Link 01") << "" << "Link 01.LLR";
        QTest::newRow("no title: Report") << QByteArray() << "" << "Report.LLR";
        QTest::newRow("unfit characters") << QByteArray("A/B: north") << "" << "A_B_ north.LLR";
        QTest::newRow("typed without extension") << QByteArray("Link 01") << "Riser" << "Riser.LLR";
        QTest::newRow("typed with its own extension") << QByteArray("Link 01") << "Riser.txt" << "Riser.txt";
    }
    void firstSaveProposesTheTitle()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        BuildFrom(QStringLiteral("UNI.DAT"));
        CChildFrame *frame = Run->Frame().ActiveChildFrame();
        HeaderItemList &items = frame->Document().HeaderItems;
        for (qsizetype at = 0; at < items.size(); ++at) {
            if (items[at].Name == "Title")
                items.SetValue(at, title);
        }
        const QString name = title.isEmpty() ? QStringLiteral("Report") : QString::fromLatin1(title);
        QCOMPARE(frame->View().GetDocumentTitle(), name);

        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                   .filePath(QStringLiteral("My Tarnwell Files/Tarnwell Report Files"));
        const QString proposal = QDir(folder).filePath(ReportFile(title));
        Run->Ask->Files << (typed.isEmpty() ? proposal : QDir(folder).filePath(typed));
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE));
        QCOMPARE(Run->Ask->Proposed, QStringList{proposal});
        QVERIFY(Run->Ask->Filters.first().startsWith(QStringLiteral("Tarnwell Reports (*.LLR)")));
        const QString path = QDir(folder).filePath(saved);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{saved});
        QCOMPARE(ShownTitle(*frame), saved);
        QCOMPARE(Run->Frame().statusBar()->currentMessage(),
                 QStringLiteral("Report saved as %1").arg(QDir::toNativeSeparators(path)));
    }

    // A report read from a data file has no file of its own: Save asks for a
    // name, proposing its title with ".LLR" beside the data file, and the
    // data file is never written, not even when chosen in the prompt.
    void reportReadFromDataFileIsSavedUnderANewName()
    {
        const QByteArray data = TestFiles::ReadAll(TestFiles::Fixture(QStringLiteral("UNI.DAT")));
        const QString dataPath = TestFiles::Write(QDir(World->Scratch.path()), QStringLiteral("LINK01A.DAT"), data);
        Run->Ask->Files << dataPath;
        QVERIFY(Run->Frame().SendCommand(ID_FILE_OPEN));
        RunningApp::Settle();
        CChildFrame *frame = Run->Frame().ActiveChildFrame();
        QVERIFY(frame);
        CQelwinDoc &doc = frame->Document();
        doc.HeaderItems.append(HeaderItem{"Title", "Riser 4"});
        doc.SetModifiedFlag();

        // Chosen in the prompt, the data file is refused all the same.
        Run->Ask->Files << dataPath;
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE));
        const QString proposal = World->Scratch.filePath(QStringLiteral("Riser 4.LLR"));
        QCOMPARE(Run->Ask->Proposed, QStringList{proposal});
        QVERIFY2(Run->Ask->Asked.last().contains(QStringLiteral("not a report file")), qPrintable(Run->Ask->Asked.last()));
        QCOMPARE(TestFiles::ReadAll(dataPath), data);
        QVERIFY(doc.IsModified());

        Run->Ask->Files << proposal;
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE));
        QCOMPARE(TestFiles::ReadAll(dataPath), data);
        QCOMPARE(doc.PathName(), proposal);
        QCOMPARE(ShownTitle(*frame), QStringLiteral("Riser 4.LLR"));
        ReportRows rows;
        HeaderItemList items;
        ReadReportFile(TestFiles::ReadAll(proposal), rows, items);
        QCOMPARE(HeaderItem(items.last()), (HeaderItem{"Title", "Riser 4"}));

        // Its own file now: saved there without a question.
        doc.SetModifiedFlag();
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE));
        QCOMPARE(Run->Ask->Proposed.size(), 2);
        QVERIFY(!doc.IsModified());
        QCOMPARE(TestFiles::ReadAll(dataPath), data);
    }

    // The real save prompt: the proposal in the report folder, the report
    // filter first, and ".LLR" added to a name typed without one.
    void realSavePromptAddsTheExtension()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        Run->App.SetPrompts(std::make_unique<Prompts>());
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                   .filePath(QStringLiteral("My Tarnwell Files/Tarnwell Report Files"));
        QString proposed, filter, shownFolder;
        const auto watch = WhenModal<QFileDialog>([&](QFileDialog *dialog) {
            proposed = dialog->selectedFiles().value(0);
            filter = dialog->selectedNameFilter();
            shownFolder = dialog->directory().absolutePath();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("Riser"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE));
        QCOMPARE(proposed, QDir(folder).filePath(QStringLiteral("Report.LLR")));
        QCOMPARE(filter, QStringLiteral("Tarnwell Reports (*.LLR)"));
        QCOMPARE(shownFolder, QDir(folder).absolutePath());
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("Riser.LLR"))));
        QCOMPARE(ShownTitle(*Run->Frame().ActiveChildFrame()), QStringLiteral("Riser.LLR"));
    }

    // A name typed without an extension is checked again with ".LLR": an
    // existing report of that name is replaced only after asking.
    void extensionAddedAsksBeforeReplacing()
    {
        BuildFrom(QStringLiteral("UNI.DAT"));
        const QString existing = MakeReportFile(QStringLiteral("Riser.LLR"));
        const QByteArray before = [&] { QFile f(existing); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        Run->Ask->Files << World->Scratch.filePath(QStringLiteral("Riser"));
        Run->Ask->Answers << QMessageBox::No;
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE_AS));
        QCOMPARE(Run->Ask->Asked.last(), QStringLiteral("Riser.LLR already exists.\nDo you want to replace it?"));
        QFile after(existing);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QVERIFY(Run->Frame().ActiveChildFrame()->Document().PathName().isEmpty());
    }

    // Report windows restore at a useful size: after a maximised one closes,
    // and for a report opened next to a restored one.
    void restoredWindowsKeepUsefulSizes_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("two reports, the maximised one closed") << 2;
        QTest::newRow("three reports, the maximised one closed") << 3;
    }
    void restoredWindowsKeepUsefulSizes()
    {
        QFETCH(int, count);
        Run->Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Run->Frame()));
        for (int i = 0; i < count; ++i)
            QVERIFY(Run->App.OpenDocumentFile(MakeReportFile(QStringLiteral("R%1.LLR").arg(i))));
        QVERIFY(Run->Frame().ActiveChildFrame()->isMaximized());
        QVERIFY(Run->Frame().SendCommand(ID_FILE_CLOSE));
        RunningApp::Settle();
        const QSize area = Run->Frame().MdiArea()->viewport()->size();
        const auto useful = [&](const QWidget *window) {
            return window->width() * 2 >= area.width() && window->height() * 2 >= area.height();
        };
        for (QMdiSubWindow *window : Run->Frame().MdiArea()->subWindowList()) {
            window->showNormal();
            RunningApp::Settle();
            QVERIFY2(useful(window), qPrintable(QStringLiteral("%1 x %2 in %3 x %4").arg(window->width())
                                                    .arg(window->height()).arg(area.width()).arg(area.height())));
        }
        // A report opened from the recent list next to the restored ones.
        QVERIFY(Run->App.OpenDocumentFile(World->Scratch.filePath(QStringLiteral("R%1.LLR").arg(count - 1))));
        RunningApp::Settle();
        CChildFrame *reopened = Run->Frame().ActiveChildFrame();
        QVERIFY(!reopened->isMaximized());
        QVERIFY(useful(reopened));
        // Cascade keeps them so.
        QVERIFY(Run->Frame().SendCommand(ID_WINDOW_CASCADE));
        for (QMdiSubWindow *window : Run->Frame().MdiArea()->subWindowList())
            QVERIFY(useful(window));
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
        QCOMPARE(ShownTitle(*Run->Frame().ActiveChildFrame()), QStringLiteral("DROP.LLR"));
    }

    // Edit > Undo and Redo name the step they undo or redo and are on only
    // when the active report has one; the menu, the toolbar and the keys of
    // both desktops reach them; each is said on the status bar; the titles
    // mark unsaved changes.
    void undoAndRedoByMenuToolbarAndKeys()
    {
        QVERIFY(Run->App.OpenDocumentFile(MakeReportFile(QStringLiteral("A.LLR"))));
        ShowActive();
        CChildFrame *frame = Run->Frame().ActiveChildFrame();
        CommandRouter &commands = Run->Frame().Commands();
        QAction *undo = commands.Action(ID_EDIT_UNDO);
        QAction *redo = commands.Action(ID_EDIT_REDO);
        const QList<QAction *> edit = Menu(QStringLiteral("&Edit"))->actions();
        QCOMPARE(edit.value(0), undo);
        QCOMPARE(edit.value(1), redo);
        QVERIFY(Run->Frame().ToolBar()->actions().contains(undo));
        QVERIFY(Run->Frame().ToolBar()->actions().contains(redo));
        QCOMPARE(undo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z")),
                                                         QKeySequence(QStringLiteral("Alt+Backspace"))}));
        QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                         QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        QCOMPARE(ShownTitle(Run->Frame()), QStringLiteral("Tarnwell - [A.LLR]"));

        // The title changed through the editor, opened by its key.
        auto typeTitle = WhenModal<QDialog>([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("control1075"))->setText(QStringLiteral("Riser"));
            dialog->findChild<QPushButton *>(QStringLiteral("control1"))->click();
        });
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+H")));
        // The offscreen platform activates no window once a dialog has gone.
        ShowActive();
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo Title and Header"));
        QVERIFY(frame->isWindowModified());
        QVERIFY(Run->Frame().isWindowModified());
        QCOMPARE(ShownTitle(*frame), QStringLiteral("A.LLR*"));
        QCOMPARE(ShownTitle(Run->Frame()), QStringLiteral("Tarnwell - [A.LLR*]"));
        QCOMPARE(WindowList(), QStringList{"* &1 A.LLR"});

        struct Press
        {
            const char *Key;
            bool Modified;
            const char *Said;
        };
        for (const Press &press : {Press{"Ctrl+Z", false, "Undid Title and Header"},
                                   Press{"Ctrl+Y", true, "Redid Title and Header"},
                                   Press{"Alt+Backspace", false, "Undid Title and Header"},
                                   Press{"Ctrl+Shift+Z", true, "Redid Title and Header"}}) {
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(QString::fromLatin1(press.Key)));
            QVERIFY2(frame->Document().IsModified() == press.Modified, press.Key);
            QCOMPARE(frame->isWindowModified(), press.Modified);
            QCOMPARE(ShownTitle(Run->Frame()),
                     press.Modified ? QStringLiteral("Tarnwell - [A.LLR*]") : QStringLiteral("Tarnwell - [A.LLR]"));
            QCOMPARE(undo->isEnabled(), press.Modified);
            QCOMPARE(redo->isEnabled(), !press.Modified);
            QCOMPARE(press.Modified ? undo->text() : redo->text(),
                     press.Modified ? QStringLiteral("&Undo Title and Header") : QStringLiteral("&Redo Title and Header"));
            QCOMPARE(Run->Frame().statusBar()->currentMessage(), QString::fromLatin1(press.Said));
            QCOMPARE(Run->Frame().Feedback().Announcements().LastMessage(), QString::fromLatin1(press.Said));
        }
        QCOMPARE(TitleItem(frame->Document()), QByteArray("Riser"));

        // Another report has nothing to undo: Undo goes off with it active
        // and comes back with the first one.
        QVERIFY(Run->App.OpenDocumentFile(MakeReportFile(QStringLiteral("B.LLR"))));
        QVERIFY(Run->Frame().ActiveChildFrame() != frame);
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        QVERIFY(!Run->Frame().isWindowModified());
        // Undo reaches the active report only.
        QVERIFY(Run->Frame().SendCommand(ID_EDIT_UNDO));
        QVERIFY(!Run->Frame().ActiveChildFrame()->Document().IsModified());
        QCOMPARE(TitleItem(frame->Document()), QByteArray("Riser"));
        Run->Frame().ActivateReportWindow(*frame);
        QVERIFY(undo->isEnabled());
        QVERIFY(Run->Frame().isWindowModified());

        // Saved: unmarked, and undoing the saved edit marks it again.
        QVERIFY(Run->Frame().SendCommand(ID_FILE_SAVE));
        QVERIFY(!frame->isWindowModified());
        QVERIFY(!Run->Enabled(ID_FILE_SAVE));
        QVERIFY(Run->Frame().SendCommand(ID_EDIT_UNDO));
        QVERIFY(frame->isWindowModified());
        QVERIFY(Run->Enabled(ID_FILE_SAVE));
    }
};

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
