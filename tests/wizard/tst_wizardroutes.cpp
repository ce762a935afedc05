// Every route through the wizard, end to end: the real pages from the welcome
// page to Finish, the report built by the real document from the files the
// file pages chose (on disk, or downloaded from simulated units).

#include "WizardTestHost.h"

#include "wizard/WizardIds.h"

using Rows = QList<QByteArray>;
using UnitFiles = QList<QMap<QString, QByteArray>>;

namespace {

const QByteArray Wl = "Wavelength\t1310\t1550\r\n";
const QByteArray ABody = Wl + "Ref\t-7.25\t-7.90\r\n1\t0.37\t0.25\r\n2\t0.52\t0.21\r\n";
const QByteArray A = ABody + "[HEADER]\r\nQEL Model\tQEL-2\r\n";
const QByteArray B = Wl + "Ref\t-7.31\t-7.84\r\n1\t0.29\t0.23\r\n2\t0.38\t0.53\r\n";
const QByteArray AOdd = Wl + "Ref\t-7.25\t-7.90\r\n1\t0.35\t0.22\r\n3\t0.41\t0.30\r\n";
const QByteArray AEven = Wl + "Ref\t-7.25\t-7.90\r\n2\t0.33\t0.21\r\n4\t0.44\t0.31\r\n";
const QByteArray BOdd = Wl + "Ref\t-7.31\t-7.84\r\n1\t0.31\t0.26\r\n3\t0.45\t0.34\r\n";
const QByteArray BEven = Wl + "Ref\t-7.31\t-7.84\r\n2\t0.37\t0.25\r\n4\t0.40\t0.27\r\n";

// What the two simulated units answer to "show cfgmodel" and "show cfgid";
// the download appends them to every file as "QEL Model" and "QEL Serial #".
const QByteArray Models[] = {"QEL-2 1310/1550", "QEL-2B 1310/1550"};
const QByteArray ConfigIds[] = {"1001", "2002"};
const QByteArray Model1 = "QEL Model\tQEL-2 1310/1550";
const QByteArray Model2 = "QEL Model\tQEL-2B 1310/1550";
const QByteArray Serial1 = "QEL Serial #\t1001";
const QByteArray Serial2 = "QEL Serial #\t2002";

const QString Connect1 = QStringLiteral("Please Make Sure QEL 1 is Connected to the Selected Port!");
const QString Connect2 = QStringLiteral("Please Make Sure QEL 2 is Connected to the Selected Port!");
const QString NoOdd = QStringLiteral("No ODD files saved in QEL.");
const QString NoEven = QStringLiteral("No EVEN files saved in QEL.");

const QByteArray Uni = "\tLoss A => B";
const QByteArray Bidir = "\tLoss A => B\t\tLoss B => A\t\tBiDirectional Loss";
const QByteArray UniWl = "Wavelength\t1310nm\t1550nm";
const QByteArray BidirWl = "Wavelength\t1310nm\t1550nm\t1310nm\t1550nm\t1310nm\t1550nm";
const QByteArray BidirRef = "Ref\t-7.25dBm\t-7.90dBm\t-7.31dBm\t-7.84dBm\t\t";

// The report of each kind of route, worked out by hand from the files above.
const Rows UniRows{Uni, UniWl, "Ref\t-7.25dBm\t-7.90dBm", "1\t0.37\t0.25", "2\t0.52\t0.21"};
const Rows BidirRows{Bidir, BidirWl, BidirRef, "1\t0.37\t0.25\t0.29\t0.23\t0.33\t0.24",
                     "2\t0.52\t0.21\t0.38\t0.53\t0.45\t0.37"};
const Rows OddEvenRows{Uni, UniWl, "Ref\t-7.25dBm\t-7.90dBm", "1\t0.35\t0.22", "2\t0.33\t0.21", "3\t0.41\t0.30",
                       "4\t0.44\t0.31"};
const Rows FourRows{Bidir, BidirWl, BidirRef, "1\t0.35\t0.22\t0.31\t0.26\t0.33\t0.24",
                    "2\t0.33\t0.21\t0.37\t0.25\t0.35\t0.23", "3\t0.41\t0.30\t0.45\t0.34\t0.43\t0.32",
                    "4\t0.44\t0.31\t0.40\t0.27\t0.42\t0.29"};

// The header items the builder took from the data files: those between
// "Location B" and the hidden "Title", as "Name<TAB>Value".
Rows FileHeaderItems(const CQelwinDoc &doc)
{
    Rows items;
    bool inFiles = false;
    for (const HeaderItem &item : doc.HeaderItems) {
        if (item.Name == "Title")
            break;
        if (inFiles)
            items.append(item.Name + '\t' + item.Value);
        inFiles = inFiles || item.Name == "Location B";
    }
    return items;
}

} // namespace

class WizardRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void routes_data();
    void routes();
    void unpairedFilesReturnToTheFilePage_data();
    void unpairedFilesReturnToTheFilePage();
    void oddEvenFilesThatDoNotAlternateReturnToTheFilePage();
};

// Files that cannot be the two ends of one link, or that the report refuses
// (not comparable, not data files): Finish warns or asks, and then shows
// location B's file page with every answer kept and every file in place; a
// good file chosen there builds the report.
void WizardRoutes::unpairedFilesReturnToTheFilePage_data()
{
    QTest::addColumn<QByteArray>("bFile");
    QTest::addColumn<QString>("warning");  // "" when a question is asked instead
    QTest::addColumn<bool>("yes");         // the question's answer
    const QByteArray noFiber2 = Wl + "Ref\t-7.31\t-7.84\r\n1\t0.29\t0.23\r\n";
    QTest::newRow("B lacks fibre 2") << noFiber2
                                     << "C.DAT has no fiber 2; A.DAT has 2 fibers.\nNo report will be created." << false;
    QTest::newRow("the same file as A") << QByteArray() << "A.DAT is given twice: one file cannot be both ends of a link.\n"
                                                           "No report will be created." << false;
    const QByteArray sameRows = QByteArray(A).replace("QEL-2", "QEL-3");
    QTest::newRow("same measurements, No") << sameRows << QString() << false;
    QTest::newRow("same measurements, Yes") << sameRows << QString() << true;
    QTest::newRow("B not comparable") << QByteArray(B).replace("1310\t1550", "1490\t1625")
                                      << "Files are not comparable\nNo report will be created." << false;
    QTest::newRow("B not a data file") << QByteArray(B).insert(30, '\0')
                                       << "C.DAT is not a test data file: it has a binary byte (0x00) at offset 30.\n"
                                          "No report will be created." << false;
}

void WizardRoutes::unpairedFilesReturnToTheFilePage()
{
    QFETCH(QByteArray, bFile);
    QFETCH(QString, warning);
    QFETCH(bool, yes);
    WizardTestHost host;
    host.YesAnswer = yes;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("A.DAT"), A);
    TestFilesWrite(disk.filePath("B.DAT"), B);
    if (!bFile.isEmpty())
        TestFilesWrite(disk.filePath("C.DAT"), bFile);
    host.PromptAnswers = {disk.filePath("A.DAT"), disk.filePath(bFile.isEmpty() ? "A.DAT" : "C.DAT"), disk.filePath("B.DAT")};

    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(1, 1, 4);
        wizard.Click(IdcBrowse);
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageDiskFileB));
        wizard.Click(IdcBrowse);
        wizard.Next();
        wizard.Next(); // budget page
        QCOMPARE(wizard.Id(), int(PageFinish));
        wizard.Finish();
        if (yes)
            return;
        QVERIFY(wizard.Sheet.isVisible());
        QCOMPARE(wizard.Id(), int(PageDiskFileB));
        QCOMPARE(wizard.History(), (QList<int>{140, 122, 141, 123, 121, 146}));
        QVERIFY(!host.Doc || host.Status == CQelwinDoc::BuildStatus::Rejected);
        QCOMPARE(host.OpenReports, 0);
        QVERIFY(host.Link.WizardActive);

        // Location B's right file: the report is made from it.
        wizard.Click(IdcBrowse);
        wizard.Next();
        wizard.Next();
        wizard.Finish();
    });
    if (warning.isEmpty())
        QCOMPARE(host.Questions, QStringList{QStringLiteral("The two files hold the same measurements. Build the report anyway?")});
    else
        QCOMPARE(host.Warnings, QStringList{warning});
    QCOMPARE(host.Status, CQelwinDoc::BuildStatus::Built);
    QCOMPARE(host.Req.DataFile1, disk.filePath("A.DAT"));
    QCOMPARE(host.Req.DataFile2, disk.filePath(yes ? "C.DAT" : "B.DAT"));
    if (!yes)
        QCOMPARE(RowTexts(*host.Doc), BidirRows);
    QCOMPARE(host.Link.WizardActive, false);
    // Chosen on disk: every file stays.
    for (const QString name : {"A.DAT", "B.DAT"})
        QVERIFY(QFile::exists(disk.filePath(name)));
}

