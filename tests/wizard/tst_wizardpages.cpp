// The wizard's navigation rules, each page's checks and refusals, the
// handheld listings on the port pages, and the container's own pieces.

#include "WizardTestHost.h"

#include "wizard/CenterWindowOn.h"
#include "wizard/ConnectorPage.h"
#include "wizard/DataFilePrompt.h"
#include "wizard/TitleFont.h"
#include "wizard/WizardIds.h"
#include "wizard/WizardPictures.h"

#include "link/LinkStopFlag.h"
#include "res/AccessibleAnnouncer.h"

#include <QAccessible>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Checks the wizard page by page, without the main window. WizardTestHost stands in for the
// program: it holds settings, ports and prompt answers, and records warnings, commands and the
// finished request. RunWizard opens the wizard on it and hands a WizardDriver to a lambda, which
// plays the user. Checks on pages belong inside that lambda; checks on the request, the document
// and the warnings come after RunWizard, when the wizard has closed. SetUp takes connector, method
// and location and walks to the page that follows from them, and data comes from a temporary
// folder or a simulated unit.
const QByteArray Data = "Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n1\t0.37\t0.25\r\n2\t0.52\t0.21\r\n";
// Fibres 1 and 3 here, 2 and 4 in EvenData, while Data holds 1 and 2. The odd and even files
// together make a report of seven lines: heading, wavelengths, reference and four fibres.
const QByteArray OddData = "Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n1\t0.35\t0.22\r\n3\t0.41\t0.30\r\n";
const QByteArray EvenData = "Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n2\t0.33\t0.21\r\n4\t0.44\t0.31\r\n";

bool Checked(WizardDriver &wizard, int id)
{
    return wizard.Control<QRadioButton>(id)->isChecked();
}

} // namespace

// The slots that run the wizard make a host of their own, so settings, answers and warnings do not
// pass from one slot or row to the next.
class WizardPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backReturnsWhereTheUserCameFrom();
    void nextBackNextKeepsTheHistory();
    void refusals_data();
    void refusals();
    void connectorCounts_data();
    void connectorCounts();
    void twoUnitsOfferedOnlyWhenUsable();
    void keepDataFilesFollowsTheLastNext();
    void budget_data();
    void budget();
    void textsAreCut();
    void cancelEndsTheRun();
    void twoRunsStartEmpty();
    void buttonSetsHeaderAndPictures();
    void pagesAreSpoken_data();
    void pagesAreSpoken();
    void connectorPageNamesTheOddEvenFiles();
    void diskPages();
    void typedDiskPath_data();
    void typedDiskPath();
    void customerAndOperatorHints_data();
    void customerAndOperatorHints();
    void portPageListings_data();
    void portPageListings();
    void unitPagesPickFiles();
    void arrowsOnLocationBStartPastTheFileOfA();
    void wrongKindOnPageB_data();
    void wrongKindOnPageB();
    void failedDownloadsStay_data();
    void failedDownloadsStay();
    void secondListingFails();
    void namesSortedAndSavedAsTheTransferSavesThem();
    void backDuringAListingWaitsForIt();
    void dataFilePrompt();
    void centring_data();
    void centring();
    void titleFont();
};

void WizardPages::backReturnsWhereTheUserCameFrom()
{
    WizardTestHost host;
    host.PromptAnswers = {QString()};
    RunWizard(host, [&](WizardDriver &wizard) {
        // After a jump: the disk file page goes back to the data location page,
        // not to the page before it in page order.
        wizard.SetUp(1, 0, 4);
        QCOMPARE(wizard.Id(), int(PageDiskFileA));
        wizard.Back();
        QCOMPARE(wizard.Id(), int(PageDataLocation));
        // The history holds the pages behind the current one, oldest first: welcome 140, connector
        // 122, fibre type 141 and test method 123. The page on show is not in it.
        QCOMPARE(wizard.History(), (QList<int>{140, 122, 141, 123}));

        // After a refused Next: Back leaves the refusing page for the one before it.
        wizard.Back();
        wizard.Back();
        wizard.Back();
        QCOMPARE(wizard.Id(), int(PageConnector));
        wizard.Click(IdcRadio3);
        // Zero is a number the connector page refuses, so the Next below fails on the page's own
        // check.
        wizard.SetComboText(QStringLiteral("0"));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageConnector));
        // A refusal leaves Next on, so the user can correct the answer and try again.
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        wizard.Back();
        QCOMPARE(wizard.Id(), int(PageWelcome));
        QCOMPARE(wizard.History(), QList<int>{});
        QCOMPARE(wizard.Buttons(), QStringLiteral("-N-"));
    });
    // One warning, from the refused Next. Back left the page with the 0 still in the box and did
    // not check it.
    QCOMPARE(host.Warnings, QStringList{"Number of Fibers Can NOT be 0!"});
}

void WizardPages::nextBackNextKeepsTheHistory()
{
    WizardTestHost host;
    RunWizard(host, [&](WizardDriver &wizard) {
        // Dual fibre, bi-directional, files on disk: this leads to the odd/even page of location
        // A.
        wizard.SetUp(2, 1, 4);
        QCOMPARE(wizard.Id(), int(PageDiskOddEvenA));
        const QList<int> first = wizard.History();
        QCOMPARE(first, (QList<int>{140, 122, 141, 123, 121}));
        wizard.Back();
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageDiskOddEvenA));
        // Back takes the data location page, 121, off the history and Next puts it there again. A
        // list that only grew would hold it twice, and Back would then need two clicks.
        QCOMPARE(wizard.History(), first);
    });
}

void WizardPages::refusals_data()
{
    // The page decides where the input goes: the combo box of the connector page, or the edit of
    // the fibre type or budget page.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");

    QTest::newRow("connector: empty count") << int(PageConnector) << "" << "Please Enter a Number of Fibers per Connector!";
    QTest::newRow("connector: zero") << int(PageConnector) << "0" << "Number of Fibers Can NOT be 0!";
    // A negative count gets the same message as zero.
    QTest::newRow("connector: negative") << int(PageConnector) << "-3" << "Number of Fibers Can NOT be 0!";
    QTest::newRow("fibre type: empty other") << int(PageFiberType) << "" << "MSG: Please Enter a Fiber Type!";
    QTest::newRow("budget: YES with an empty budget") << int(PageBudget) << "" << "Please enter a budget value!";
    // The budget must be a plain decimal number; a hexadecimal form is refused and quoted in the
    // message.
    QTest::newRow("budget: not a number") << int(PageBudget) << "0x1" << "Loss budget \"0x1\" is not a number of dB.";
    QTest::newRow("fibre type: beyond 8 bits") << int(PageFiberType) << QString::fromUtf8("\u0141\u00f3d\u017a")
        << QString::fromUtf8("The fiber type cannot hold the characters (\u0141 \u017a): a report stores Western European letters only.");
}

