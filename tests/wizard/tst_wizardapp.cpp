// The wizard in the running application: Start Wizard from the main window
// or from the welcome dialog, a bidirectional report from the simulated unit
// on COM1 (a pseudo-terminal holding the sample files), and the report on
// screen in its window. With TARNWELL_WIZARD_SHOTS=folder the welcome run
// keeps pictures of the way for the docs (wizard-1.png ...).

#include "../app/AppFixture.h"
#include "WizardTestHost.h"

#include "app/WelcomeDialog.h"
#include "link/ui/LinkStatusDialog.h"
#include "wizard/WizardIds.h"

#include <QAbstractButton>
#include <QDir>
#include <QScopeGuard>
#include <QSet>

namespace {

// Runs the whole application against a simulated unit and checks the report the wizard leaves on
// screen. A test fills the unit with the sample files read here, by name, and points
// TARNWELL_PORT1 at its device before the application objects are made. It then registers a
// watcher for the modal sheet and starts the wizard. The start call comes back after the wizard
// has closed, so a lambda called by the watcher plays the user meanwhile. What the lambda sees is
// kept in locals of the test and compared afterwards with the open document.
QMap<QString, QByteArray> Samples()
{
    QMap<QString, QByteArray> files;
    const QDir samples(QStringLiteral(TARNWELL_SAMPLES));
    for (const QString &name : samples.entryList(QDir::Files, QDir::Name)) {
        QFile file(samples.filePath(name));
        // qFatal ends the process, so a sample that cannot be read is reported by its name and not
        // as a puzzling difference in a report later on.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(name));
        files.insert(name, file.readAll());
    }
    return files;
}

// Pictures for the docs, only when asked for.
class Shots
{
public:
    // Folder is empty when no pictures are wanted and also when the variable is not set, so Take
    // needs a single test for both cases.
    explicit Shots(bool wanted) : Folder(wanted ? qEnvironmentVariable("TARNWELL_WIZARD_SHOTS") : QString()) {}
    void Take(QWidget *window)
    {
        if (Folder.isEmpty())
            return;
        // Pending layout and update events run first, so that the picture shows the window as the
        // last step left it.
        QCoreApplication::processEvents();
        // Count goes up before it is used, and only when a picture is taken: the first name is
        // wizard-1.png. The folder must exist, since saving a pixmap does not create one.
        const QString path = QStringLiteral("%1/wizard-%2.png").arg(Folder).arg(++Count);
        if (!window->grab().save(path))
            qWarning("cannot save %s", qPrintable(path));
    }

private:
    QString Folder;
    int Count = 0;
};

} // namespace

// Qt Test calls the private slots in their declared order. The slot ending in _data supplies the
// rows for its namesake, here one row for each way of starting the wizard.
class WizardApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bidirectionalReportFromTheUnit_data();
    void bidirectionalReportFromTheUnit();
    void aRefusedReportKeepsTheWizard();
};

void WizardApp::bidirectionalReportFromTheUnit_data()
{
    QTest::addColumn<bool>("welcome"); // started from the welcome dialog, else from the main window
    QTest::newRow("Start Wizard in the main window") << false;
    QTest::newRow("Start Tarnwell Wizard in the welcome dialog") << true;
}