// Odd and even fibres alternate: an even file with more fibres than that
// allows would lose the rows past the odd file's end.
void WizardRoutes::oddEvenFilesThatDoNotAlternateReturnToTheFilePage()
{
    WizardTestHost host;
    QTemporaryDir disk;
    TestFilesWrite(disk.filePath("AODD.DAT"), AOdd);
    TestFilesWrite(disk.filePath("AEVEN.DAT"), AEven);
    TestFilesWrite(disk.filePath("MANY.DAT"), AEven + "6\t0.40\t0.30\r\n8\t3.90\t0.30\r\n");
    host.PromptAnswers = {disk.filePath("AODD.DAT"), disk.filePath("MANY.DAT"), disk.filePath("AODD.DAT"),
                          disk.filePath("AEVEN.DAT")};

    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(2, 0, 4);
        QCOMPARE(wizard.Id(), int(PageDiskOddEvenA));
        wizard.Click(IdcBrowse);
        wizard.Click(IdcBrowseEven);
        wizard.Next(); // budget page
        wizard.Next();
        QCOMPARE(wizard.Id(), int(PageFinish));
        wizard.Finish();
        QVERIFY(wizard.Sheet.isVisible());
        QCOMPARE(wizard.Id(), int(PageDiskOddEvenA));
        QVERIFY(!host.Commands.contains(ID_OPEN_DATA_FILE));
        QVERIFY(!host.Doc);

        wizard.Click(IdcBrowse);
        wizard.Click(IdcBrowseEven);
        wizard.Next();
        wizard.Next();
        wizard.Finish();
    });
    QCOMPARE(host.Warnings, QStringList{QStringLiteral("AODD.DAT has 2 fibers and MANY.DAT has 4: odd and even fibers "
                                                       "do not alternate.\nNo report will be created.")});
    QCOMPARE(host.Status, CQelwinDoc::BuildStatus::Built);
    QCOMPARE(RowTexts(*host.Doc), OddEvenRows);
    for (const QString name : {"AODD.DAT", "AEVEN.DAT", "MANY.DAT"})
        QVERIFY(QFile::exists(disk.filePath(name)));
}

