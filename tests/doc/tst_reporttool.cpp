// tarnwell-report from the outside: exit codes, the written file, messages.
#include "TestFiles.h"
#include "ToolRun.h"
#include "doc/ReportFile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestReportTool : public QObject
{
    Q_OBJECT

    static ToolRun Report(const QStringList &args) { return ToolRun::Of(QStringLiteral(REPORT_TOOL), args); }

private Q_SLOTS:
    void oneFileReport()
    {
        QTemporaryDir dir;
        const QString data = TestFiles::Write(QDir(dir.path()), "F001", TestFiles::ReadAll(TestFiles::Fixture("UNI.DAT")));
        const QString out = dir.filePath("r.LLR");
        const ToolRun run = Report({"--file1", data, "--title", "Link 7", "--operator", "Ann", "--connector", "2",
                                "--precision", "101", "--budget", "1.5", "--budget-flag", "1",
                                "--date", "Monday, January 06, 2003", "-o", out});
        QCOMPARE(run.Exit, 0);
        QVERIFY(!QFile::exists(data)); // no --keep: read, then deleted
        QList<ReportLine> lines;
        QList<HeaderItem> items;
        ReadReportFile(TestFiles::ReadAll(out), lines, items);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[1].Text, QByteArray("Wavelength\t1310nm\t1550nm"));
        QCOMPARE(items.first(), (HeaderItem{"Report created", "Monday, January 06, 2003"}));
        QCOMPARE(items[1], (HeaderItem{"Data Files Used", "F001"}));
        QVERIFY(items.contains(HeaderItem{"Title", "Link 7"}));
        QVERIFY(items.contains(HeaderItem{"Connector", "2"}));
        QVERIFY(items.contains(HeaderItem{"LossBudgetFlag", "1"}));
        QCOMPARE(items.last(), (HeaderItem{"Precision", "101"}));
    }

    void oddEvenReportKeepsFiles()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("r.LLR");
        const ToolRun run = Report({"--odd-even", "--keep", "--file1", TestFiles::Fixture("ODD.DAT"),
                                "--file2", TestFiles::Fixture("EVEN.DAT"), "-o", out});
        QCOMPARE(run.Exit, 0);
        QVERIFY(QFile::exists(TestFiles::Fixture("ODD.DAT")));
        QList<ReportLine> lines;
        QList<HeaderItem> items;
        ReadReportFile(TestFiles::ReadAll(out), lines, items);
        QStringList fibres;
        for (qsizetype i = 3; i < lines.size(); ++i)
            fibres << QString::fromLatin1(lines[i].Text.left(1));
        QCOMPARE(fibres, QStringList({"1", "2", "3", "4", "5", "6"}));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("ORL rejected") << QStringList{"--keep", "--file1", TestFiles::Fixture("ORL.DAT")} << 2
                                      << QByteArray("ORL files are not supported\nNo report will be created.\n");
        QTest::newRow("missing file") << QStringList{"--file1", "/nonexistent/F1"} << 1 << QByteArray("/nonexistent/F1");
        QTest::newRow("bad precision") << QStringList{"--precision", "103"} << 1 << QByteArray("--precision");
        QTest::newRow("unknown option") << QStringList{"--colour"} << 1 << QByteArray("colour");
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const ToolRun run = Report(args + QStringList{"-o", dir.filePath("r.LLR")});
        QCOMPARE(run.Exit, exit);
        QVERIFY2(run.Err.contains(message), run.Err.constData());
        QVERIFY(!QFile::exists(dir.filePath("r.LLR")));
    }
};

QTEST_GUILESS_MAIN(TestReportTool)
#include "tst_reporttool.moc"
