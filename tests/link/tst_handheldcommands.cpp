// The handheld commands of the main window, through its real dialogs under
// the offscreen platform, against the simulated unit on COM1.
#include "../app/AppFixture.h"
#include "SimulatedUnit.h"

#include "link/ui/ConfigFileDialog.h"
#include "link/ui/EraseFilesDialog.h"
#include "link/ui/FileExistsDialog.h"
#include "link/ui/LinkStatusDialog.h"
#include "link/ui/LoadSaveFilesDialog.h"
#include "res/CommandIds.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Returns an empty array both for a missing file and for an empty one, so a comparison with
// non-empty text also proves that the file was written.
QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Matches the label exactly and returns the first hit, or null when no button carries that text.
// Callers use the result at once, so the text given must be the dialog's own, letter for letter.
QPushButton *Button(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Answers yes/no questions without opening a box: the text goes to the record of the base class
// and the reply is whatever the test put in ConfirmAnswer beforehand.
class LinkPrompts : public ScriptedPrompts
{
public:
    bool Confirm(QWidget *, const QString &text, QMessageBox::Icon) override
    {
        Asked << text;
        return ConfirmAnswer;
    }
    bool ConfirmAnswer = true;
};

// What the status window holds for the user to read at the end of an
// operation: its status and reason, each time, then OK is pressed.
struct HeldReader
{
    // Polls every 20 ms. Timer events are also delivered inside the event loop of a modal window,
    // so this can read and close the status window while the command under test is still waiting
    // for it.
    HeldReader()
    {
        // The connection has no context object, but its sender is a member of this struct, so it
        // ends with the object that the captured `this` points to.
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            for (auto *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<LinkStatusDialog *>(widget);
                // The button reading OK is the sign that the operation has ended; a window still
                // at work is left alone and looked at again on the next tick.
                if (dialog && dialog->isVisible() && dialog->CancelButton()->text() == QLatin1String("OK")) {
                    Held << dialog->Status();
                    Reasons << dialog->Detail();
                    // Runs after the texts are recorded but before the click, so a test can sample
                    // its own state while the window is still up.
                    if (OnHeld)
                        OnHeld();
                    dialog->CancelButton()->click();
                }
            }
        });
        Timer.start(20);
    }
    QTimer Timer;
    QStringList Held;
    QStringList Reasons;
    std::function<void()> OnHeld;
};

} // namespace

// Most tests here build a simulated unit, start the real application on it and send a menu command
// by its id. A modal dialog keeps the command from returning, so its script is registered with
// WhenModal first and runs while SendCommand is still on the stack. The later tests build a dialog
// directly and need neither unit nor application.
class TestHandheldCommands : public QObject
{
    Q_OBJECT

    struct LinkApp
    {
        explicit LinkApp(const SimulatedUnit &unit)
        {
            // Points the program's first port at the pseudo-terminal of this unit. It must be set
            // before the test calls Run.Start() and sends commands.
            qputenv("TARNWELL_PORT1", unit.Device().toLocal8Bit());
            auto prompts = std::make_unique<LinkPrompts>();
            // The plain pointer is taken before ownership moves to the application. Ask therefore
            // only looks at the prompts, and serves as long as the application holds them.
            Ask = prompts.get();
            Run.App.SetPrompts(std::move(prompts));
        }
        // Keeps the device name of this unit from reaching the next test, whose unit has a device
        // of its own.
        ~LinkApp() { qunsetenv("TARNWELL_PORT1"); }

