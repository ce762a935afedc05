// tarnwell-report --bidir from the outside: two-file and four-file reports
// against hand-computed rows, files whose fibres do not pair, and rejections.
#include "ReportTexts.h"
#include "TestFiles.h"
#include "ToolRun.h"
#include "doc/ReportFile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two-wavelength data files with the given fibre rows.
QByteArray DataFile(const QByteArray &rows)
{
    return "Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n" + rows + "[HEADER]\r\nQEL Model\tQEL-200\r\n";
}
const QByteArray TwelveFibers = [] {
    QByteArray rows;
    for (int fiber = 1; fiber <= 12; ++fiber)
        rows += QByteArray::number(fiber) + (fiber == 12 ? "\t3.50\t0.30\r\n" : "\t0.50\t0.30\r\n");
    return rows;
}();
// The rows of TwelveFibers with the fibre `number` replaced by `row`
// ("" removes it).
QByteArray Replaced(int number, const QByteArray &row)
{
    QByteArray rows;
    for (const QByteArray &line : TwelveFibers.split('\n')) {
        if (line.isEmpty())
            continue;
        rows += line.startsWith(QByteArray::number(number) + '\t') ? row : line + '\n';
    }
    return rows;
}
// Odd or even rows of `rows`, by the parity of their fibre number.
QByteArray OfParity(const QByteArray &rows, int parity)
{
    QByteArray kept;
    for (const QByteArray &line : rows.split('\n')) {
        if (!line.isEmpty() && line.left(line.indexOf('\t')).toInt() % 2 == parity)
            kept += line + '\n';
    }
    return kept;
}

// `rows` with `cells` added to the row of fibre `number` (0: to every row).
QByteArray WithCells(const QByteArray &rows, int number, const QByteArray &cells)
{
    QByteArray out;
    for (const QByteArray &line : rows.split('\n')) {
        if (line.isEmpty())
            continue;
        const bool chosen = number == 0 || line.startsWith(QByteArray::number(number) + '\t');
        out += chosen ? line.chopped(1) + cells + "\r\n" : line + '\n';
    }
    return out;
}

// Writes `files` into `folder` under `names` and gives the tool's arguments
// naming them, and their bytes as written.
QStringList Inputs(const QDir &folder, const QByteArrayList &names, const QByteArrayList &files,
                   QByteArrayList &written)
{
    QStringList args;
    for (qsizetype i = 0; i < files.size(); ++i) {
        args << QStringLiteral("--file%1").arg(i + 1) << TestFiles::Write(folder, QString::fromLatin1(names[i]), files[i]);
        written << files[i];
    }
    return args;
}

} // namespace


class TestBidirTool : public QObject
{
    Q_OBJECT