void WizardPages::refusals()
{
    QFETCH(int, page);
    QFETCH(QString, input);
    QFETCH(QString, message);

    WizardTestHost host;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("A.DAT"), Data);
    // The budget page is reached only with a data file chosen, so the prompt has one ready; the
    // rows for the other pages do not use it.
    host.PromptAnswers = {disk.filePath("A.DAT")};
    RunWizard(host, [&](WizardDriver &wizard) {
        if (page == PageConnector) {
            wizard.Next();
            wizard.Click(IdcRadio3);
            wizard.SetComboText(input);
        } else if (page == PageFiberType) {
            wizard.Next();
            wizard.Next();
            wizard.Type(IdcEdit, input); // touching the edit selects "Other..."
            QVERIFY(Checked(wizard, IdcRadio3));
        } else {
            // One fibre, one direction, files on disk: one file is enough, and Next goes straight
            // from the disk file page to the budget.
            wizard.SetUp(1, 0, 4);
            wizard.Click(IdcBrowse);
            wizard.Next();
            wizard.Type(IdcEdit, input); // and the budget edit selects YES
            QVERIFY(Checked(wizard, IdcRadio2));
        }
        // A line break or another control character cannot be typed or
        // pasted into any of these edits.
        if (page != PageConnector) {
            auto *edit = wizard.Control<QLineEdit>(IdcEdit);
            for (const QString &typed : {QStringLiteral("x\r\ny"), QStringLiteral("x\x1by"), QStringLiteral("\x7f")}) {
                // insert() validates its result as typing does. The text stays exactly as it was,
                // so the whole piece is refused, including the harmless x and y around the control
                // character.
                edit->insert(typed);
                QCOMPARE(edit->text(), input);
            }
        }
        QCOMPARE(wizard.Id(), page);
        const QList<int> before = wizard.History();
        wizard.Next();
        QCOMPARE(wizard.Id(), page);
        // A refused Next must not push the page onto the history, or Back would return to the same
        // page.
        QCOMPARE(wizard.History(), before);
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
    });
    QCOMPARE(host.Warnings, QStringList{message});
}

void WizardPages::connectorCounts_data()
{
    // A null text leaves the combo box alone. That is not the same as an empty one, which the page
    // refuses.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dualFirst");
    QTest::addColumn<int>("count");

    QTest::newRow("untouched combo box") << QString() << false << 1;
    QTest::newRow("above the list") << "48" << false << 48;
    // Reading stops at the first character that is not a digit: 12abc counts as 12.
    QTest::newRow("digits, then letters") << "12abc" << false << 12;
    QTest::newRow("leading blanks and sign") << "  +7" << false << 7;
    // Choosing dual first must not leave a 2 behind: the combo box shows 1, and 1 is what counts.
    QTest::newRow("dual, then multi with 1 shown") << QString() << true << 1;
    // The result is held at the largest 32-bit int and does not wrap round to a small or negative
    // count.
    QTest::newRow("huge number saturates") << "99999999999999" << false << 2147483647;
}

void WizardPages::connectorCounts()
{
    QFETCH(QString, text);
    QFETCH(bool, dualFirst);
    QFETCH(int, count);

    WizardTestHost host;
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.Next();
        if (dualFirst)
            wizard.Click(IdcRadio2);
        wizard.Click(IdcRadio3);
        // isNull and not isEmpty, because only the null rows mean that the box is untouched.
        if (!text.isNull())
            wizard.SetComboText(text);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageFiberType));
    });
    QVERIFY(host.Warnings.isEmpty());
    QCOMPARE(host.LastAnswers.FibersPerConnector, count);
    // Text without leading digits gives no value at all, which callers can tell apart from a typed
    // 0.
    QCOMPARE(ConnectorPage::ParseCount(QStringLiteral("abc")), std::nullopt);
}

void WizardPages::twoUnitsOfferedOnlyWhenUsable()
{
    WizardTestHost host;
    RunWizard(host, [&](WizardDriver &wizard) {
        // One fibre in one direction needs a single file, so a second unit would have nothing to
        // give and its choice is greyed out.
        wizard.SetUp(1, 0, 2);
        wizard.Back(); // from the port page to the data location page
        QVERIFY(!wizard.Control<QRadioButton>(IdcRadio2)->isEnabled());
        wizard.Back();
        wizard.Click(IdcRadio2); // bi-directional
        wizard.Next();
        // Two directions mean two files, so the second unit becomes a real choice.
        QVERIFY(wizard.Control<QRadioButton>(IdcRadio2)->isEnabled());
        wizard.Click(IdcRadio2);
        wizard.Back();
        // Withdraws the reason for two units after two units were chosen. The data location page
        // must then fall back to one unit and not keep a choice that is greyed out.
        wizard.Click(IdcRadio1); // uni-directional again
        wizard.Next();
        QVERIFY(!wizard.Control<QRadioButton>(IdcRadio2)->isEnabled());
        QVERIFY(Checked(wizard, IdcRadio1));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PagePortFirst));
    });
    // 2 is the one-unit location, the same number SetUp takes.
    QCOMPARE(host.LastAnswers.DataLocation, 2);
}

void WizardPages::keepDataFilesFollowsTheLastNext()
{
    WizardTestHost host;
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 0, 4);
        // Files on the user's own disk must survive the report, so choosing the disk sets this
        // flag.
        QCOMPARE(host.Req.KeepDataFiles, true);
        wizard.Back();
        wizard.Click(IdcRadio1);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PagePortFirst));
    });
    // Going back and choosing the unit clears it again. If the first answer stuck, downloaded
    // copies would be kept like the user's own files.
    QCOMPARE(host.Req.KeepDataFiles, false);
}

void WizardPages::budget_data()
{
    // The first three columns are the settings the page starts from, the last three what the
    // request must hold after Finish.
    QTest::addColumn<int>("flagSetting");
    QTest::addColumn<QString>("budgetSetting");
    QTest::addColumn<int>("precisionSetting");
    QTest::addColumn<QString>("actions"); // Y: click YES, N: click NO, E: empty the edit, 3: type "3.5", P: click 0.1
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("budget");
    QTest::addColumn<int>("precision");

    QTest::newRow("settings taken as they are") << 1 << "2.0" << 101 << "" << 1 << "2.0" << 101;
    // With NO from the start, the stored 2.0 does not go into the request; it gets 0.0.
    QTest::newRow("NO, YES never clicked") << 0 << "2.0" << 102 << "" << 0 << "0.0" << 102;
    // Once YES has been clicked the budget is taken over, and a later NO clears the flag but
    // leaves the 2.5.
    QTest::newRow("YES, then NO") << 0 << "2.5" << 102 << "YN" << 0 << "2.5" << 102;
    QTest::newRow("typing selects YES") << 0 << "" << 101 << "3" << 1 << "3.5" << 101;
    // 101 stands for 0.1 and 102 for 0.01. Another value, such as 7, is treated as 102.
    QTest::newRow("odd precision setting means 0.01") << 0 << "1.0" << 7 << "" << 0 << "0.0" << 102;
    QTest::newRow("0.1 clicked") << 0 << "1.0" << 102 << "P" << 0 << "0.0" << 101;
}

void WizardPages::budget()
{
    QFETCH(int, flagSetting);
    QFETCH(QString, budgetSetting);
    QFETCH(int, precisionSetting);
    QFETCH(QString, actions);
    QFETCH(int, flag);
    QFETCH(QString, budget);
    QFETCH(int, precision);

    WizardTestHost host;
    // The settings must be in place before RunWizard, since the page takes its first values from
    // them.
    host.Prefs.LossBudgetFlag = flagSetting;
    host.Prefs.LossBudget = budgetSetting;
    host.Prefs.Precision = precisionSetting;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("A.DAT"), Data);
    host.PromptAnswers = {disk.filePath("A.DAT")};
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 0, 4);
        wizard.Click(IdcBrowse);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageBudget));
        // The edit shows the stored budget even when the setting says NO.
        QCOMPARE(wizard.Text(IdcEdit), budgetSetting);
        // The actions run one letter at a time, in order: YN clicks YES and then NO. An empty
        // string leaves the page as the settings made it.
        for (const QChar action : actions) {
            if (action == QLatin1Char('Y'))
                wizard.Click(IdcRadio2);
            else if (action == QLatin1Char('N'))
                wizard.Click(IdcRadio1);
            else if (action == QLatin1Char('3'))
                wizard.Type(IdcEdit, QStringLiteral("3.5"));
            else if (action == QLatin1Char('P'))
                wizard.Click(IdcRadio3);
        }
        wizard.Next();
        wizard.Finish();
    });
    QCOMPARE(host.Status, CQelwinDoc::BuildStatus::Built);
    QCOMPARE(host.Req.LossBudgetFlag, flag);
    QCOMPARE(host.Req.LossBudget, budget);
    QCOMPARE(host.Req.Precision, precision);
    // The precision goes into the document header as its number, 101 or 102.
    QCOMPARE(HeaderValue(*host.Doc, "Precision"), QByteArray::number(precision));
    // The settings are the defaults of the page, never changed by it.
    QCOMPARE(host.Prefs.LossBudget, budgetSetting);
}