        // Declared before Run, so it is destroyed after it: the scratch folder and settings
        // outlive the application that uses them.
        AppWorld World;
        RunningApp Run;
        LinkPrompts *Ask;
    };

private Q_SLOTS:
    void loadFilesFromQelDownloadsTheSamples()
    {
        SimulatedUnit unit;
        LinkApp app(unit);
        QVERIFY(app.Run.Start());
        // Set without a trailing separator on purpose: the command is expected to hand it back,
        // and store it, with one added.
        app.Run.App.DataDir = app.World.Scratch.path();
        QStringList offered;
        auto watch = WhenModal<LoadSaveFilesDialog>([&](LoadSaveFilesDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            dialog->findChildren<QCheckBox *>().first()->click(); // "Save All"
            Button(dialog, "Save")->click();
        });
        QVERIFY(app.Run.Frame().SendCommand(ID_LOAD_FILES));
        QCOMPARE(offered, SimulatedUnit::AllSamples());
        const QString folder = app.World.Scratch.path() + QLatin1Char('/');
        QCOMPARE(app.Run.App.DataDir, folder);
        QCOMPARE(app.World.Stored("Settings/DataDir").toString(), folder);
        // The model block follows the sample bytes although the script never touched that option,
        // because the dialog starts with it switched on.
        for (const QString &name : SimulatedUnit::AllSamples())
            QCOMPARE(Content(folder + name),
                     Content(QStringLiteral(TARNWELL_SAMPLES "/") + name)
                         + "[HEADER]\r\nQEL Model\tQEL-2 1310/1550\r\nQEL Serial #\t1001\r\n");
        // The busy flag has to be cleared at the end of a command, here after a complete download.
        QVERIFY(!app.Run.Frame().Handheld().LinkBusy);
    }

    void baudItemsFollowTheUnit()
    {
        SimulatedUnit unit;
        LinkApp app(unit);
        QVERIFY(app.Run.Start());
        CommandRouter &commands = app.Run.Frame().Commands();
        QVERIFY(*commands.State(ID_BAUD_4800).Checked);
        QVERIFY(app.Run.Frame().SendCommand(ID_BAUD_1200));
        // Asks the unit itself for its rate, so a menu that merely moved its check mark would not
        // pass.
        QCOMPARE(unit.Unit.Rate(), 1200);
        QVERIFY(*commands.State(ID_BAUD_1200).Checked);
        QVERIFY(!*commands.State(ID_BAUD_4800).Checked);
        QVERIFY(commands.Action(ID_BAUD_1200)->isChecked());

        // Help > Save Link Log: the record of the line goes where the user says.
        const QString copy = app.World.Scratch.filePath(QStringLiteral("copy.log"));
        // Queued before the command, since the file prompt is answered from this queue while the
        // command runs.
        app.Ask->Files.enqueue(copy);
        QVERIFY(app.Run.Frame().SendCommand(ID_SAVE_LINK_LOG));
        const QByteArray log = Content(copy);
        QVERIFY(log.contains("change baud on COM1"));
        // The log writes the closing carriage return as its hex value in angle brackets, so the
        // command `baud 1200` appears as `baud 1200<0D>`.
        QVERIFY(log.contains("sent  baud 1200<0D>"));
        QVERIFY(log.contains("----  rate 1200"));
        QVERIFY(log.contains("outcome: done"));
    }

