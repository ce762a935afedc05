// tarnwell-report --bidir from the outside: two-file and four-file reports
// against hand-computed rows, and a rejection.
#include "ReportTexts.h"
#include "TestFiles.h"
#include "ToolRun.h"
#include "doc/ReportFile.h"

#include <QTemporaryDir>
#include <QtTest>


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
