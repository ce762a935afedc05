// The handheld commands in the main window, against a simulated unit on
// COM1: once the status window has closed, the status bar says what the
// command did (files saved whole and where, how many were left partial,
// erased, formatted, the new rate).
#include "AppFixture.h"
#include "link/ui/EraseFilesDialog.h"
#include "link/ui/FileExistsDialog.h"
#include "link/ui/LinkStatusDialog.h"
#include "link/ui/LoadSaveFilesDialog.h"
#include "res/CommandIds.h"

#include "PtyUnit.h"
#include "QelUnit.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

// Each test follows one order: fill a folder that serves as the handheld's storage, start a
// simulated unit on a pseudo-terminal, point TARNWELL_PORT1 at its device, then start the
// application and send one command. The command returns after its dialogs have been answered, so
// the handlers that answer them are installed before it.
class TestLoadFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusBarNamesCountAndFolder_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("existing"); // already in the folder, unchanged by the download
        QTest::addColumn<bool>("overwrite");        // the answer when a file exists
        QTest::addColumn<bool>("hangUp");           // the unit hangs up in LINK01B.DAT
        QTest::addColumn<QString>("message");
        // The unit holds two files, so the count in the sentence is two less those refused or
        // broken off. The %1 is filled with the data folder later, when the folder is known.
        QTest::newRow("two new files") << 4800 << QStringList() << false << false << "2 files saved in %1";
        QTest::newRow("one skipped") << 4800 << QStringList{"LINK01B.DAT"} << false << false << "1 file saved in %1";
        QTest::newRow("one overwritten") << 4800 << QStringList{"LINK01B.DAT"} << true << false << "2 files saved in %1";
        // The part kept of a file is no file saved.
        for (const int rate : {300, 4800})
            QTest::addRow("one left partial, %d", rate) << rate << QStringList() << false << true
                                                        << "1 file saved in %1, 1 file left partial (.partial)";
    }
    void statusBarNamesCountAndFolder()
    {
        QFETCH(int, rate);
        QFETCH(QStringList, existing);
        QFETCH(bool, overwrite);
        QFETCH(bool, hangUp);
        QFETCH(QString, message);

        QTemporaryDir storage;
        for (const char *name : {"LINK01A.DAT", "LINK01B.DAT"}) {
            QFile file(storage.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1\t-0.37\t-0.25\r\n2\t-0.52\t-0.21\r\n");
        }
        // The rate is told to the unit alone; the test gives the application no setting for it, so
        // the rows at 300 and 4800 check that it gets along with either.
        QelUnit unit(storage.path(), rate);
        // Set before the line starts, so the fault is in place for the first exchange. It names
        // LINK01B.DAT, so LINK01A.DAT still arrives whole and the row expects one file saved and
        // one partial.
        if (hangUp) {
            QelFaults faults;
            faults.HangUpAfter = 20;
            faults.FaultFile = "LINK01B.DAT";
            unit.SetFaults(faults);
        }
        PtyUnit line(unit);
        QVERIFY(line.Open());
        line.Start();
        // Set between Open(), which provides the device path, and the start of the application,
        // which is to find the simulated unit as COM1.
        qputenv("TARNWELL_PORT1", line.DevicePath().toLocal8Bit());

        AppWorld world;
        const QString folder = world.Scratch.filePath(QStringLiteral("Data"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString &name : existing) {
            QFile file(QDir(folder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Marks the first run as done, so that the start keeps the DataDir stored next instead of
        // setting up default folders.
        world.Store(QStringLiteral("Settings/SetUpFlag"), 1);
        world.Store(QStringLiteral("Settings/DataDir"), folder);
        RunningApp run;
        QVERIFY(run.Start());

        // Save All in the real dialog; an existing file's question answered.
        const auto choose = WhenModal<LoadSaveFilesDialog>([](LoadSaveFilesDialog *dialog) {
            for (auto *box : dialog->findChildren<QCheckBox *>()) {
                if (box->text() == QStringLiteral("Save All"))
                    box->setChecked(true);
            }
            for (auto *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == QStringLiteral("Save"))
                    button->click();
            }
        });
        QString existsTitle;
        const auto exists = WhenModal<FileExistsDialog>([overwrite, &existsTitle](FileExistsDialog *dialog) {
            existsTitle = dialog->windowTitle();
            // accept() overwrites the file, reject() skips it; a skipped file is not counted as
            // saved.
            overwrite ? dialog->accept() : dialog->reject();
        });
        // A failure stays in the status window, with its reason, until the
        // user has read it and pressed OK.
        QString held;
        QString reason;
        // The status window is open during a normal download as well, so its appearance alone says
        // nothing; a failure shows in its button turning to OK. The timer looks for that while the
        // command's event loop runs. Without the click the window would stay open and hold up the
        // command.
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            for (auto *status : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<LinkStatusDialog *>(status);
                if (dialog && dialog->isVisible() && dialog->CancelButton()->text() == QLatin1String("OK")) {
                    held = dialog->Status();
                    reason = dialog->Detail();
                    dialog->CancelButton()->click();
                }
            }
        });
        reader.start(20);
        QVERIFY(run.Frame().SendCommand(ID_LOAD_FILES));
        // The line is stopped only now, since the command needs the unit answering until it
        // returns. Removing the variable keeps the dead device from later tests.
        line.Stop();
        qunsetenv("TARNWELL_PORT1");

        QCOMPARE(run.Frame().statusBar()->currentMessage(), message.arg(QDir::toNativeSeparators(folder)));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("LINK01A.DAT"))));
        // The question has a title of its own, not a placeholder.
        QCOMPARE(existsTitle, existing.isEmpty() ? QString() : QStringLiteral("File Exists"));
        if (hangUp) {
            QCOMPARE(held, QStringLiteral("Port Disconnected."));
            const QString partial = QDir(folder).filePath(QStringLiteral("LINK01B.DAT.partial"));
            QVERIFY2(reason.endsWith(QStringLiteral("The part received is kept as %1.").arg(QDir::toNativeSeparators(partial))),
                     qPrintable(reason));
            // What arrived is kept under its own .partial name, and no LINK01B.DAT may exist, so a
            // broken-off download cannot pass for a whole file.
            QVERIFY(QFile::exists(partial));
            QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("LINK01B.DAT"))));
        } else {
            // In the rows without a hang-up the OK button must never have appeared.
            QVERIFY(held.isEmpty());
        }
    }

    // A missing data folder is made before the download; one that cannot be
    // made (a file where a parent folder should be, which holds even for
    // root) is said once, and the unit is asked for no file. The link log's
    // folder, gone as well, is made again.
    void dataFolderMadeOrSaidOnce_data()
    {
        QTest::addColumn<bool>("makeable");
        QTest::newRow("missing, made") << true;
        QTest::newRow("a file in the way") << false;
    }
    void dataFolderMadeOrSaidOnce()
    {
        QFETCH(bool, makeable);

        QTemporaryDir storage;
        for (const char *name : {"LINK01A.DAT", "LINK01B.DAT"}) {
            QFile file(storage.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1\t-0.37\t-0.25\r\n");
        }
        QelUnit unit(storage.path());
        PtyUnit line(unit);
        QVERIFY(line.Open());
        line.Start();
        qputenv("TARNWELL_PORT1", line.DevicePath().toLocal8Bit());

        AppWorld world;
        // In one row this path is missing altogether; in the other an empty file is put there, and
        // no folder can be made below a file.
        const QString blocker = world.Scratch.filePath(QStringLiteral("Documents"));
        if (!makeable) {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString folder = QDir(blocker).filePath(QStringLiteral("My Tarnwell Files/Tarnwell Data Files"));
        const QString logFolder = world.Scratch.filePath(QStringLiteral("share/gone"));
        // QStandardPaths derives the log's location from XDG_DATA_HOME. The folder is named but
        // not made here, so the log needs it created.
        qputenv("XDG_DATA_HOME", logFolder.toLocal8Bit());
        world.Store(QStringLiteral("Settings/SetUpFlag"), 1);
        world.Store(QStringLiteral("Settings/DataDir"), folder);
        RunningApp run;
        QVERIFY(run.Start());

        const auto choose = WhenModal<LoadSaveFilesDialog>([](LoadSaveFilesDialog *dialog) {
            for (auto *box : dialog->findChildren<QCheckBox *>()) {
                if (box->text() == QStringLiteral("Save All"))
                    box->setChecked(true);
            }
            for (auto *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == QStringLiteral("Save"))
                    button->click();
            }
        });
        QVERIFY(run.Frame().SendCommand(ID_LOAD_FILES));
        line.Stop();
        qunsetenv("TARNWELL_PORT1");
        // Asked for while XDG_DATA_HOME is still set; after the next line the same call would name
        // another folder.
        const QString logPath = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/link.log");
        qunsetenv("XDG_DATA_HOME");

        QStringList sent;
        // Collects from the unit's own log what it was asked to send. This shows more than the
        // status bar can: a folder that cannot be made must stop the requests themselves.
        for (const QByteArray &entry : unit.Log()) {
            if (entry.contains(" send "))
                sent << QString::fromLatin1(entry);
        }
        const QString shownFolder = QDir::toNativeSeparators(folder);
        if (makeable) {
            QCOMPARE(run.Frame().statusBar()->currentMessage(), QStringLiteral("2 files saved in %1").arg(shownFolder));
            QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("LINK01A.DAT"))));
            QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("LINK01B.DAT"))));
            QCOMPARE(sent.size(), 2);
            QVERIFY(run.Ask->Asked.isEmpty());
        } else {
            // Two files are on the unit, yet the message may come just once. Checking the size
            // first also keeps first() from being called on an empty list.
            QCOMPARE(run.Ask->Asked.size(), 1);
            QCOMPARE(run.Ask->Asked.first(), QStringLiteral("Cannot make the folder %1:\n%2 is a file, not a folder.")
                                                 .arg(shownFolder, QDir::toNativeSeparators(blocker)));
            QCOMPARE(sent, QStringList());
            QCOMPARE(run.Frame().statusBar()->currentMessage(),
                     QStringLiteral("No files saved: the folder %1 could not be made").arg(shownFolder));
        }
        // Makes sure the path lies in the folder named above, so that finding a log in the next
        // check cannot be due to one from elsewhere.
        QVERIFY2(logPath.startsWith(logFolder), qPrintable(logPath));
        QVERIFY2(QFile::exists(logPath), qPrintable(logPath));
    }

    void sentenceAfterEachCommand_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("left"); // on the unit afterwards
        // The commands are cast to int because a row's values must have exactly the type the
        // column was declared with.
        QTest::newRow("erase two files") << int(ID_ERASE_FILES)
                                         << "2 files erased on the handheld: LINK01A.DAT, PATCH2.DAT"
                                         << QStringList{"LINK01B.DAT"};
        QTest::newRow("format") << int(ID_FORMAT_QEL) << "Handheld formatted: its storage is empty" << QStringList();
        QTest::newRow("baud 1200") << int(ID_BAUD_1200) << "Handheld and line now at 1200 baud"
                                   << QStringList{"LINK01A.DAT", "LINK01B.DAT", "PATCH2.DAT"};
    }
    void sentenceAfterEachCommand()
    {
        QFETCH(int, command);
        QFETCH(QString, sentence);
        QFETCH(QStringList, left);

        QTemporaryDir storage;
        for (const char *name : {"LINK01A.DAT", "LINK01B.DAT", "PATCH2.DAT"}) {
            QFile file(storage.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1\t-0.37\t-0.25\r\n");
        }
        QelUnit unit(storage.path());
        PtyUnit line(unit);
        QVERIFY(line.Open());
        line.Start();
        qputenv("TARNWELL_PORT1", line.DevicePath().toLocal8Bit());

        AppWorld world;
        RunningApp run;
        QVERIFY(run.Start());
        // Selects all names except LINK01B.DAT, which gives the two names in the expected sentence
        // and the one file left.
        const auto pick = WhenModal<EraseFilesDialog>([](EraseFilesDialog *dialog) {
            for (int row = 0; row < dialog->NameList()->count(); ++row) {
                QListWidgetItem *item = dialog->NameList()->item(row);
                item->setSelected(item->text() != QStringLiteral("LINK01B.DAT"));
            }
            for (auto *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == QStringLiteral("Erase"))
                    button->click();
            }
        });
        QString asked;
        // Answers Yes when a confirmation comes up. Without one, asked stays empty, which the last
        // check relies on: erasing and formatting must ask, a change of rate must not.
        const auto confirm = WhenModal<QMessageBox>([&asked](QMessageBox *box) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(run.Frame().SendCommand(command));
        line.Stop();
        qunsetenv("TARNWELL_PORT1");

        QCOMPARE(run.Frame().statusBar()->currentMessage(), sentence);
        // Looks into the unit's own storage, so a sentence that claims success without effect
        // fails. The listing is sorted by name, and the rows must give their left lists in that
        // order.
        QCOMPARE(QDir(storage.path()).entryList(QDir::Files, QDir::Name), left);
        QCOMPARE(asked.isEmpty(), command == ID_BAUD_1200);
    }
};

// The macro makes this a program of its own, with main() and the application object the dialogs
// need before they can be built.
QTEST_MAIN(TestLoadFiles)
#include "tst_loadfiles.moc"