    // A successful setup raises the id by one as a number: 0099 becomes 100, without its leading
    // zeros. The first dialog shows 0, as no id has been used yet.
    void setupSeriesReopensWithTheNextId()
    {
        SimulatedUnit unit(4800, {});
        LinkApp app(unit);
        QVERIFY(app.Run.Start());
        QFile config(app.World.Scratch.filePath("site.cfo"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Two lines, which is the count the closing status reports.
        config.write("lang en\nbeep off\n");
        config.close();

        QStringList shownIds;
        auto first = WhenModal<ConfigFileDialog>([&](ConfigFileDialog *dialog) {
            shownIds << dialog->SerialEdit()->text();
            dialog->selectFile(config.fileName());
            dialog->SerialEdit()->setText("0099");
            // accept() is called through QDialog, where it is public; being virtual, it still runs
            // the version of the actual dialog.
            static_cast<QDialog *>(dialog)->accept();
        });
        // The unit configured is said before the next one is offered.
        HeldReader reader;
        // Stays -1 if the status window is never held, which the comparison with 1 below would
        // then reveal.
        qsizetype offeredWhenHeld = -1;
        reader.OnHeld = [&] { offeredWhenHeld = shownIds.size(); };
        QVERIFY(app.Run.Frame().SendCommand(ID_SETUP_HANDHELD));
        QTRY_COMPARE(unit.Unit.ConfigId(), QByteArray("0099"));
        QCOMPARE(reader.Held, QStringList{"Unit configured: id 0099, 2 lines."});
        // One dialog had been shown when the status was held, so the second had not yet opened
        // over it.
        QCOMPARE(offeredWhenHeld, 1);
        // The command comes again by itself; this time the user cancels.
        auto second = WhenModal<ConfigFileDialog>([&](ConfigFileDialog *dialog) {
            shownIds << dialog->SerialEdit()->text();
            dialog->reject();
        });
        // Waiting runs the event loop, which is where the repeated command opens its dialog.
        QTRY_COMPARE(shownIds.size(), 2);
        QCOMPARE(shownIds, QStringList({"0", "100"}));
    }

    // The counterpart of the series test: a failure must not use up the id, and the text typed is
    // offered again as it stood.
    void setupOfAFailedUnitIsNotCounted()
    {
        SimulatedUnit unit(4800, {});
        unit.Pty->Stop(); // a unit switched off
        LinkApp app(unit);
        QVERIFY(app.Run.Start());
        QFile config(app.World.Scratch.filePath("site.cfo"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("lang en\r\n");
        config.close();

        QStringList shownIds;
        auto first = WhenModal<ConfigFileDialog>([&](ConfigFileDialog *dialog) {
            shownIds << dialog->SerialEdit()->text();
            dialog->selectFile(config.fileName());
            dialog->SerialEdit()->setText("0099");
            static_cast<QDialog *>(dialog)->accept();
        });
        HeldReader reader;
        QVERIFY(app.Run.Frame().SendCommand(ID_SETUP_HANDHELD));
        // Reported as failed, with why; the next dialog offers the same id.
        QCOMPARE(reader.Held, QStringList{"No Handheld Connected."});
        // The reason names each rate that was tried, in order, starting from the current one.
        QCOMPARE(reader.Reasons, QStringList{"No unit answered on " + unit.Device() + " at 4800, 2400, 1200 or 300 baud."});
        auto second = WhenModal<ConfigFileDialog>([&](ConfigFileDialog *dialog) {
            shownIds << dialog->SerialEdit()->text();
            dialog->reject();
        });
        QTRY_COMPARE(shownIds.size(), 2);
        // 0099 comes back with its zeros; had the setup counted, the field would show 100 as in
        // the series test.
        QCOMPARE(shownIds, QStringList({"0", "0099"}));
        QCOMPARE(app.Run.Frame().Handheld().ConfigId, QByteArray("0099"));
        // The folder chosen in is kept for the prompt of the next start.
        QCOMPARE(app.World.Stored(QStringLiteral("Settings/ConfigDir")).toString(),
                 QDir::toNativeSeparators(app.World.Scratch.path()));
    }

    void fileExistsDialogRefusesLongNames()
    {
        FileExistsDialog dialog(QStringLiteral("LINK01A.DAT"), nullptr);
        QString refused;
        // Replaces the way a refusal is shown, so its text is captured and no message box blocks
        // the test.
        dialog.Refuse = [&](const QString &text) { refused = text; };
        dialog.show();
        // Nine characters, a dot and three more make 13, one over the limit.
        dialog.NameEdit()->setText(QStringLiteral("THIRTEEN1.DAT"));
        Button(&dialog, "Save")->click();
        QCOMPARE(refused, QStringLiteral("Please enter no more than 12 characters."));
        QVERIFY(dialog.isVisible());
        // An empty name does not close the dialog either.
        dialog.NameEdit()->clear();
        Button(&dialog, "Save")->click();
        QVERIFY(dialog.isVisible());
        dialog.NameEdit()->setText(QStringLiteral("NEW.DAT"));
        Button(&dialog, "Save")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Name(), QStringLiteral("NEW.DAT"));
    }

    void loadSaveDialogKeepsItsFolderAndWantsAName()
    {
        LoadSaveFilesDialog dialog({"PATCH2.DAT", "LINK01A.DAT"}, QStringLiteral("/data/qel"), nullptr);
        // An empty folder is the answer of a cancelled chooser, and must leave the present folder
        // in place.
        dialog.BrowseFolder = [](QWidget *, const QString &) { return QString(); }; // cancelled
        dialog.show();
        Button(&dialog, "Browse for a new directory")->click();
        QCOMPARE(dialog.Folder(), QStringLiteral("/data/qel"));
        Button(&dialog, "Save")->click(); // nothing selected, "Save All" cleared
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.IncludeModel());
        auto *list = dialog.findChild<QListWidget *>();
        QCOMPARE(list->item(0)->text(), QStringLiteral("LINK01A.DAT")); // sorted
        // The second row is PATCH2.DAT, though it was passed in first: rows follow the sorted
        // order, not the order of the constructor.
        list->item(1)->setSelected(true);
        Button(&dialog, "Save")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ChosenNames(), QList<QByteArray>{"PATCH2.DAT"});
    }

    void unrequestableNamesAreMarkedNotChanged()
    {
        // The hex escape ends at the T, which is no hex digit, so the name begins with the single
        // byte C9. That byte sorts after B and P and puts the name last.
        LoadSaveFilesDialog dialog({"PATCH2.DAT", "B>C.DAT", "\xC9TAGE.DAT"}, QStringLiteral("/data/qel"), nullptr);
        dialog.show();
        auto *list = dialog.findChild<QListWidget *>();
        QCOMPARE(list->item(0)->text(), QStringLiteral("B>C.DAT"));
        QCOMPARE(list->item(0)->toolTip(), QStringLiteral("Cannot be asked for as listed: it holds '>', which ends the unit's answers."));
        // Drawn in the colour of disabled text, yet the row can still be selected, as selectAll()
        // shows below.
        QCOMPARE(list->item(0)->foreground(), QPalette().brush(QPalette::Disabled, QPalette::Text));
        QCOMPARE(list->item(1)->toolTip(), QString()); // PATCH2.DAT
        QCOMPARE(list->item(2)->toolTip(), QString()); // a Latin-1 letter is asked for as it is
        // Chosen as they were listed: a transfer skips them with the reason.
        list->selectAll();
        Button(&dialog, "Save")->click();
        QCOMPARE(dialog.ChosenNames(), (QList<QByteArray>{"B>C.DAT", "PATCH2.DAT", "\xC9TAGE.DAT"}));
    }

    void eraseDialogWantsAName()
    {
        EraseFilesDialog dialog({"B.DAT", "A.DAT"}, nullptr);
        dialog.show();
        // With no name selected the button does nothing, so an erase cannot start with an empty
        // list.
        Button(&dialog, "Erase")->click();
        QVERIFY(dialog.isVisible());
        dialog.NameList()->selectAll();
        Button(&dialog, "Erase")->click();
        QCOMPARE(dialog.ChosenNames(), QList<QByteArray>({"A.DAT", "B.DAT"}));
    }

    void serialFieldTakesNoControlCharacters()
    {
        ConfigFileDialog dialog(QString(), "7", nullptr);
        QLineEdit *serial = dialog.SerialEdit();
        QCOMPARE(serial->text(), QStringLiteral("7"));
        serial->clear();
        QTest::keyClicks(serial, QStringLiteral("12"));
        // Tries control characters by two routes, a key combination and an insertion by program.
        // Commands to the unit end in a carriage return, so an id must not bring one along.
        QTest::keyClick(serial, Qt::Key_J, Qt::ControlModifier);
        serial->insert(QStringLiteral("\r"));
        QCOMPARE(dialog.ConfigId(), QByteArray("12"));
        QCOMPARE(serial->maxLength(), 19);
    }
};

// Creates a full QApplication, which the dialogs need. The moc file is included below because the
// Q_OBJECT class lives in this source file.
QTEST_MAIN(TestHandheldCommands)
#include "tst_handheldcommands.moc"
