// tarnwell-link from the outside, against the simulated unit.
#include "SimulatedUnit.h"

#include <QProcess>
#include <QtTest>

class TestLinkTool : public QObject
{
    Q_OBJECT

    struct Run
    {
        int Exit;
        QByteArray Out;
        QByteArray Err;
    };
    Run Link(const QStringList &args)
    {
        QProcess tool;
        tool.start(QStringLiteral(LINK_TOOL), args);
        if (!tool.waitForFinished(60000))
            return {-1, {}, {}};
        return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
    }

private Q_SLOTS:
    void listsAtAnyRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("start");
        QTest::newRow("300 from 4800") << 300 << QStringList();
        QTest::newRow("2400 from 2400") << 2400 << QStringList{"--start-rate", "2400"};
    }
    void listsAtAnyRate()
    {
        QFETCH(int, rate);
        QFETCH(QStringList, start);
        SimulatedUnit unit(rate);
        const Run run = Link(QStringList{"--port", unit.Device()} + start + QStringList{"list"});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(QString::fromLatin1(run.Out).split('\n', Qt::SkipEmptyParts), unit.Stored());
        QVERIFY(run.Err.startsWith("Initializing Port...\nWaiting for response...\n"));
        QVERIFY(run.Err.contains("Handheld was found.\nCommand Sent\nReceived:CAMPUS6A.DAT\n"));
    }

    void listsEvenFiles()
    {
        SimulatedUnit unit;
        const Run run = Link({"--port", unit.Device(), "list", "even"});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.Out, QByteArray("TRUNKEVN.DAT\n"));
    }

    void baudThenFormat()
    {
        SimulatedUnit unit;
        QCOMPARE(Link({"--port", unit.Device(), "baud", "1200"}).Exit, 0);
        QCOMPARE(unit.Unit.Rate(), 1200);
        const Run run = Link({"--port", unit.Device(), "--start-rate", "1200", "format"});
        QCOMPARE(run.Exit, 0);
        QVERIFY(unit.Stored().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("no unit") << QStringList{"list"} << 1 << QByteArray("No Handheld Connected.\n");
        QTest::newRow("no port") << QStringList{"--port", "/dev/no-such-port", "list"} << 1 << QByteArray("Initialize Failed.\n");
        QTest::newRow("no command") << QStringList{} << 2 << QByteArray("usage:");
        QTest::newRow("bad kind") << QStringList{"list", "some"} << 2 << QByteArray("usage:");
        QTest::newRow("bad rate") << QStringList{"baud", "9600"} << 2 << QByteArray("usage:");
        QTest::newRow("bad start rate") << QStringList{"--start-rate", "600", "list"} << 2 << QByteArray("usage:");
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QByteArray, status);
        SimulatedUnit unit;
        unit.Pty->Stop(); // a silent line
        if (!args.contains(QLatin1String("--port")))
            args = QStringList{"--port", unit.Device()} + args;
        const Run run = Link(args);
        QCOMPARE(run.Exit, exit);
        QVERIFY2(run.Err.contains(status), run.Err.constData());
        QVERIFY(run.Out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLinkTool)
#include "tst_linktool.moc"