void WizardRoutes::routes_data()
{
    QTest::addColumn<int>("connector");  // 1 single, 2 dual-fibre assembly, 3 multi-fibre
    QTest::addColumn<int>("method");     // 0 uni, 1 bi
    QTest::addColumn<int>("location");   // 2 one unit, 3 two units, 4 local disk
    // Disk routes: the files in the order the Browse buttons ask for them.
    // Unit routes: each unit's storage (unit 1 on COM1, unit 2 on COM2), and
    // the names picked on the file pages.
    QTest::addColumn<QStringList>("diskFiles");
    QTest::addColumn<UnitFiles>("units");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QList<int>>("pages");     // the pages from the data location page to the budget page
    QTest::addColumn<QStringList>("slots");    // DataFile1..4 as "TempA/...", "TempB/...", "disk/..." or ""
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QByteArray>("filesUsed");
    QTest::addColumn<Rows>("fileHeaders");     // the header items taken from the data files
    QTest::addColumn<QStringList>("warnings"); // every box shown on the way
    QTest::addColumn<int>("rate");             // the units' line rate

    const UnitFiles none;
    const QStringList quiet;
    QTest::newRow("single, uni, disk") << 1 << 0 << 4 << QStringList{"A.DAT"} << none << QStringList{}
                                       << QList<int>{146} << QStringList{"disk/A.DAT", "", "", ""} << UniRows
                                       << QByteArray("A.DAT") << Rows{"QEL Model\tQEL-2"} << quiet << 4800;
    // The lock-step reading ends with B's last line, before A's header section.
    QTest::newRow("single, bi, disk") << 1 << 1 << 4 << QStringList{"A.DAT", "B.DAT"} << none << QStringList{}
                                      << QList<int>{146, 150} << QStringList{"disk/A.DAT", "disk/B.DAT", "", ""}
                                      << BidirRows << QByteArray("A.DAT, B.DAT") << Rows{} << quiet << 4800;
    QTest::newRow("multi-fibre, uni, disk") << 3 << 0 << 4 << QStringList{"A.DAT"} << none << QStringList{}
                                            << QList<int>{146} << QStringList{"disk/A.DAT", "", "", ""} << UniRows
                                            << QByteArray("A.DAT") << Rows{"QEL Model\tQEL-2"} << quiet << 4800;
    QTest::newRow("dual, uni, disk") << 2 << 0 << 4 << QStringList{"AODD.DAT", "AEVEN.DAT"} << none
                                     << QStringList{} << QList<int>{151}
                                     << QStringList{"disk/AODD.DAT", "disk/AEVEN.DAT", "", ""} << OddEvenRows
                                     << QByteArray("AODD.DAT, AEVEN.DAT") << Rows{} << quiet << 4800;
    QTest::newRow("dual, bi, disk") << 2 << 1 << 4 << QStringList{"AODD.DAT", "AEVEN.DAT", "BODD.DAT", "BEVEN.DAT"}
                                    << none << QStringList{} << QList<int>{151, 152}
                                    << QStringList{"disk/AODD.DAT", "disk/AEVEN.DAT", "disk/BODD.DAT", "disk/BEVEN.DAT"}
                                    << FourRows << QByteArray("AODD.DAT, AEVEN.DAT, BODD.DAT, BEVEN.DAT") << Rows{}
                                    << quiet << 4800;

    // The handheld routes: names as the unit lists them (lower case), stored
    // by the download in capitals with the unit's model and serial number
    // appended. Items of equal value from files of the same unit appear once.
    const QMap<QString, QByteArray> one{{"a.dat", ABody}, {"b.dat", B}};
    const QMap<QString, QByteArray> pairs{{"aodd.dat", AOdd}, {"aeven.dat", AEven}, {"bodd.dat", BOdd}, {"beven.dat", BEven}};
    QTest::newRow("single, uni, one unit")
        << 1 << 0 << 2 << QStringList{} << UnitFiles{one} << QStringList{"a.dat"} << QList<int>{125, 144}
        << QStringList{"TempA/A.DAT", "", "", ""} << UniRows << QByteArray("A.DAT") << Rows{Model1, Serial1}
        << QStringList{Connect1} << 4800;
    QTest::newRow("single, bi, one unit")
        << 1 << 1 << 2 << QStringList{} << UnitFiles{one} << QStringList{"a.dat", "b.dat"}
        << QList<int>{125, 144, 149} << QStringList{"TempA/A.DAT", "TempB/B.DAT", "", ""} << BidirRows
        << QByteArray("A.DAT, B.DAT") << Rows{Model1, Serial1} << QStringList{Connect1} << 4800;
    QTest::newRow("multi-fibre, bi, two units")
        << 3 << 1 << 3 << QStringList{} << UnitFiles{{{"a.dat", ABody}}, {{"b.dat", B}}}
        << QStringList{"a.dat", "b.dat"} << QList<int>{125, 144, 142, 149}
        << QStringList{"TempA/A.DAT", "TempB/B.DAT", "", ""} << BidirRows << QByteArray("A.DAT, B.DAT")
        << Rows{Model1, Model2, Serial1, Serial2} << QStringList{Connect1, Connect2} << 4800;
    QTest::newRow("dual, uni, one unit")
        << 2 << 0 << 2 << QStringList{} << UnitFiles{pairs} << QStringList{"aodd.dat", "aeven.dat"}
        << QList<int>{125, 147} << QStringList{"TempA/AODD.DAT", "TempA/AEVEN.DAT", "", ""} << OddEvenRows
        << QByteArray("AODD.DAT, AEVEN.DAT") << Rows{Model1, Serial1} << QStringList{Connect1} << 4800;
    QTest::newRow("dual, bi, one unit")
        << 2 << 1 << 2 << QStringList{} << UnitFiles{pairs}
        << QStringList{"aodd.dat", "aeven.dat", "bodd.dat", "beven.dat"} << QList<int>{125, 147, 148}
        << QStringList{"TempA/AODD.DAT", "TempA/AEVEN.DAT", "TempB/BODD.DAT", "TempB/BEVEN.DAT"} << FourRows
        << QByteArray("AODD.DAT, AEVEN.DAT, BODD.DAT, BEVEN.DAT") << Rows{Model1, Serial1} << QStringList{Connect1} << 4800;
    // Single-file mode: one file from each unit, in either order; the unit
    // without a kind of file says so, and the wizard goes on.
    QTest::newRow("dual, uni, two units, odd first")
        << 2 << 0 << 3 << QStringList{} << UnitFiles{{{"aodd.dat", AOdd}}, {{"aeven.dat", AEven}}}
        << QStringList{"aodd.dat", "aeven.dat"} << QList<int>{125, 147, 142, 148}
        << QStringList{"TempA/AODD.DAT", "", "", "TempB/AEVEN.DAT"} << OddEvenRows
        << QByteArray("AODD.DAT, AEVEN.DAT") << Rows{Model1, Model2, Serial1, Serial2}
        << QStringList{Connect1, NoEven, Connect2, NoOdd} << 4800;
    QTest::newRow("dual, uni, two units, even first")
        << 2 << 0 << 3 << QStringList{} << UnitFiles{{{"aeven.dat", AEven}}, {{"aodd.dat", AOdd}}}
        << QStringList{"aeven.dat", "aodd.dat"} << QList<int>{125, 147, 142, 148}
        << QStringList{"", "TempA/AEVEN.DAT", "TempB/AODD.DAT", ""} << OddEvenRows
        << QByteArray("AEVEN.DAT, AODD.DAT") << Rows{Model2, Model1, Serial2, Serial1}
        << QStringList{Connect1, NoOdd, Connect2, NoEven} << 4800;
    QTest::newRow("dual, bi, two units")
        << 2 << 1 << 3 << QStringList{}
        << UnitFiles{{{"aodd.dat", AOdd}, {"aeven.dat", AEven}}, {{"bodd.dat", BOdd}, {"beven.dat", BEven}}}
        << QStringList{"aodd.dat", "aeven.dat", "bodd.dat", "beven.dat"} << QList<int>{125, 147, 142, 148}
        << QStringList{"TempA/AODD.DAT", "TempA/AEVEN.DAT", "TempB/BODD.DAT", "TempB/BEVEN.DAT"} << FourRows
        << QByteArray("AODD.DAT, AEVEN.DAT, BODD.DAT, BEVEN.DAT") << Rows{Model1, Model2, Serial1, Serial2}
        << QStringList{Connect1, Connect2} << 4800;
    // Slow units: found from 4800 down, the whole model text of each in
    // the report, each file and "sum" asked for once.
    QTest::newRow("multi-fibre, bi, two units at 300 baud")
        << 3 << 1 << 3 << QStringList{} << UnitFiles{{{"a.dat", ABody}}, {{"b.dat", B}}}
        << QStringList{"a.dat", "b.dat"} << QList<int>{125, 144, 142, 149}
        << QStringList{"TempA/A.DAT", "TempB/B.DAT", "", ""} << BidirRows << QByteArray("A.DAT, B.DAT")
        << Rows{Model1, Model2, Serial1, Serial2} << QStringList{Connect1, Connect2} << 300;
}