void WizardPages::textsAreCut()
{
    WizardTestHost host;
    // Title and customer start too long in the settings and the operator is typed too long below,
    // so the cut is checked for defaults as well as for typed text.
    host.Prefs.Title = QString(70, QLatin1Char('T'));
    host.Prefs.Customer = QString(40, QLatin1Char('C'));
    host.Prefs.Operator = QStringLiteral("Operator");
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("A.DAT"), Data);
    host.PromptAnswers = {disk.filePath("A.DAT")};
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.Next();
        wizard.Next();
        wizard.Next();
        wizard.Type(IdcLocationEditB, QString()); // an empty location name is accepted
        wizard.Next();
        // The third choice takes the data from disk, the same as location 4 in SetUp.
        wizard.Click(IdcRadio3);
        wizard.Next();
        wizard.Click(IdcBrowse);
        wizard.Next();
        wizard.Type(IdcOperator, QString(35, QLatin1Char('O')));
        wizard.Next();
        wizard.Finish();
    });
    // Titles keep 63 characters, so 70 become 63. Customer and operator keep 31, from 40 and 35.
    QCOMPARE(host.Req.Title, QString(63, QLatin1Char('T')));
    QCOMPARE(host.Req.Customer, QString(31, QLatin1Char('C')));
    QCOMPARE(host.Req.Operator, QString(31, QLatin1Char('O')));
    QCOMPARE(host.Req.LocationB, QString());
    QCOMPARE(HeaderValue(*host.Doc, "Title"), QByteArray(63, 'T'));
}

void WizardPages::cancelEndsTheRun()
{
    WizardTestHost host;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("A.DAT"), Data);
    host.PromptAnswers = {disk.filePath("A.DAT")};
    RunWizard(host, [&](WizardDriver &wizard) {
        // The flag is up for as long as the wizard is, and every way out has to take it down
        // again.
        QCOMPARE(host.Link.WizardActive, true);
        wizard.SetUp(1, 0, 4);
        wizard.Click(IdcBrowse);
        wizard.Next();
        wizard.Cancel();
        QVERIFY(!wizard.Sheet.isVisible());
    });
    QCOMPARE(host.Link.WizardActive, false);
    // Nothing is undone and nothing is built.
    QCOMPARE(host.Req.DataFile1, disk.filePath("A.DAT"));
    QCOMPARE(host.Req.KeepDataFiles, true);
    // The open command is what would start a report, so its absence shows that Cancel asked for
    // none.
    QVERIFY(!host.Commands.contains(ID_OPEN_DATA_FILE));
    QVERIFY(!host.Doc);

    // The Escape key is a Cancel as well.
    RunWizard(host, [&](WizardDriver &wizard) {
        QTest::keyClick(&wizard.Sheet, Qt::Key_Escape);
        QVERIFY(!wizard.Sheet.isVisible());
    });
    // The same host was used for a second run, so the flag had to go up and come down once more.
    QCOMPARE(host.Link.WizardActive, false);
}

void WizardPages::twoRunsStartEmpty()
{
    WizardTestHost host;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("A.DAT"), Data);
    // Two answers, one for each Browse: the run is bi-directional and visits the disk file pages
    // of both locations.
    host.PromptAnswers = {disk.filePath("A.DAT"), disk.filePath("A.DAT")};
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 1, 4);
        wizard.Click(IdcBrowse);
        wizard.Next();
        wizard.Click(IdcBrowse);
        wizard.Next();
        // This route fills none of the lists and only the first two slots. The rest is filled by
        // hand, so that the next start has something to clear everywhere.
        host.Link.AllFileList = {"LEFT.DAT"};
        host.Link.FileList = {"LEFT.DAT"};
        host.Link.OddFileList = {"LEFT.DAT"};
        host.Link.EvenFileList = {"LEFT.DAT"};
        host.Req.DataFile3 = host.Req.DataFile4 = QStringLiteral("left");
    });
    // Makes sure that the first run really filled the second slot; otherwise finding it empty
    // later would prove nothing.
    QVERIFY(!host.Req.DataFile2.isEmpty());
    RunWizard(host, [&](WizardDriver &wizard) {
        QCOMPARE(wizard.Id(), int(PageWelcome));
        for (const QString &slot : host.Req.DataFiles())
            QCOMPARE(slot, QString());
        // Names left in these lists could otherwise turn up as files of the new run.
        QVERIFY(host.Link.FileList.isEmpty() && host.Link.AllFileList.isEmpty());
        QVERIFY(host.Link.OddFileList.isEmpty() && host.Link.EvenFileList.isEmpty());
        // A new run starts with new answers, whatever the last one chose.
        wizard.Next();
        QVERIFY(Checked(wizard, IdcRadio1));
        QCOMPARE(wizard.History(), QList<int>{140});
    });
}

void WizardPages::buttonSetsHeaderAndPictures()
{
    WizardTestHost host;
    RunWizard(host, [&](WizardDriver &wizard) {
        QCOMPARE(wizard.Sheet.windowTitle(), QString());
        QCOMPARE(wizard.Sheet.findChild<QLabel *>("headerTitle")->text(), QStringLiteral("Tarnwell Wizard"));
        const QPixmap logo = wizard.Sheet.findChild<QLabel *>("headerPicture")->pixmap();
        QCOMPARE(logo.size(), QSize(49, 49));
        QCOMPARE(wizard.Buttons(), QStringLiteral("-N-"));
        // The subtitles stand in the order in which Next reaches the pages. The last one ends in a
        // blank, which the exact comparison below needs.
        const QStringList subtitles{"Welcome to the Tarnwell Wizard", "Specify the Connector Type Under Test",
                                    "Specify the Fiber Type Under Test", "Specify the Test Type Performed",
                                    "Specify the Test Data Location", "Specify the Data File to Open "};
        // TARNWELL_WIZARD_SHOTS=folder keeps a picture of each page (page-<id>.png);
        // the docs sequence wizard-1.png ... comes from tst_wizardapp.
        const QString shots = qEnvironmentVariable("TARNWELL_WIZARD_SHOTS");
        // Each turn checks the page on show and then moves on, so the list of subtitles also fixes
        // the path through the wizard.
        for (const QString &subtitle : subtitles) {
            if (!shots.isEmpty())
                wizard.Sheet.grab().save(QStringLiteral("%1/page-%2.png").arg(shots).arg(wizard.Id()));
            QCOMPARE(wizard.Sheet.findChild<QLabel *>("headerSubtitle")->text(), subtitle);
            QVERIFY(!wizard.Page().findChild<QLabel *>("picture")->pixmap().isNull());
            if (wizard.Id() != PageWelcome)
                QCOMPARE(wizard.Buttons(), wizard.Id() == PageDiskFileA ? QStringLiteral("B--") : QStringLiteral("BN-"));
            // Picks the disk, so that the walk ends on the disk file page and needs no unit.
            if (wizard.Id() == PageDataLocation)
                wizard.Click(IdcRadio3);
            wizard.Next();
        }
    });
    // Every picture the pages name exists, at its size.
    for (int id : {172, 173, 174, 175, 178, 179, 183, 188, 189, 190})
        QCOMPARE(WizardPicture(id, PagePictureSize).size(), PagePictureSize);
    // Must be announced before the call that warns. Qt Test also fails the slot if the warning
    // never comes, so this checks the message as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open file")));
    // A number without a picture gives a null pixmap, not a blank one of the asked size.
    QVERIFY(WizardPicture(1, PagePictureSize).isNull());
}