// Both rows share one walk through the pages and one set of checks, so the report has to come out
// the same from either start. A single unit supplies both directions over one port.
void WizardApp::bidirectionalReportFromTheUnit()
{
    QFETCH(bool, welcome);

    // The unit is made first because its device path goes into the environment, and as the
    // earliest local it is also destroyed last, after the application that talks to it.
    SimulatedUnit unit(Samples());
    qputenv("TARNWELL_PORT1", unit.Device().toLocal8Bit());
    // A failing QVERIFY or QCOMPARE returns from the function at once. The guard clears the
    // variable on that way out too, so the next row never inherits the path of a unit that is
    // gone.
    const auto unsetPort = qScopeGuard([] { qunsetenv("TARNWELL_PORT1"); });
    AppWorld world;
    RunningApp run;
    Shots shots(welcome); // the whole way, from the welcome dialog

    // The timer below may see the same window many times; a set reduces those sightings to the
    // distinct owners.
    QSet<QWidget *> statusOwners;
    WizardSheet *wizardSheet = nullptr;
    // A check that fails in here returns from this lambda alone, not from the test. The caller
    // therefore has to close a sheet that is still visible.
    const auto driveWizard = [&](WizardSheet *sheet) {
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        WizardDriver wizard(*sheet);
        wizard.Type(IdcTitleEdit, QStringLiteral("Link 01, building A to B"));
        shots.Take(sheet);
        wizard.Next();
        wizard.Next(); // single-fibre connector
        wizard.Next(); // single-mode
        wizard.Click(IdcRadio2); // bi-directional
        wizard.Next();
        wizard.Click(IdcRadio1); // on one unit
        wizard.Next();
        // One unit serves both directions, so there is a single port page, and COM1 is already
        // chosen on it without a click.
        QCOMPARE(wizard.Id(), int(PagePortFirst));
        QVERIFY(wizard.Control<QAbstractButton>(IdcRadio1)->isChecked()); // COM1
        shots.Take(sheet);

        // The status window of the listing belongs to the wizard, so its
        // Cancel takes clicks while the modal wizard is up.
        QTimer watch;
        // The status window comes and goes while Next is still running, so it can be seen only
        // from a timer that fires during that call.
        connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (qobject_cast<LinkStatusDialog *>(window) && window->isVisible())
                    statusOwners.insert(window->parentWidget());
            }
        });
        watch.start(5);
        wizard.Next();
        // Stopped right after the listing, so status windows of the later downloads are not
        // counted.
        watch.stop();
        QCOMPARE(wizard.Id(), int(PageUnitFileA));
        QVERIFY(wizard.Entries(IdcList).contains(QStringLiteral("LINK01A.DAT")));
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("LINK01A.DAT")));
        shots.Take(sheet);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitFileB));
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("LINK01B.DAT")));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageBudget));
        wizard.Click(IdcRadio2); // apply a budget
        wizard.Type(IdcEdit, QStringLiteral("0.5"));
        wizard.Type(IdcCustomer, QStringLiteral("Campus Works"));
        wizard.Type(IdcOperator, QStringLiteral("J. Field"));
        shots.Take(sheet);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageFinish));
        wizard.Finish();
    };

    auto wizardWatch = WhenModal<WizardSheet>([&](WizardSheet *sheet) {
        // Stored before the drive begins, so the test can tell a wizard that never opened from one
        // that failed on the way. Later it is compared as an address and not dereferenced.
        wizardSheet = sheet;
        driveWizard(sheet);
        // Still visible means that a check failed before Finish closed the sheet; without the
        // reject its modal loop would go on and the test would hang.
        if (sheet->isVisible())
            sheet->reject();
    });
    if (welcome) {
        auto welcomeWatch = WhenModal<WelcomeDialog>([&](WelcomeDialog *dialog) {
            shots.Take(dialog);
            for (auto *button : dialog->findChildren<QAbstractButton *>()) {
                // The text of a button includes its mnemonic mark, so the ampersand belongs to the
                // comparison.
                if (button->text() == QStringLiteral("Start Tarnwell &Wizard"))
                    button->click();
            }
        });
        QVERIFY(run.Start({}));
    } else {
        QVERIFY(run.Start());
        run.Frame().show();
        QVERIFY(run.Frame().SendCommand(ID_START_WIZARD));
    }
    QVERIFY(wizardSheet);
    // Exactly one owner, the sheet. An empty set would mean that the status window was never seen
    // at all.
    QCOMPARE(statusOwners, QSet<QWidget *>{wizardSheet});
    QCOMPARE(run.Ask->Asked.first(), QStringLiteral("Please Make Sure QEL 1 is Connected to the Selected Port!"));
    // The connection question was the only message: the second listing, both downloads and the
    // report added none. If there are more, the failure prints them all.
    QVERIFY2(run.Ask->Asked.size() == 1, qPrintable(run.Ask->Asked.join(QLatin1Char('|'))));
    QCOMPARE(run.Frame().Handheld().WizardActive, false);

    // The report is open in its window, on screen.
    QCOMPARE(run.App.OpenReportCount, 1);
    QCOMPARE(run.WindowCount(), 1);
    QVERIFY(run.Frame().isVisible());
    QVERIFY(run.ShowsReportSet());
    CChildFrame *child = run.Frame().ActiveChildFrame();
    QVERIFY(child && child->isVisible());
    const CQelwinDoc &doc = child->Document();
    const QList<QByteArray> rows = RowTexts(doc);
    QCOMPARE(rows.size(), 15); // heading, wavelengths, reference and 12 fibres
    // The last two columns are the means of the two directions. For fibre 1 at 1310nm that is
    // (0.37 + 0.29) / 2 = 0.33, and at 1550nm (0.25 + 0.23) / 2 = 0.24. The reference row leaves
    // them empty.
    QCOMPARE(rows.mid(0, 4),
             (QList<QByteArray>{"\tLoss A => B\t\tLoss B => A\t\tBiDirectional Loss",
                                "Wavelength\t1310nm\t1550nm\t1310nm\t1550nm\t1310nm\t1550nm",
                                "Ref\t-7.25dBm\t-7.90dBm\t-7.31dBm\t-7.84dBm\t\t",
                                "1\t0.37\t0.25\t0.29\t0.23\t0.33\t0.24"}));
    QCOMPARE(HeaderValue(doc, "Data Files Used"), QByteArray("LINK01A.DAT, LINK01B.DAT"));
    QCOMPARE(HeaderValue(doc, "Customer"), QByteArray("Campus Works"));
    QCOMPARE(HeaderValue(doc, "QEL Model"), QByteArray("QEL-2 1310/1550"));
    QCOMPARE(HeaderValue(doc, "QEL Serial #"), QByteArray("1001"));
    QCOMPARE(HeaderValue(doc, "Title"), QByteArray("Link 01, building A to B"));
    QCOMPARE(HeaderValue(doc, "LossBudgetFlag"), QByteArray("1"));
    // The downloads were read and deleted.
    QCOMPARE(QDir(run.App.TempA).entryList(QDir::Files), QStringList{});
    QCOMPARE(QDir(run.App.TempB).entryList(QDir::Files), QStringList{});

    child->showMaximized();
    // The sixth picture of the welcome run, after the welcome dialog, title, port, file A and
    // budget.
    shots.Take(&run.Frame());
    RunningApp::Settle();
}