void WizardRoutes::routes()
{
    QFETCH(int, connector);
    QFETCH(int, method);
    QFETCH(int, location);
    QFETCH(QStringList, diskFiles);
    QFETCH(UnitFiles, units);
    QFETCH(QStringList, picks);
    QFETCH(QList<int>, pages);
    QFETCH(QStringList, slots);
    QFETCH(Rows, rows);
    QFETCH(QByteArray, filesUsed);
    QFETCH(Rows, fileHeaders);
    QFETCH(QStringList, warnings);
    QFETCH(int, rate);

    WizardTestHost host;

    // The disk's files, and the units on their pseudo-terminals.
    QTemporaryDir disk;
    const QMap<QString, QByteArray> stored{{"A.DAT", A}, {"B.DAT", B}, {"AODD.DAT", AOdd}, {"AEVEN.DAT", AEven},
                                           {"BODD.DAT", BOdd}, {"BEVEN.DAT", BEven}};
    for (auto it = stored.begin(); it != stored.end(); ++it)
        TestFilesWrite(disk.filePath(it.key()), it.value());
    for (const QString &name : diskFiles)
        host.PromptAnswers.append(disk.filePath(name));
    std::vector<std::unique_ptr<SimulatedUnit>> simulated;
    for (const auto &files : units) {
        const size_t unit = simulated.size();
        simulated.push_back(std::make_unique<SimulatedUnit>(files, Models[unit], ConfigIds[unit], rate));
        host.UnitPorts.append(simulated.back()->Device());
    }

    // Whatever an earlier run left must not leak into this one.
    host.Req.DataFile3 = QStringLiteral("stale");
    host.Link.OddFileList = {"STALE.DAT"};

    QList<int> visited;
    RunWizard(host, [&](WizardDriver &wizard) {
        wizard.SetUp(connector, method, location, connector == 3 ? 12 : 0);
        qsizetype pick = 0;
        while (wizard.Id() != PageBudget && visited.size() < 8) {
            visited.append(wizard.Id());
            switch (wizard.Id()) {
            case PageDiskFileA:
            case PageDiskFileB:
                wizard.Click(IdcBrowse);
                break;
            case PageDiskOddEvenA:
            case PageDiskOddEvenB:
                wizard.Click(IdcBrowse);
                wizard.Click(IdcBrowseEven);
                break;
            case PagePortSecond:
                wizard.Click(IdcRadio2); // COM2: the second unit
                break;
            case PageUnitFileA:
            case PageUnitFileB:
                QVERIFY(wizard.Pick(IdcList, picks.value(pick++)));
                break;
            case PageUnitOddEvenA:
            case PageUnitOddEvenB: {
                // In single-file mode one of the two lists is empty.
                const QString name = picks.value(pick++);
                QVERIFY(wizard.Pick(IdcList, name) || wizard.Pick(IdcEvenList, name));
                if (!(location == 3 && method == 0)) {
                    const QString even = picks.value(pick++);
                    QVERIFY(wizard.Pick(IdcEvenList, even));
                }
                break;
            }
            }
            QCOMPARE(wizard.Buttons(), QStringLiteral("BN-"));
            wizard.Next();
        }
        wizard.Next(); // budget page, as the settings say
        QCOMPARE(wizard.Id(), int(PageFinish));
        wizard.Finish();
    });
    QCOMPARE(host.Warnings, warnings);
    QCOMPARE(visited, pages);
    QStringList filled;
    for (QString slot : host.Req.DataFiles()) {
        slot.replace(host.TempFolderPath(TempFolderA), QStringLiteral("TempA/"));
        slot.replace(host.TempFolderPath(TempFolderB), QStringLiteral("TempB/"));
        slot.replace(disk.path() + QLatin1Char('/'), QStringLiteral("disk/"));
        filled.append(slot);
    }
    QCOMPARE(filled, slots);
    QCOMPARE(host.Status, CQelwinDoc::BuildStatus::Built);
    QCOMPARE(RowTexts(*host.Doc), rows);
    QCOMPARE(FileHeaderItems(*host.Doc), fileHeaders);
    QCOMPARE(HeaderValue(*host.Doc, "Data Files Used"), filesUsed);
    QCOMPARE(HeaderValue(*host.Doc, "Fiber type"), QByteArray("Single-mode"));
    QCOMPARE(HeaderValue(*host.Doc, "Location A"), QByteArray("A"));
    QCOMPARE(HeaderValue(*host.Doc, "Connector"), QByteArray::number(connector == 3 ? 12 : connector));
    QCOMPARE(host.Req.KeepDataFiles, location == 4);
    QCOMPARE(host.Link.WizardActive, false);
    QCOMPARE(host.Commands.last(), int(ID_OPEN_DATA_FILE));
    // Files chosen on disk stay; downloads are deleted once read.
    for (const QString &slot : host.Req.DataFiles()) {
        if (!slot.isEmpty())
            QCOMPARE(QFile::exists(slot), location == 4);
    }
    // Each file was asked for once, and its sum once.
    for (const auto &unit : simulated) {
        const QList<QByteArray> log = unit->Logic().Log();
        qsizetype sends = 0;
        for (const QByteArray &entry : log) {
            if (entry.startsWith(QByteArray::number(rate) + " send ")) {
                ++sends;
                QCOMPARE(log.count(entry), 1);
            }
        }
        QCOMPARE(log.count(QByteArray::number(rate) + " sum"), sends);
    }
}

QTEST_MAIN(WizardRoutes)
#include "tst_wizardroutes.moc"
