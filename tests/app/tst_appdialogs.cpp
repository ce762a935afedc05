// The shell's dialogs as real widgets: preferences, welcome, about, the
// message box and the user guide.
#include "AppFixture.h"
#include "TestFiles.h"
#include "app/AboutDialog.h"
#include "app/AppWizardHost.h"
#include "app/UserGuideWindow.h"
#include "app/WelcomeDialog.h"
#include "doc/CQelwinDoc.h"
#include "res/CommandIds.h"
#include "view/PreferencesDialog.h"
#include "wizard/WizardSheet.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Searches the dialog's buttons for an exact text, mnemonic ampersand included, and gives back the
// first match. The result is never null: without a match qFatal() ends the test program and prints
// the text looked for, so callers click the result directly.
QAbstractButton *Button(QWidget *dialog, const QString &text)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    qFatal("no button %s", qPrintable(text));
}
} // namespace

namespace {

// "Tarnwell 2.1 Report" for version 2.1.x: the title follows the build's version.
QString DefaultTitle()
{
    return QStringLiteral("Tarnwell %1 Report").arg(QStringLiteral(TARNWELL_VERSION).section(QLatin1Char('.'), 0, 1));
}

} // namespace

// Qt Test runs each private slot as a test; a slot named with _data fills the rows for its
// namesake. A WhenModal handler is installed before the command is sent, because the dialog's own
// event loop holds up the command and code after it would come too late to press a button.
class TestAppDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preferences_data()
    {
        QTest::addColumn<int>("storedPrecision");
        QTest::addColumn<QString>("newTitle"); // "" leaves the box as it is
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("expectedPrecision");
        QTest::addColumn<QString>("expectedTitle");
        QTest::newRow("OK unchanged rewrites all") << 101 << "" << true << 101 << DefaultTitle();
        QTest::newRow("precision 100 selects neither, OK stores 102") << 100 << "" << true << 102 << DefaultTitle();
        QTest::newRow("OK takes the edits") << 102 << "Link 9" << true << 102 << "Link 9";
        QTest::newRow("Cancel changes nothing") << 101 << "Link 9" << false << 101 << DefaultTitle();
    }
    void preferences()
    {
        QFETCH(int, storedPrecision);
        QFETCH(QString, newTitle);
        QFETCH(bool, ok);
        QFETCH(int, expectedPrecision);
        QFETCH(QString, expectedTitle);
        AppWorld world;
        RunningApp run;
        QVERIFY(run.Start());
        // Set after Start(), which leaves 101 on a clean store, so that the dialog opens with the
        // row's value.
        run.App.Precision = storedPrecision;
        QFile::remove(world.SettingsFile()); // only what the dialog writes remains

        bool neitherSelected = false;
        // The handler reads the two buttons before anything is clicked, since neitherSelected is
        // about how the dialog presents the stored precision, not about what OK makes of it.
        const auto watch = WhenModal<PreferencesDialog>([&](PreferencesDialog *dialog) {
            neitherSelected = !static_cast<QAbstractButton *>(dialog->Control(1076))->isChecked()
                              && !static_cast<QAbstractButton *>(dialog->Control(1077))->isChecked();
            if (!newTitle.isEmpty())
                static_cast<QLineEdit *>(dialog->Control(1046))->setText(newTitle);
            Button(dialog, ok ? QStringLiteral("OK") : QStringLiteral("Cancel"))->click();
        });
        QVERIFY(run.Frame().SendCommand(ID_PREFERENCES));
        // Holds in both directions: 100 must leave both buttons unchecked, while 101 and 102 must
        // have one of them checked.
        QCOMPARE(neitherSelected, storedPrecision == 100);
        QCOMPARE(run.App.Precision, expectedPrecision);
        QCOMPARE(run.App.Title, expectedTitle);
        if (ok) {
            QCOMPARE(world.Stored(QStringLiteral("Settings/Precision")).toInt(), expectedPrecision);
            QCOMPARE(world.Stored(QStringLiteral("Settings/Title")).toString(), expectedTitle);
            // The file was removed before the dialog opened and the handler edits at most the
            // title, so finding Operator, Customer and the loss budget here shows that OK writes
            // fields nobody touched.
            QCOMPARE(world.Stored(QStringLiteral("Settings/Operator")).toString(), QStringLiteral("Operator"));
            QCOMPARE(world.Stored(QStringLiteral("Settings/Customer")).toString(), QStringLiteral("Customer"));
            QCOMPARE(world.Stored(QStringLiteral("Settings/LossBudget")).toString(), QStringLiteral("2.0"));
            QCOMPARE(world.Stored(QStringLiteral("Settings/LossBudgetFlag")).toInt(), 0);
        } else {
            // Cancel must not even create the file that was removed above.
            QVERIFY(!QFile::exists(world.SettingsFile()));
        }
    }

    // The first two columns drive the test, the last three are what it expects: the result of
    // InitInstance(), the number of report windows and whether the wizard came up.
    void welcome_data()
    {
        QTest::addColumn<QString>("choice"); // a button text, or "Escape"
        QTest::addColumn<QString>("openFile"); // what the open prompt answers
        QTest::addColumn<bool>("runs");
        QTest::addColumn<int>("reports");
        QTest::addColumn<bool>("wizard");
        QTest::newRow("Escape ends the application") << "Escape" << "" << false << 0 << false;
        QTest::newRow("plain application") << "Start Tarnwell &Application" << "" << true << 0 << false;
        QTest::newRow("open a report") << "&Open Existing Report" << "UNI.DAT" << true << 1 << false;
        QTest::newRow("open cancelled") << "&Open Existing Report" << "" << true << 0 << false;
        QTest::newRow("wizard") << "Start Tarnwell &Wizard" << "" << true << 0 << true;
        // The wizard's button is the default and has the focus.
        QTest::newRow("Enter starts the wizard") << "Enter" << "" << true << 0 << true;
    }
    void welcome()
    {
        QFETCH(QString, choice);
        QFETCH(QString, openFile);
        QFETCH(bool, runs);
        QFETCH(int, reports);
        QFETCH(bool, wizard);
        AppWorld world;
        RunningApp run;
        // The answer to the open prompt is queued before the start, as the prompt comes up inside
        // InitInstance(). An empty string stands for a cancelled prompt, which still starts the
        // application but opens no report.
        if (choice == QLatin1String("&Open Existing Report"))
            run.Ask->Files << (openFile.isEmpty() ? QString() : TestFiles::Fixture(openFile));

        // Starts as false, so the check below also fails if the welcome dialog never came up.
        bool mainWindowHidden = false;
        const auto watch = WhenModal<WelcomeDialog>([&](WelcomeDialog *dialog) {
            mainWindowHidden = !run.App.MainWindow()->isVisible();
            if (choice == QLatin1String("Escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (choice == QLatin1String("Enter"))
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
            else
                Button(dialog, choice)->click();
        });
        // The wizard opens inside InitInstance() too, so its handler must be in place beforehand.
        // In rows without a wizard the handler stays unused and wizardShown remains false.
        bool wizardShown = false;
        const auto cancelWizard = WhenModal<WizardSheet>([&](WizardSheet *sheet) {
            wizardShown = true;
            sheet->CancelButton()->click();
        });
        // Called directly so that its result can be compared. Escape makes it return false, and
        // the main window must then stay hidden.
        QCOMPARE(run.App.InitInstance({}), runs);
        QCOMPARE(wizardShown, wizard);
        QVERIFY(mainWindowHidden);
        QCOMPARE(run.Frame().isVisible(), runs);
        QCOMPARE(run.WindowCount(), reports);
    }

    void aboutShowsVersion()
    {
        AppWorld world;
        RunningApp run;
        QVERIFY(run.Start());
        QStringList lines;
        const auto watch = WhenModal<AboutDialog>([&](AboutDialog *dialog) {
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                lines << edit->text();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("About Tarnwell"));
            Button(dialog, QStringLiteral("OK"))->click();
        });
        run.Frame().Commands().Action(ID_APP_ABOUT)->trigger();
        // Stops the test here on a wrong count, so the two indexes below stay in range.
        QCOMPARE(lines.size(), 2);
        // The build's project version, as --version and the package give it.
        QCOMPARE(lines[0], QStringLiteral("Tarnwell Application Version " TARNWELL_VERSION));
        QVERIFY(!lines[1].isEmpty());
    }

    void realMessageBoxAnswersSaveQuestion()
    {
        AppWorld world;
        CTarnwellApp app; // with the real prompts
        app.SplashMilliseconds = 0;
        QVERIFY(app.InitInstance({QStringLiteral("-dde")}));
        app.CurrentRequest.DataFile1 = TestFiles::Fixture(QStringLiteral("UNI.DAT"));
        app.CurrentRequest.KeepDataFiles = true;
        app.MainWindow()->SendCommand(ID_OPEN_DATA_FILE);
        QString asked, caption;
        // Text and caption are copied while the box is open, because the box may be gone once the
        // command returns. No then refuses to save.
        const auto watch = WhenModal<QMessageBox>([&](QMessageBox *box) {
            asked = box->text();
            caption = box->windowTitle();
            box->button(QMessageBox::No)->click();
        });
        app.MainWindow()->SendCommand(ID_FILE_CLOSE);
        RunningApp::Settle();
        QCOMPARE(asked, QStringLiteral("Save changes to Report?"));
        QCOMPARE(caption, QStringLiteral("Tarnwell"));
        // Answering No gives up the changes, not the closing: no report may be left open.
        QCOMPARE(app.OpenReportCount, 0);
    }

    // The wizard's questions (leave and lose the answers; build on two
    // files of the same measurements) default to No: Enter keeps the work.
    void wizardQuestionsDefaultToNo()
    {
        AppWorld world;
        CTarnwellApp app; // with the real prompts
        app.SplashMilliseconds = 0;
        QVERIFY(app.InitInstance({QStringLiteral("-dde")}));
        AppWizardHost host(app, *app.MainWindow());
        bool defaultIsNo = false;
        // Return is sent to the box without choosing a button, so the answer comes from the box's
        // default. The default is noted before the key press, which closes the box.
        const auto watch = WhenModal<QMessageBox>([&](QMessageBox *box) {
            defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // AskYesNo() returns after the handler has answered; false stands for No, which here means
        // staying in the wizard.
        QVERIFY(!host.AskYesNo(app.MainWindow(), QStringLiteral("Leave the wizard? The answers given so far are lost.")));
        QVERIFY(defaultIsNo);
    }

    void helpIndexShowsGuide()
    {
        AppWorld world;
        RunningApp run;
        QVERIFY(run.Start());
        run.Frame().show();
        QVERIFY(run.Frame().SendCommand(ID_HELP_INDEX));
        // The guide needs no WhenModal handler: the command returns while the guide stays open.
        // The null check stops the test before the pointer is used.
        auto *guide = run.Frame().findChild<UserGuideWindow *>();
        QVERIFY(guide);
        QVERIFY(guide->isVisible());
        QVERIFY(guide->GuideText().contains(QStringLiteral("Using Tarnwell")));
    }
};

// Supplies main() and the application object that widgets need. The .moc file is included because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestAppDialogs)
#include "tst_appdialogs.moc"