// What a screen reader makes of each page: its question as its name, with
// the location on the file pages so that those of A and B differ, the
// question and the subtitle as its description, and both said as it shows.
void WizardPages::pagesAreSpoken_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // The descriptions are the same for A and B, so only the name tells a listener which location
    // the page is about.
    const QString unitFiles = QStringLiteral("Select a File. Specify the File(s) to Download From QEL");
    const QString unitOddEven = QStringLiteral("Select Files. Specify the ODD and EVEN Files to Download From QEL");
    const QString diskOddEven = QStringLiteral("Select Files. Specify the ODD and EVEN Files to Open");
    QTest::newRow("welcome") << int(PageWelcome) << "Edit Title for Your Report"
                             << "Edit Title for Your Report. Welcome to the Tarnwell Wizard";
    QTest::newRow("connector") << int(PageConnector) << "Select the Connector Type"
                               << "Select the Connector Type. Specify the Connector Type Under Test";
    QTest::newRow("fibre type") << int(PageFiberType) << "Select the Fiber Type"
                                << "Select the Fiber Type. Specify the Fiber Type Under Test";
    QTest::newRow("test method") << int(PageTestMethod) << "Select the Testing Method"
                                 << "Select the Testing Method. Specify the Test Type Performed";
    QTest::newRow("data location") << int(PageDataLocation) << "Where is the Test Data Stored?"
                                   << "Where is the Test Data Stored? Specify the Test Data Location";
    QTest::newRow("first port") << int(PagePortFirst) << "Select a Port to Connect the QEL"
                                << "Select a Port to Connect the QEL. Specify the COM Port QEL is Connected to";
    QTest::newRow("second port") << int(PagePortSecond) << "Select a Port to Connect the QEL"
                                 << "Select a Port to Connect the QEL. Specify the COM Port QEL is Connected to";
    // Basement and Roof are the location names that the test types on the test method page.
    QTest::newRow("unit file A") << int(PageUnitFileA) << "Select a File, Location: Basement" << unitFiles;
    QTest::newRow("unit file B") << int(PageUnitFileB) << "Select a File, Location: Roof" << unitFiles;
    QTest::newRow("disk file A") << int(PageDiskFileA) << "Select a File, Location: Basement"
                                 << "Select a File. Specify the Data File to Open";
    QTest::newRow("disk file B") << int(PageDiskFileB) << "Select a File, Location: Roof"
                                 << "Select a File. Specify the Data File to Open";
    QTest::newRow("unit odd/even A") << int(PageUnitOddEvenA) << "Select Files, Location: Basement" << unitOddEven;
    QTest::newRow("unit odd/even B") << int(PageUnitOddEvenB) << "Select Files, Location: Roof" << unitOddEven;
    QTest::newRow("disk odd/even A") << int(PageDiskOddEvenA) << "Select Files, Location: Basement" << diskOddEven;
    QTest::newRow("disk odd/even B") << int(PageDiskOddEvenB) << "Select Files, Location: Roof" << diskOddEven;
    QTest::newRow("budget") << int(PageBudget) << "Apply Loss Budget?"
                            << "Apply Loss Budget? Specify the Tarnwell Budget Threshold";
    QTest::newRow("finish") << int(PageFinish) << "All the data has been collected successfully"
                            << "All the data has been collected successfully. Click FINISH to Create the Report";
}

// The dual fibre choice leads to odd and even files: the page says so, and
// a screen reader says it with the choice.
void WizardPages::connectorPageNamesTheOddEvenFiles()
{
    WizardTestHost host;
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageConnector));
        const QString note = QStringLiteral("A dual fiber assembly is read from two files at each location: "
                                            "one of the odd fibers and one of the even fibers.");
        // Stays null if no label carries the sentence, and the check below then fails before the
        // pointer is used.
        QLabel *shown = nullptr;
        for (QLabel *label : wizard.Page().findChildren<QLabel *>())
            shown = label->text() == note ? label : shown;
        QVERIFY(shown && shown->isVisible());
        QVERIFY(wizard.Page().rect().contains(shown->geometry()));
        // The sentence is also the description of the dual choice, so it is heard when the focus
        // is on that button and not only seen beside it.
        QCOMPARE(wizard.Control<QAbstractButton>(IdcRadio2)->accessibleDescription(), note);
    });
}

void WizardPages::pagesAreSpoken()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, description);

    WizardTestHost host;
    RunWizard(host, [&](WizardDriver &wizard) {
        const AccessibleAnnouncer &said = wizard.Sheet.Announcements();
        // One announcement per page shown. Later counts build on this one, so an extra or a lost
        // announcement shows up at once.
        QCOMPARE(said.Count(), 1); // the welcome page, as the wizard opens
        wizard.Next();
        wizard.Next();
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageTestMethod));
        // The names have to be typed before the page is left, since the file pages put them into
        // their own names.
        wizard.Type(IdcLocationEditA, QStringLiteral("Basement"));
        wizard.Type(IdcLocationEditB, QStringLiteral("Roof"));
        wizard.Next();
        // Welcome, connector, fibre type, test method and data location make five.
        QCOMPARE(said.Count(), 5);

        // Goes straight to the page of the row, so that the unit pages can be checked without a
        // unit and the later ones without any files.
        wizard.Sheet.ShowPage(page);
        QCOMPARE(wizard.Id(), page);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&wizard.Page());
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), name);
        QCOMPARE(spoken->text(QAccessible::Description), description);
        // One more for the page shown, also in the data location row, where that page was already
        // up.
        QCOMPARE(said.Count(), 6);
        // The header of the disk file pages ends in a blank that is not spoken, so it is trimmed
        // before the comparison.
        const QString subtitle = wizard.Sheet.findChild<QLabel *>("headerSubtitle")->text().trimmed();
        // The name is followed by a full stop or, if it ends in a mark of its own as in "Apply
        // Loss Budget?", directly by a blank.
        QVERIFY2(said.LastMessage().startsWith(name + QLatin1Char(' ')) || said.LastMessage().startsWith(name + QLatin1Char('.')),
                 qPrintable(said.LastMessage()));
        QVERIFY2(said.LastMessage().endsWith(subtitle), qPrintable(said.LastMessage()));
    });
}