    static ToolRun Report(const QStringList &args) { return ToolRun::Of(QStringLiteral(REPORT_TOOL), args); }

private Q_SLOTS:
    void reports_data()
    {
        QTest::addColumn<QStringList>("fixtures");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<HeaderItem>>("items"); // between "Location B" and "Title"

        const QByteArray heading = "\tLoss A => B\t\tLoss B => A\t\tBiDirectional Loss";
        QTest::newRow("two files, both wavelengths")
            << QStringList{"BIDIR_A.DAT", "BIDIR_B.DAT"}
            << Rows{heading, "Wavelength\t1310nm\t1550nm\t1310nm\t1550nm\t1310nm\t1550nm",
                    "Ref\t-7.25dBm\t-7.90dBm\t-7.10dBm\t-7.80dBm\t\t",
                    "1\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35", "2\t0.35\t0.29\t0.22\t0.30\t0.29\t0.30",
                    "3\t0.01\t-0.01\t0.00\t0.00\t0.01\t-0.01"}
            << QList<HeaderItem>{{"QEL Model", "QEL-200"}, {"QEL Serial #", "1042"}, {"QEL Serial #", "1043"}};
        QTest::newRow("two files, A with 1550 only")
            << QStringList{"BIDIR_A1550.DAT", "BIDIR_B.DAT"}
            << Rows{heading, "Wavelength\t1550nm\t1310nm\t1550nm\t1550nm", "Ref\t-7.90dBm\t-7.10dBm\t-7.80dBm\t",
                    "1\t0.30\t0.75\t0.40\t0.35", "2\t0.29\t0.22\t0.30\t0.30", "3\t-0.01\t0.00\t0.00\t-0.01"}
            << QList<HeaderItem>{{"QEL Model", "QEL-200"}, {"QEL Serial #", "1044"}, {"QEL Serial #", "1043"}};
        QTest::newRow("four files")
            << QStringList{"BIDIR_AODD.DAT", "BIDIR_AEVEN.DAT", "BIDIR_BODD.DAT", "BIDIR_BEVEN.DAT"}
            << Rows{heading, "Wavelength\t1310nm\t1550nm\t1310nm\t1550nm\t1310nm\t1550nm",
                    "Ref\t-7.25dBm\t-7.90dBm\t-7.10dBm\t-7.80dBm\t\t",
                    "1\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35", "2\t0.41\t0.30\t0.40\t0.31\t0.41\t0.31",
                    "3\t0.35\t0.29\t0.22\t0.30\t0.29\t0.30", "4\t0.01\t-0.01\t0.00\t0.00\t0.01\t-0.01"}
            << QList<HeaderItem>{{"QEL Model", "QEL-200"}, {"QEL Model", "QEL-300"},
                                 {"QEL Serial #", "11"}, {"QEL Serial #", "12"}};
    }
    void reports()
    {
        QFETCH(QStringList, fixtures);
        QFETCH(Rows, rows);
        QFETCH(QList<HeaderItem>, items);
        // Copies, so that the tool's deleting of its data files is seen too.
        QTemporaryDir dir;
        QStringList args{"--bidir"};
        if (fixtures.size() == 4)
            args << "--odd-even";
        QStringList copies;
        for (qsizetype i = 0; i < fixtures.size(); ++i) {
            copies << TestFiles::Write(QDir(dir.path()), fixtures[i],
                                       TestFiles::ReadAll(TestFiles::Fixture(fixtures[i])));
            args << QStringLiteral("--file%1").arg(i + 1) << copies.back();
        }
        const QString out = dir.filePath("r.LLR");
        const ToolRun run = Report(args << "-o" << out);
        QVERIFY2(run.Exit == 0, run.Err.constData());
        for (const QString &copy : copies)
            QVERIFY(!QFile::exists(copy));

        ReportRows lines;
        HeaderItemList read;
        ReadReportFile(TestFiles::ReadAll(out), lines, read);
        Rows texts;
        for (const QByteArrayView line : lines)
            texts << line.toByteArray();
        QCOMPARE(texts, rows);
        QCOMPARE(read[1], (HeaderItem{"Data Files Used", fixtures.join(", ").toLatin1()}));
        QCOMPARE(read.mid(7, items.size()), items);
        QCOMPARE(read[7 + items.size()].Name, QByteArray("Title"));
    }