// Files the report refuses: the reason is shown over the wizard, which then
// offers location B's files again with every answer kept; when it closes,
// the keys belong to the main window.
void WizardApp::aRefusedReportKeepsTheWizard()
{
    QMap<QString, QByteArray> files = Samples();
    // Nothing but the wavelengths differs from LINK01B.DAT, so they alone can cause the refusal:
    // 1490/1625 against the 1310/1550 of location A.
    files.insert(QStringLiteral("OTHERWL.DAT"), QByteArray(files.value(QStringLiteral("LINK01B.DAT")))
                                                   .replace("Wavelength\t1310\t1550", "Wavelength\t1490\t1625"));
    SimulatedUnit unit(files);
    qputenv("TARNWELL_PORT1", unit.Device().toLocal8Bit());
    const auto unsetPort = qScopeGuard([] { qunsetenv("TARNWELL_PORT1"); });
    AppWorld world;
    RunningApp run;

    WizardSheet *wizardSheet = nullptr;
    const auto driveWizard = [&](WizardSheet *sheet) {
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        WizardDriver wizard(*sheet);
        wizard.Type(IdcTitleEdit, QStringLiteral("Link 01"));
        wizard.Next();
        wizard.Next();
        wizard.Next();
        wizard.Click(IdcRadio2); // bi-directional
        wizard.Next();
        wizard.Click(IdcRadio1); // on one unit
        wizard.Next();
        wizard.Next(); // COM1
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("LINK01A.DAT")));
        wizard.Next();
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("OTHERWL.DAT")));
        wizard.Next();
        // The odd file is downloaded and accepted here; the mismatch comes to light only when
        // Finish tries to build the report.
        QVERIFY2(wizard.Id() == PageBudget, qPrintable(run.Ask->Asked.join(QLatin1Char('|'))));
        wizard.Type(IdcCustomer, QStringLiteral("Campus Works"));
        wizard.Next();
        wizard.Finish();

        QVERIFY(sheet->isVisible());
        QCOMPARE(wizard.Id(), int(PageUnitFileB));
        QCOMPARE(run.Ask->Asked.last(), QStringLiteral("Files are not comparable\nNo report will be created."));
        // The message must belong to the sheet, which is modal, and not to the main window behind
        // it.
        QCOMPARE(run.Ask->MessageOwners.last(), sheet);
        QCOMPARE(run.App.OpenReportCount, 0);
        // Only B is chosen again. The file of A and the customer come from the first pass.
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("LINK01B.DAT")));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageBudget));
        QCOMPARE(wizard.Control<QLineEdit>(IdcCustomer)->text(), QStringLiteral("Campus Works"));
        wizard.Next();
        wizard.Finish();
    };
    auto wizardWatch = WhenModal<WizardSheet>([&](WizardSheet *sheet) {
        wizardSheet = sheet;
        driveWizard(sheet);
        if (sheet->isVisible())
            sheet->reject();
    });
    QVERIFY(run.Start());
    run.Frame().show();
    QVERIFY(run.Frame().SendCommand(ID_START_WIZARD));
    QVERIFY(wizardSheet);

    // Finish was pressed twice, yet one report is open: the refused attempt left no window behind.
    QCOMPARE(run.App.OpenReportCount, 1);
    const CQelwinDoc &doc = run.Frame().ActiveChildFrame()->Document();
    QCOMPARE(HeaderValue(doc, "Title"), QByteArray("Link 01"));
    QCOMPARE(HeaderValue(doc, "Customer"), QByteArray("Campus Works"));
    QCOMPARE(HeaderValue(doc, "Data Files Used"), QByteArray("LINK01A.DAT, LINK01B.DAT"));
    QVERIFY(QTest::qWaitForWindowActive(&run.Frame()));
    QCOMPARE(QApplication::activeWindow(), &run.Frame());
    RunningApp::Settle();
}

QTEST_MAIN(WizardApp)
#include "tst_wizardapp.moc"