void WizardPages::diskPages()
{
    WizardTestHost host;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("ODD.DAT"), OddData);
    TestFilesWrite(disk.filePath("EVEN.DAT"), EvenData);
    // Cancel in the prompt, then the odd file only, then the even file.
    host.PromptAnswers = {QString(), disk.filePath("ODD.DAT"), disk.filePath("EVEN.DAT"), disk.filePath("EVEN.DAT")};
    host.Prefs.Title = QStringLiteral("Riser");
    RunWizard(host, [&](WizardDriver &wizard) {
        // Dual fibre in one direction from disk: one page asks for both files of location A, and
        // the budget follows.
        wizard.SetUp(2, 0, 4);
        QCOMPARE(wizard.Id(), int(PageDiskOddEvenA));
        QCOMPARE(wizard.Control<QLabel>(IdcLocationA)->text(), QStringLiteral("A"));
        // Takes the first answer, the empty one that stands for Cancel. Nothing is chosen, so Next
        // stays off.
        wizard.Click(IdcBrowse);
        QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
        wizard.Click(IdcBrowse);
        QCOMPARE(wizard.Text(IdcEdit), disk.filePath("ODD.DAT"));
        QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
        // The third answer fills the second box, and only now does the page have both files.
        wizard.Click(IdcBrowseEven);
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        // A second visit: the edits are empty, the slots kept, one Browse enough.
        wizard.Back();
        wizard.Next();
        QCOMPARE(wizard.Text(IdcEdit), QString());
        QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
        // Uses the fourth answer. The odd file was not chosen again, so the report below can only
        // have it from the slot kept since the first visit.
        wizard.Click(IdcBrowseEven);
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageBudget));
        wizard.Next();
        wizard.Finish();
    });
    QCOMPARE(host.Status, CQelwinDoc::BuildStatus::Built);
    QCOMPARE(host.Req.OddEvenFiles, true);
    QCOMPARE(host.Req.Bidirectional, false);
    QCOMPARE(host.Req.Title, QStringLiteral("Riser"));
    // Heading, wavelengths, reference and the fibres 1 to 4, two from each file.
    QCOMPARE(host.Doc->ReportLines.size(), 7);
}

// A path typed into a disk file page counts as soon as it names a readable
// file, as one chosen with Browse does; the odd/even page goes on once both
// of its boxes do.
void WizardPages::typedDiskPath_data()
{
    QTest::addColumn<bool>("oddEven");
    QTest::addColumn<QString>("typed"); // "@" stands for the test's folder
    QTest::addColumn<bool>("next");
    QTest::newRow("a data file") << false << "@/A.DAT" << true;
    // Blanks around a path, as a paste may bring them, must not keep it from being found.
    QTest::newRow("with blanks around it") << false << " @/A.DAT " << true;
    QTest::newRow("a missing file") << false << "@/NONE.DAT" << false;
    // A folder exists but is not a file that can be read, so existence alone is not enough.
    QTest::newRow("a folder") << false << "@" << false;
    QTest::newRow("odd and even files") << true << "@/A.DAT" << true;
    QTest::newRow("odd and even, a missing file") << true << "@/NONE.DAT" << false;
}

void WizardPages::typedDiskPath()
{
    QFETCH(bool, oddEven);
    QFETCH(QString, typed);
    QFETCH(bool, next);
    WizardTestHost host;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("A.DAT"), Data);
    TestFilesWrite(disk.filePath("EVEN.DAT"), Data);
    // The path is built here because the temporary folder gets its name only at run time.
    const QString path = QString(typed).replace(QLatin1Char('@'), disk.path());
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(oddEven ? 2 : 1, 0, 4);
        QCOMPARE(wizard.Id(), int(oddEven ? PageDiskOddEvenA : PageDiskFileA));
        QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
        if (oddEven) {
            // The even file alone is not enough.
            wizard.Type(IdcEditEven, disk.filePath("EVEN.DAT"));
            QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
        }
        // Typed key by key: Next comes with the last character, not before.
        wizard.Type(IdcEdit, path.left(path.size() - 2));
        // Two characters short, the path names nothing: A.DAT has become A.D, or A.DA in the row
        // with a blank at the end.
        QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
        wizard.Type(IdcEdit, path);
        QCOMPARE(wizard.Buttons(), next ? QStringLiteral("BN-") : QStringLiteral("B--"));
        // Both files hold the same bytes in this row, so it checks the slots and leaves before a
        // report is built.
        if (next && oddEven) {
            wizard.Next();
            QCOMPARE(wizard.Id(), int(PageBudget));
            wizard.Cancel();
        } else if (next) {
            wizard.Next();
            QCOMPARE(wizard.Id(), int(PageBudget));
            wizard.Next();
            wizard.Finish();
        } else {
            wizard.Cancel();
        }
    });
    if (oddEven) {
        // A path that names no file leaves its slot empty, while the even file, typed correctly,
        // keeps its own.
        QCOMPARE(host.Req.DataFile1, next ? disk.filePath("A.DAT") : QString());
        QCOMPARE(host.Req.DataFile2, disk.filePath("EVEN.DAT"));
        return;
    }
    // Compares two truths: the report is built exactly in the rows that could go on, since the
    // others were cancelled.
    QCOMPARE(host.Status == CQelwinDoc::BuildStatus::Built, next);
    if (next)
        QCOMPARE(host.Req.DataFile1, disk.filePath("A.DAT"));
}

// The boxes name themselves as a hint; the first run's "Customer" and
// "Operator" defaults never reach the report as data.
void WizardPages::customerAndOperatorHints_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("shownCustomer");
    QTest::addColumn<QString>("shownOperator");
    // A stored default equal to the hint is shown as an empty box. Shown as text it would look
    // like a real name and be printed in the report.
    QTest::newRow("first-run defaults") << "Customer" << "Operator" << "" << "";
    QTest::newRow("real names") << "Acme" << "Kim" << "Acme" << "Kim";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void WizardPages::customerAndOperatorHints()
{
    QFETCH(QString, customer);
    QFETCH(QString, operatorName);
    QFETCH(QString, shownCustomer);
    QFETCH(QString, shownOperator);
    WizardTestHost host;
    host.Prefs.Customer = customer;
    host.Prefs.Operator = operatorName;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("A.DAT"), Data);
    host.PromptAnswers = {disk.filePath("A.DAT")};
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 0, 4);
        wizard.Click(IdcBrowse);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageBudget));
        QCOMPARE(wizard.Text(IdcCustomer), shownCustomer);
        QCOMPARE(wizard.Text(IdcOperator), shownOperator);
        // The hint is set in every row, also behind a real name, and comes into view once the box
        // is emptied.
        QCOMPARE(wizard.Control<QLineEdit>(IdcCustomer)->placeholderText(), QStringLiteral("Customer"));
        QCOMPARE(wizard.Control<QLineEdit>(IdcOperator)->placeholderText(), QStringLiteral("Operator"));
        wizard.Next();
        wizard.Finish();
    });
    QCOMPARE(host.Status, CQelwinDoc::BuildStatus::Built);
    // The header gets what the box showed, so in the first row it is empty and does not say
    // "Customer".
    QCOMPARE(HeaderValue(*host.Doc, "Customer"), shownCustomer.toLatin1());
    QCOMPARE(HeaderValue(*host.Doc, "Operator"), shownOperator.toLatin1());
}

void WizardPages::portPageListings_data()
{
    // The columns connector, location and method take the numbers that SetUp takes, though in
    // another order.
    QTest::addColumn<int>("connector");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("odd");
    QTest::addColumn<QStringList>("even");

    const QString connect1 = QStringLiteral("Please Make Sure QEL 1 is Connected to the Selected Port!");
    const QString noEven = QStringLiteral("No EVEN files saved in QEL.");
    // A unit holding only odd-fibre files.
    QTest::newRow("dual, one unit: both kinds needed")
        << 2 << 2 << 0 << QStringList{connect1, noEven} << int(PagePortFirst) << QStringList{} << QStringList{};
    // With two units the other file can come from the second one, so the listing still warns about
    // the missing kind but lets the user go on.
    QTest::newRow("dual, two units: one kind is enough")
        << 2 << 3 << 0 << QStringList{connect1, noEven} << int(PageUnitOddEvenA) << QStringList{"odd.dat"}
        << QStringList{};
    // The odd column holds what the first list shows, here a.dat. The file odd.dat, with fibres 1
    // and 3, is not offered on this page.
    QTest::newRow("single, one unit: every file")
        << 1 << 2 << 0 << QStringList{connect1} << int(PageUnitFileA) << QStringList{"a.dat"}
        << QStringList{};
}