    // Location A and B must hold the same fibre numbers: otherwise the report
    // is refused, naming the first difference, and nothing is deleted or
    // written. The same numbers in another order are paired by number.
    void fibersPairedByNumber_data()
    {
        QTest::addColumn<bool>("fourFiles");
        QTest::addColumn<QByteArray>("bRows"); // location B's rows; A has TwelveFibers
        QTest::addColumn<QByteArray>("message"); // "" for a report

        for (const bool four : {false, true}) {
            const char *const kind = four ? "four files" : "two files";
            // In the four-file report A's even file is LINK01AE.DAT and B's LINK01BE.DAT.
            const QByteArray a = four ? "LINK01AE.DAT" : "LINK01A.DAT";
            const QByteArray b = four ? "LINK01BE.DAT" : "LINK01B.DAT";
            QTest::addRow("%s: B lacks the last fibre", kind)
                << four << Replaced(12, "") << QByteArray(b + " has no fiber 12; " + a + " has " + (four ? "6" : "12")
                                                          + " fibers.\nNo report will be created.\n");
            QTest::addRow("%s: B lacks fibre 6", kind)
                << four << Replaced(6, "") << QByteArray(b + " has no fiber 6; " + a + " has " + (four ? "6" : "12")
                                                         + " fibers.\nNo report will be created.\n");
            QTest::addRow("%s: B has an extra fibre", kind)
                << four << TwelveFibers + "14\t0.50\t0.30\r\n"
                << QByteArray(a + " has no fiber 14; " + b + " has " + (four ? "7" : "13")
                              + " fibers.\nNo report will be created.\n");
            QTest::addRow("%s: B's fibre 8 numbered 20", kind)
                << four << Replaced(8, "20\t0.50\t0.30\r\n")
                << QByteArray(b + " has no fiber 8; " + a + " has " + (four ? "6" : "12")
                              + " fibers.\nNo report will be created.\n");
            QTest::addRow("%s: B holds fibre 3 twice", kind)
                << four << Replaced(5, "3\t0.50\t0.30\r\n")
                << QByteArray("LINK01B.DAT holds fiber 3 twice.\nNo report will be created.\n");
            QTest::addRow("%s: B in another order", kind)
                << four << "12\t3.50\t0.30\r\n" + Replaced(12, "") << QByteArray();
        }
    }
    void fibersPairedByNumber()
    {
        QFETCH(bool, fourFiles);
        QFETCH(QByteArray, bRows);
        QFETCH(QByteArray, message);
        // Location B measured 0.20 dB less at 1550nm: two measurements.
        bRows.replace("\t0.30\r\n", "\t0.10\r\n");
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QStringList inputs;
        if (fourFiles) {
            inputs << TestFiles::Write(folder, "LINK01A.DAT", DataFile(OfParity(TwelveFibers, 1)))
                   << TestFiles::Write(folder, "LINK01AE.DAT", DataFile(OfParity(TwelveFibers, 0)))
                   << TestFiles::Write(folder, "LINK01B.DAT", DataFile(OfParity(bRows, 1)))
                   << TestFiles::Write(folder, "LINK01BE.DAT", DataFile(OfParity(bRows, 0)));
        } else {
            inputs << TestFiles::Write(folder, "LINK01A.DAT", DataFile(TwelveFibers))
                   << TestFiles::Write(folder, "LINK01B.DAT", DataFile(bRows));
        }
        QList<QByteArray> before;
        QStringList args{"--bidir", "--budget", "3.2", "--budget-flag", "1", "--verdict", "-o", dir.filePath("r.LLR")};
        if (fourFiles)
            args << "--odd-even";
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            args << QStringLiteral("--file%1").arg(i + 1) << inputs[i];
            before << TestFiles::ReadAll(inputs[i]);
        }
        const ToolRun run = Report(args);
        QVERIFY2(message.isEmpty() || run.Exit == 2, run.Err.constData());
        QVERIFY2(!message.isEmpty() || run.Exit == 3, run.Err.constData());
        if (!message.isEmpty()) {
            QCOMPARE(run.Err, message);
            QCOMPARE(run.Exit, 2);
            QVERIFY(!QFile::exists(dir.filePath("r.LLR")));
            for (qsizetype i = 0; i < inputs.size(); ++i)
                QCOMPARE(TestFiles::ReadAll(inputs[i]), before[i]);
            return;
        }
        // Fibre 12 (3.50 dB one way) is averaged with its own B row: over budget.
        QCOMPARE(run.Exit, 3);
        ReportRows lines;
        HeaderItemList items;
        ReadReportFile(TestFiles::ReadAll(dir.filePath("r.LLR")), lines, items);
        QCOMPARE(lines.size(), 3 + 12);
        for (qsizetype row = 3; row < lines.size(); ++row) {
            const QByteArray fiber = QByteArray::number(row - 2);
            const QByteArray loss = row - 2 == 12 ? "3.50" : "0.50";
            QCOMPARE(lines[row].toByteArray(), fiber + "\t" + loss + "\t0.30\t" + loss + "\t0.10\t" + loss + "\t0.20");
        }
    }

    // A row's values past its file's wavelengths would stand in the other
    // end's or the average's columns: refused before anything is built or
    // deleted. So are odd and even files whose fibres cannot alternate.
    void refusedBeforeBuilding_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<QByteArrayList>("files");
        QTest::addColumn<QByteArray>("message");

        const QByteArrayList two{"LINK01A.DAT", "LINK01B.DAT"};
        const QByteArrayList four{"LINK01A.DAT", "LINK01AE.DAT", "LINK01B.DAT", "LINK01BE.DAT"};
        const QByteArrayList oddEven{"LINK01A.DAT", "LINK01AE.DAT"};
        const QByteArray measuredAtB = QByteArray(TwelveFibers).replace("\t0.30\r\n", "\t0.10\r\n");
        const QByteArray extra = "LINK01A.DAT fiber 3 has more values than its 2 wavelengths.\nNo report will be created.\n";
        QTest::newRow("two files: a value after A's wavelengths")
            << QStringList{"--bidir"} << two
            << QByteArrayList{DataFile(WithCells(TwelveFibers, 3, "\t0.10")), DataFile(measuredAtB)} << extra;
        QTest::newRow("two files: a value after empty cells")
            << QStringList{"--bidir"} << two
            << QByteArrayList{DataFile(WithCells(TwelveFibers, 3, "\t\t \t0.10")), DataFile(measuredAtB)} << extra;
        QTest::newRow("two files: one wavelength, B's value would be the average")
            << QStringList{"--bidir"} << two
            << QByteArrayList{"Wavelength\t1310\r\nRef\t-7.25\r\n1\t9.99\t0.1\r\n",
                              "Wavelength\t1310\r\nRef\t-7.10\r\n1\t0.1\r\n"}
            << QByteArray("LINK01A.DAT fiber 1 has more values than its 1 wavelength.\nNo report will be created.\n");
        QTest::newRow("four files: a value after B even's wavelengths")
            << QStringList{"--bidir", "--odd-even"} << four
            << QByteArrayList{DataFile(OfParity(TwelveFibers, 1)), DataFile(OfParity(TwelveFibers, 0)),
                              DataFile(OfParity(measuredAtB, 1)),
                              DataFile(OfParity(WithCells(measuredAtB, 12, "\t0.1"), 0))}
            << QByteArray("LINK01BE.DAT fiber 12 has more values than its 2 wavelengths.\nNo report will be created.\n");
        QTest::newRow("uni odd/even: two even fibres fewer")
            << QStringList{"--odd-even"} << oddEven
            << QByteArrayList{DataFile(OfParity(TwelveFibers, 1)),
                              DataFile("2\t0.50\t0.30\r\n4\t0.50\t0.30\r\n6\t0.50\t0.30\r\n8\t0.50\t0.30\r\n")}
            << QByteArray("LINK01A.DAT has 6 fibers and LINK01AE.DAT has 4: odd and even fibers do not alternate.\n"
                          "No report will be created.\n");
        QTest::newRow("uni odd/even: more even fibres than odd")
            << QStringList{"--odd-even"} << oddEven
            << QByteArrayList{DataFile(OfParity(Replaced(11, ""), 1)), DataFile(OfParity(TwelveFibers, 0))}
            << QByteArray("LINK01A.DAT has 5 fibers and LINK01AE.DAT has 6: odd and even fibers do not alternate.\n"
                          "No report will be created.\n");
    }
    void refusedBeforeBuilding()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArrayList, names);
        QFETCH(QByteArrayList, files);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        QByteArrayList written;
        const QStringList inputs = Inputs(QDir(dir.path()), names, files, written);
        const ToolRun run =
            Report(options + inputs + QStringList{"--budget", "3.2", "--budget-flag", "1", "-o", dir.filePath("r.LLR")});
        QCOMPARE(run.Err, message);
        QCOMPARE(run.Exit, 2);
        QVERIFY(!QFile::exists(dir.filePath("r.LLR")));
        for (qsizetype i = 0; i < names.size(); ++i)
            QCOMPARE(TestFiles::ReadAll(dir.filePath(QString::fromLatin1(names[i]))), written[i]);
    }

    // Empty cells after a row's last value (a spreadsheet's trailing TABs)
    // hold nothing: the report is the one the files give without them.
    void emptyCellsAfterTheValues_data()
    {
        QTest::addColumn<bool>("fourFiles");
        QTest::addColumn<QByteArray>("aRows");
        QTest::addColumn<QByteArray>("bRows");
        QTest::newRow("two files: a TAB after every B row") << false << TwelveFibers << WithCells(TwelveFibers, 0, "\t");
        QTest::newRow("two files: spaced empty cells after A's fibre 12")
            << false << WithCells(TwelveFibers, 12, "\t \t\t") << TwelveFibers;
        QTest::newRow("four files: a TAB after every row") << true << WithCells(TwelveFibers, 0, "\t")
                                                           << WithCells(TwelveFibers, 0, "\t\t");
    }
    void emptyCellsAfterTheValues()
    {
        QFETCH(bool, fourFiles);
        QFETCH(QByteArray, aRows);
        QFETCH(QByteArray, bRows);
        // Location B measured 0.20 dB less at 1550nm: two measurements.
        auto measuredAtB = [](QByteArray rows) { return rows.replace("\t0.30", "\t0.10"); };
        auto reportOf = [&](const QByteArray &a, const QByteArray &b) {
            QTemporaryDir dir;
            QByteArrayList files{DataFile(a), DataFile(measuredAtB(b))};
            QByteArrayList names{"LINK01A.DAT", "LINK01B.DAT"};
            QStringList options{"--bidir"};
            if (fourFiles) {
                files = {DataFile(OfParity(a, 1)), DataFile(OfParity(a, 0)), DataFile(OfParity(measuredAtB(b), 1)),
                         DataFile(OfParity(measuredAtB(b), 0))};
                names = {"LINK01A.DAT", "LINK01AE.DAT", "LINK01B.DAT", "LINK01BE.DAT"};
                options << "--odd-even";
            }
            QByteArrayList written;
            const QStringList inputs = Inputs(QDir(dir.path()), names, files, written);
            const ToolRun run = Report(options + inputs
                                       + QStringList{"--budget", "3.2", "--budget-flag", "1", "--date", "18/12/2026",
                                                     "--verdict", "-o", dir.filePath("r.LLR")});
            return std::pair{run.Exit, TestFiles::ReadAll(dir.filePath("r.LLR"))};
        };
        const auto [exit, report] = reportOf(aRows, bRows);
        const auto [plainExit, plainReport] = reportOf(TwelveFibers, TwelveFibers);
        // Fibre 12 is over the budget both ways.
        QCOMPARE(exit, 3);
        QCOMPARE(plainExit, 3);
        QVERIFY(!plainReport.isEmpty());
        QCOMPARE(report, plainReport);
    }

    void rejected_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("two files not comparable")
            << QStringList{"--file1", TestFiles::Fixture("BIDIR_A1550.DAT"), "--file2", TestFiles::Fixture("BIDIR_B1310.DAT")}
            << QByteArray("Files are not comparable\nNo report will be created.\n");
        QTest::newRow("four files, body lengths differ")
            << QStringList{"--odd-even", "--file1", TestFiles::Fixture("BIDIR_AODD.DAT"),
                           "--file2", TestFiles::Fixture("BIDIR_A.DAT"), "--file3", TestFiles::Fixture("BIDIR_BODD.DAT"),
                           "--file4", TestFiles::Fixture("BIDIR_B.DAT")}
            << QByteArray("File Sizes Mismatch\nNo Report Will be Created!\n");
    }
    void rejected()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const ToolRun run = Report(QStringList{"--bidir", "--keep"} + args + QStringList{"-o", dir.filePath("r.LLR")});
        QCOMPARE(run.Exit, 2);
        QCOMPARE(run.Err, message);
        QVERIFY(!QFile::exists(dir.filePath("r.LLR")));
    }
};

QTEST_GUILESS_MAIN(TestBidirTool)
#include "tst_bidirtool.moc"