void WizardPages::portPageListings()
{
    QFETCH(int, connector);
    QFETCH(int, location);
    QFETCH(int, method);
    QFETCH(QStringList, warnings);
    QFETCH(int, page);
    QFETCH(QStringList, odd);
    QFETCH(QStringList, even);

    WizardTestHost host;
    SimulatedUnit unit({{"odd.dat", OddData}, {"a.dat", Data}});
    // The first port leads nowhere, so a listing can succeed only if the click on the second
    // button really changed the port.
    host.UnitPorts = {QStringLiteral("/nonexistent/COM1"), unit.Device()};
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(connector, method, location);
        QCOMPARE(wizard.Id(), int(PagePortFirst));
        QCOMPARE(wizard.Page().findChild<QGroupBox *>()->title(),
                 location == 2 ? QStringLiteral("Select a Port to Connect the QEL")
                               : QStringLiteral("Select a Port to Connect the First QEL"));
        wizard.Click(IdcRadio2);
        // The port is switched by a command as soon as the button is clicked, before Next is
        // pressed.
        QCOMPARE(host.Commands.last(), int(ID_COM2));
        wizard.Next();
        QCOMPARE(wizard.Id(), page);
        // The listing was refused: the user stays on the port page with Next on and can try again.
        if (page == PagePortFirst) {
            QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        } else if (page == PageUnitFileA) {
            QCOMPARE(wizard.Entries(IdcList), odd);
            QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
            // Nothing is picked yet, so this Next must not leave the page; the Pick that follows
            // still finds its list.
            wizard.Next();
            QVERIFY(wizard.Pick(IdcList, QStringLiteral("a.dat")));
            QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        } else {
            QCOMPARE(wizard.Entries(IdcList), odd);
            QCOMPARE(wizard.Entries(IdcEvenList), even);
            // The page has taken the names into its own list and left the link's list empty.
            QVERIFY(host.Link.OddFileList.isEmpty());
        }
    });
    QCOMPARE(host.Warnings, warnings);
}

void WizardPages::unitPagesPickFiles()
{
    // Single-file mode on unit odd/even page A: one file, of either kind.
    WizardTestHost host;
    SimulatedUnit unit({{"odd.dat", OddData}, {"even.dat", EvenData}});
    host.UnitPorts = {unit.Device()};
    RunWizard(host, [&](WizardDriver &wizard) {
        // Dual fibre with two units: each unit gives one file, so this page lets the user take one
        // and not a pair.
        wizard.SetUp(2, 0, 3);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitOddEvenA));
        QCOMPARE(wizard.Page().findChild<QGroupBox *>()->title(), QStringLiteral("Select One File"));
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("odd.dat")));
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        // The two lists act as one choice here: picking in the even list clears the odd one.
        QVERIFY(wizard.Pick(IdcEvenList, QStringLiteral("even.dat")));
        QVERIFY(wizard.Control<QListWidget>(IdcList)->selectedItems().isEmpty());
        QCOMPARE(wizard.Control<QListWidget>(IdcEvenList)->selectedItems().size(), 1);
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        // Taking the selection back: Next refuses rather than downloading nothing.
        wizard.Control<QListWidget>(IdcEvenList)->clearSelection();
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitOddEvenA));
        QCOMPARE(host.Warnings.last(), QStringLiteral("Please selct a file to download!"));
        QCOMPARE(host.Downloads, 0);

        // Odd, then even: only the even file is downloaded.
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("odd.dat")));
        QVERIFY(wizard.Pick(IdcEvenList, QStringLiteral("even.dat")));
        wizard.Next();
        // One file is in hand and the other must come from the second unit, so a second port page
        // follows.
        QCOMPARE(wizard.Id(), int(PagePortSecond));
        QCOMPARE(wizard.Page().findChild<QGroupBox *>()->title(),
                 QStringLiteral("Select a Port to Connect the Second QEL"));
        // The file is saved under an upper-case name, and odd.dat, picked first and then replaced,
        // was never downloaded.
        QCOMPARE(QDir(host.TempFolderPath(TempFolderA)).entryList(QDir::Files), QStringList{"EVEN.DAT"});
    });
    QCOMPARE(host.Downloads, 1);
    QCOMPARE(host.LastAnswers.FirstUnitFile, 22);
    // The slot follows the kind of the file and not the order of the downloads. An even file goes
    // into the second slot, and the first stays free for the odd one.
    QCOMPARE(host.Req.DataFile1, QString());
    QCOMPARE(host.Req.DataFile2, host.TempFolderPath(TempFolderA) + QStringLiteral("EVEN.DAT"));
    // A run left without a report leaves no downloads behind.
    QCOMPARE(QDir(host.TempFolderPath(TempFolderA)).entryList(QDir::Files), QStringList{});
}

// Location B's list from the same unit: nothing chosen, and the first Down
// moves on from the file taken for A instead of taking it again.
void WizardPages::arrowsOnLocationBStartPastTheFileOfA()
{
    WizardTestHost host;
    // Three files, so that the list has entries to move to after the one taken for A.
    SimulatedUnit unit({{"a.dat", Data}, {"b.dat", Data}, {"c.dat", Data}});
    host.UnitPorts = {unit.Device()};
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 1, 2);
        QCOMPARE(wizard.Id(), int(PagePortFirst));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitFileA));
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("a.dat")));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitFileB));
        auto *list = wizard.Control<QListWidget>(IdcList);
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
        list->setFocus(Qt::TabFocusReason);
        // The arrow starts from the current row, which is a.dat although nothing is selected, so
        // the first press selects b.dat and the second c.dat.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("b.dat"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("c.dat"));
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
    });
}

void WizardPages::wrongKindOnPageB_data()
{
    QTest::addColumn<QString>("first");  // what the first unit gave
    QTest::addColumn<QString>("wrong");  // a second file of the same kind
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("message");

    QTest::newRow("first unit gave the odd file") << "odd.dat" << "odd2.dat" << "even2.dat"
                                                  << "Please selct an EVEN file to download!";
    QTest::newRow("first unit gave the even file") << "even.dat" << "even2.dat" << "odd2.dat"
                                                   << "Please selct an ODD file to download!";
}

void WizardPages::wrongKindOnPageB()
{
    QFETCH(QString, first);
    QFETCH(QString, wrong);
    QFETCH(QString, right);
    QFETCH(QString, message);

    // Single-file mode: each of the two units gives one file, of the two kinds.
    WizardTestHost host;
    // The units use different names for the same data, so a name tells which unit a file came
    // from.
    SimulatedUnit one({{"odd.dat", OddData}, {"even.dat", EvenData}});
    SimulatedUnit two({{"odd2.dat", OddData}, {"even2.dat", EvenData}});
    host.UnitPorts = {one.Device(), two.Device()};
    const auto pick = [](WizardDriver &wizard, const QString &name) {
        // A name stands in just one of the two lists, so the second is tried when the first does
        // not have it.
        return wizard.Pick(IdcList, name) || wizard.Pick(IdcEvenList, name);
    };
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(2, 0, 3);
        wizard.Next();
        QVERIFY(pick(wizard, first));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PagePortSecond));
        // The second button, because the second unit is on the second port; the first would list
        // the first unit again.
        wizard.Click(IdcRadio2);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitOddEvenB));
        QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));

        // The right kind enables Next; the wrong kind then takes its place
        // and leaves Next on, and Next refuses it.
        QVERIFY(pick(wizard, right));
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        QVERIFY(pick(wizard, wrong));
        // The sum over both lists is 1: the wrong file has replaced the right one and not joined
        // it.
        QCOMPARE(wizard.Control<QListWidget>(IdcList)->selectedItems().size()
                     + wizard.Control<QListWidget>(IdcEvenList)->selectedItems().size(),
                 1);
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitOddEvenB));
        QCOMPARE(host.Warnings.last(), message);
        // Unlike the refusal of an empty connector count, this one turns Next off until another
        // file is picked.
        QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
        // Still the one download from the first unit: the kind is checked before anything is
        // fetched.
        QCOMPARE(host.Downloads, 1);

        QVERIFY(pick(wizard, right));
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageBudget));
        wizard.Next();
        wizard.Finish();
    });
    QCOMPARE(host.Status, CQelwinDoc::BuildStatus::Built);
    // Three heading lines and the fibres 1 to 4, whichever unit gave the odd file.
    QCOMPARE(host.Doc->ReportLines.size(), 7);
    QCOMPARE(host.Warnings.count(message), 1);
}

void WizardPages::failedDownloadsStay_data()
{
    QTest::addColumn<int>("connector");
    QTest::addColumn<bool>("hangUp");      // else the unit's sums are wrong three times
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("slots"); // DataFile1 and DataFile2 after the failure
    QTest::addColumn<QString>("message");

    // Stands for the real temporary folder, whose path is not known when the rows are made; the
    // test puts it into the paths before comparing.
    const QString tempA = QStringLiteral("TempA/");
    // The link gives up on the file and deletes it, yet ends well: the page
    // must not go on without it.
    QTest::newRow("unit file page, bad sums") << 1 << false << QStringList{"a.dat"} << QStringList{"", ""}
                                              << "Failed to get: A.DAT";
    QTest::newRow("unit file page, unit hangs up") << 1 << true << QStringList{"a.dat"} << QStringList{"", ""}
                                                   << QString();
    // The odd/even pages set their slots before the download.
    QTest::newRow("odd/even page, bad sums") << 2 << false << QStringList{"odd.dat", "even.dat"}
                                             << QStringList{tempA + "ODD.DAT", tempA + "EVEN.DAT"}
                                             << "Failed to get: ODD.DAT";
}

void WizardPages::failedDownloadsStay()
{
    QFETCH(int, connector);
    QFETCH(bool, hangUp);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, slots);
    QFETCH(QString, message);

    WizardTestHost host;
    SimulatedUnit unit({{"a.dat", Data}, {"odd.dat", OddData}, {"even.dat", EvenData}});
    QelFaults faults;
    if (hangUp)
        faults.HangUpAfter = 10;
    else
        faults.BadSums = 3;
    unit.Logic().SetFaults(faults);
    host.UnitPorts = {unit.Device()};
    const QString tempA = host.TempFolderPath(TempFolderA);
    RunWizard(host, [&](WizardDriver &wizard) {
        // One direction from one unit. The connector decides between the page with one list and
        // the one with two.
        wizard.SetUp(connector, 0, 2);
        wizard.Next();
        const int page = wizard.Id();
        QCOMPARE(page, connector == 2 ? int(PageUnitOddEvenA) : int(PageUnitFileA));
        // Used for both tries. The failure clears the selection, so the files have to be picked
        // again before the second one.
        const auto pickAll = [&] {
            QVERIFY(wizard.Pick(IdcList, picks.first()));
            if (picks.size() > 1)
                QVERIFY(wizard.Pick(IdcEvenList, picks.last()));
        };
        pickAll();
        const AccessibleAnnouncer &said = wizard.Sheet.Announcements();
        const int announced = said.Count();
        wizard.Next();
        QCOMPARE(wizard.Id(), page);
        // A failed transfer leaves the word to the link's own message.
        QCOMPARE(said.Count(), announced);
        // Next stays on after the failure although the selection is gone.
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        QVERIFY(wizard.Control<QListWidget>(IdcList)->selectedItems().isEmpty());
        // The last entry is still the port page: the file page was not pushed by the Next that
        // failed.
        QCOMPARE(wizard.History().last(), int(PagePortFirst));
        QStringList filled{host.Req.DataFile1, host.Req.DataFile2};
        // Swaps the real folder for the short prefix used in the rows, so that the two lists can
        // be compared directly.
        filled.replaceInStrings(tempA, QStringLiteral("TempA/"));
        QCOMPARE(filled, slots);
        // Names left over from the failed transfer would otherwise be mixed into the next try.
        QVERIFY(host.Link.FileList.isEmpty());
        if (hangUp)
            return; // what came before the hang-up stays on disk
        // A file with bad sums is deleted, so no damaged copy can be taken for a finished
        // download.
        QVERIFY(!QFile::exists(tempA + picks.first().toUpper()));

        // The next try works.
        pickAll();
        wizard.Next();
        // The three bad sums are used up by now, so the same picks succeed without changing the
        // faults.
        QCOMPARE(wizard.Id(), int(PageBudget));
        // The count of files and the new page are said in one message, so that the page does not
        // cut off the news of the transfer.
        QCOMPARE(said.LastMessage(), QStringLiteral("%1 received. Apply Loss Budget? Specify the Tarnwell Budget Threshold")
                                         .arg(picks.size() == 1 ? QStringLiteral("1 file") : QStringLiteral("2 files")));
        for (const QString &name : picks)
            QVERIFY(QFile::exists(tempA + name.toUpper()));
        QCOMPARE(host.Req.DataFile1, tempA + picks.first().toUpper());
    });
    if (!message.isEmpty())
        QCOMPARE(host.Warnings.count(message), 1);
}

void WizardPages::secondListingFails()
{
    // Bi-directional on one unit: after the download, the unit has nothing
    // left to list for location B.
    WizardTestHost host;
    SimulatedUnit unit({{"a.dat", Data}});
    host.UnitPorts = {unit.Device()};
    // The folder path ends in a separator, so the name can simply be added to it.
    const QString downloaded = host.TempFolderPath(TempFolderA) + QStringLiteral("A.DAT");
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 1, 2);
        QCOMPARE(wizard.Id(), int(PagePortFirst));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitFileA));
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("a.dat")));
        // Once the unit has answered the request, its file goes.
        host.PumpWatch = [&] {
            const QList<QByteArray> log = unit.Logic().Log();
            // The empty test comes first because last() needs an entry. Before the request the
            // file must stay, or the download itself would fail and not the listing after it.
            if (!log.isEmpty() && log.last().endsWith(" send A.DAT"))
                return QFile::remove(unit.StoredFile(QStringLiteral("a.dat")));
            return false;
        };
        // Does two things: it fetches the file for A and then lists the unit again for B. The
        // second step fails, so the page stays.
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitFileA));
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        QCOMPARE(wizard.History().last(), int(PagePortFirst));
        QVERIFY(wizard.Control<QListWidget>(IdcList)->selectedItems().isEmpty());
        // Its own file stays downloaded, its slot set.
        QCOMPARE(host.Warnings.last(), QStringLiteral("No ALL files saved in QEL."));
        // Compare a failed download on the same page, which leaves the slot empty. Here the
        // transfer itself worked, so its result is kept.
        QCOMPARE(host.Req.DataFile1, downloaded);
        QVERIFY(QFile::exists(downloaded));
    });
}

void WizardPages::namesSortedAndSavedAsTheTransferSavesThem()
{
    // The list ignores case; the download upper-cases ASCII letters only,
    // and the page looks for the file under that very name.
    WizardTestHost host;
    SimulatedUnit unit({{QStringLiteral("a2.dat"), Data}, {QStringLiteral("A1.DAT"), Data}, {QStringLiteral("B.DAT"), Data},
                        {QStringLiteral("caf\u00e9.dat"), Data}});
    host.UnitPorts = {unit.Device()};
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 0, 2);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageUnitFileA));
        // Sorted by bytes, a2.dat would come after B.DAT, since capitals come first; without
        // regard to case it stands between A1.DAT and B.DAT.
        QCOMPARE(wizard.Entries(IdcList), QStringList({"A1.DAT", "a2.dat", "B.DAT", QStringLiteral("caf\u00e9.dat")}));
        QVERIFY(wizard.Pick(IdcList, QStringLiteral("caf\u00e9.dat")));
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageBudget));
        const QString saved = host.TempFolderPath(TempFolderA) + QStringLiteral("CAF\u00e9.DAT");
        QCOMPARE(host.Req.DataFile1, saved);
        QVERIFY(QFile::exists(saved));
    });
}

void WizardPages::backDuringAListingWaitsForIt()
{
    WizardTestHost host;
    SimulatedUnit unit({{"a.dat", Data}});
    host.UnitPorts = {unit.Device()};
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 0, 2);
        QCOMPARE(wizard.Id(), int(PagePortFirst));
        // Stays 0 if the hook never runs, so the comparison after Next also proves that the checks
        // inside it were made.
        int seenDuring = 0;
        // Called while the listing is under way, that is, inside the Next below, which has not
        // returned yet.
        host.DuringLink = [&] {
            // The listing is running inside Next: only Back is offered.
            QVERIFY(wizard.Sheet.IsBusy());
            QCOMPARE(wizard.Buttons(), QStringLiteral("B--"));
            seenDuring = wizard.Id();
            wizard.Back();
            QCOMPARE(wizard.Id(), int(PagePortFirst)); // held back, not carried out yet
            // The Back is kept for later, but it raises the stop flag at once, so the listing ends
            // early.
            QCOMPARE(LinkStopFlag, 1);
        };
        wizard.Next();
        QCOMPARE(seenDuring, int(PagePortFirst));
        // The stopped listing refused the Next, then the Back was carried out.
        QCOMPARE(wizard.Id(), int(PageDataLocation));
        // Four pages: the port page was not pushed by the refused Next, and the one Back took off
        // just the data location page.
        QCOMPARE(wizard.History(), (QList<int>{140, 122, 141, 123}));
        QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
        QVERIFY(host.Link.AllFileList.isEmpty());
        QCOMPARE(host.Link.WizardActive, true);

        // And Cancel pressed during a listing closes the wizard once it ends.
        wizard.Next();
        host.DuringLink = [&] {
            wizard.Cancel();
            // The sheet has to stay until the listing has returned, since the code that is running
            // still belongs to it.
            QVERIFY(wizard.Sheet.isVisible());
        };
        wizard.Next();
        QVERIFY(!wizard.Sheet.isVisible());
    });
    QCOMPARE(host.Link.WizardActive, false);
    // The link must be free again, or the next listing or download could not start.
    QVERIFY(host.Link.LinkBusy == false);
}

void WizardPages::dataFilePrompt()
{
    QTemporaryDir first;
    QTemporaryDir second;
    TestFilesWrite(first.filePath("A.DAT"), Data);
    TestFilesWrite(second.filePath("B.DAT"), Data);
    // Kept to show that choosing a file in another folder does not move the working directory of
    // the program.
    const QString before = QDir::currentPath();

    // The real dialog: it opens in DataDir, and a file chosen elsewhere
    // moves DataDir to that file's folder.
    QString dataDir = QDir::toNativeSeparators(first.path() + QLatin1Char('/'));
    QString path;
    QString openedIn;
    // Queued before the prompt opens. The prompt runs its own event loop and does not return until
    // it is closed, so these steps have to run from inside that loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open"));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->nameFilters().size(), 2);
        // Each filter shown once by its label; the first lists every file.
        const auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->count(), 2);
        QCOMPARE(types->itemText(0), QStringLiteral("All Files(*.*)"));
        QCOMPARE(types->itemText(1), QStringLiteral("No Ext.(*)"));
        const auto *listing = dialog->findChild<QFileSystemModel *>();
        QVERIFY(listing);
        // The pattern must be a lone star. Taken literally, *.* would hide files without a dot in
        // their name.
        QCOMPARE(listing->nameFilters(), QStringList{QStringLiteral("*")});
        openedIn = dialog->directory().absolutePath();
        dialog->selectFile(second.filePath("B.DAT"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QVERIFY(ShowDataFilePrompt(nullptr, dataDir, path));
    QCOMPARE(openedIn, QDir(first.path()).absolutePath());
    QCOMPARE(path, QDir::toNativeSeparators(second.filePath("B.DAT")));
    // The folder is stored with native separators and one at the end, the same form in which it
    // was passed in.
    QCOMPARE(dataDir, QDir::toNativeSeparators(second.path() + QLatin1Char('/')));
    QCOMPARE(QDir::currentPath(), before);

    // Cancel changes nothing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QString untouched = QStringLiteral("kept");
    // The text "kept" would be lost if the prompt cleared or set the path before it knew the
    // answer.
    QVERIFY(!ShowDataFilePrompt(nullptr, dataDir, untouched));
    QCOMPARE(untouched, QStringLiteral("kept"));
    QCOMPARE(dataDir, QDir::toNativeSeparators(second.path() + QLatin1Char('/')));
}

void WizardPages::centring_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("reference");
    QTest::addColumn<QPoint>("position");

    // Half the difference on each axis: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234.
    QTest::newRow("centred") << QSize(400, 300) << QRect(0, 0, 1024, 768) << QPoint(312, 234);
    // 1024 - 401 = 623 gives 311 and 768 - 301 = 467 gives 233, with the half pixel dropped.
    QTest::newRow("odd difference truncates") << QSize(401, 301) << QRect(0, 0, 1024, 768) << QPoint(311, 233);
    // The middle of the reference is at 900, which would put the left edge at 700. The window
    // would run off the screen, so it is held at 1024 - 400 = 624. Vertically 150 - 150 = 0 fits.
    QTest::newRow("kept off the right edge") << QSize(400, 300) << QRect(800, 100, 200, 100) << QPoint(624, 0);
    // Across, -250 - 200 = -450 is raised to 0. Down, 650 - 150 = 500 is lowered to 768 - 300 =
    // 468.
    QTest::newRow("kept off the left edge") << QSize(400, 300) << QRect(-300, 600, 100, 100) << QPoint(0, 468);
    // Centring would give -88 and -66. The top left corner wins, so the title bar and the start of
    // the window stay in reach.
    QTest::newRow("larger than the screen") << QSize(1200, 900) << QRect(0, 0, 1024, 768) << QPoint(0, 0);
}

void WizardPages::centring()
{
    QFETCH(QSize, size);
    QFETCH(QRect, reference);
    QFETCH(QPoint, position);
    // The screen size is passed in, so the rows hold on any display and no window is needed.
    QCOMPARE(CenteredPosition(size, reference, QSize(1024, 768)), position);
}

void WizardPages::titleFont()
{
    // The size grows with the dots per inch: 96 gives 16 pixels and 120 gives 20, a sixth of the
    // resolution each time. For 100 that would be 16.67, which is cut to 16.
    QCOMPARE(TitleFontHeight(96), -16);
    QCOMPARE(TitleFontHeight(120), -20);
    QCOMPARE(TitleFontHeight(100), -16); // truncated toward zero
    const QFont font = MakeTitleFont(96);
    // The height is negative, as Windows font heights are when they mean the characters
    // themselves; the QFont gets the same size as a positive number.
    QCOMPARE(font.pixelSize(), 16);
    QCOMPARE(font.weight(), QFont::Bold);

    // The welcome page's introduction uses it.
    WizardTestHost host;
    RunWizard(host, [&](WizardDriver &wizard) {
        QCOMPARE(wizard.Page().findChild<QLabel *>("intro")->font().weight(), QFont::Bold);
    });
}

QTEST_MAIN(WizardPages)
#include "tst_wizardpages.moc"
