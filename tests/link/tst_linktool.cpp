// tarnwell-link from the outside, against the simulated unit.
#include "SimulatedUnit.h"
#include "ToolRun.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

class TestLinkTool : public QObject
{
    Q_OBJECT

    static ToolRun Link(const QStringList &args) { return ToolRun::Of(QStringLiteral(LINK_TOOL), args); }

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
        const ToolRun run = Link(QStringList{"--port", unit.Device()} + start + QStringList{"list"});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(QString::fromLatin1(run.Out).split('\n', Qt::SkipEmptyParts), unit.Stored());
        QVERIFY(run.Err.startsWith("Initializing Port...\nWaiting for response...\n"));
        QVERIFY(run.Err.contains("Handheld was found.\nCommand Sent\nReceived:CAMPUS6A.DAT\n"));
    }

    void listsEvenFiles()
    {
        SimulatedUnit unit;
        const ToolRun run = Link({"--port", unit.Device(), "list", "even"});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.Out, QByteArray("TRUNKEVN.DAT\n"));
    }

    void baudThenFormat()
    {
        SimulatedUnit unit;
        QCOMPARE(Link({"--port", unit.Device(), "baud", "1200"}).Exit, 0);
        QCOMPARE(unit.Unit.Rate(), 1200);
        const ToolRun run = Link({"--port", unit.Device(), "--start-rate", "1200", "format"});
        QCOMPARE(run.Exit, 0);
        QVERIFY(unit.Stored().isEmpty());
    }

    void downloadDoesNotOverwriteUnlessTold()
    {
        SimulatedUnit unit(4800, {"LINK01A.DAT", "PATCH2.DAT"});
        QTemporaryDir to;
        {
            QFile existing(to.filePath("PATCH2.DAT"));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("mine\r\n");
        }
        ToolRun run = Link({"--port", unit.Device(), "download", "--to", to.path(), "--include-model", "link01a.dat", "PATCH2.DAT"});
        QCOMPARE(run.Exit, 1); // one file was not saved
        QVERIFY(run.Err.contains("warning: PATCH2.DAT exists and is not overwritten"));
        QFile sample(QStringLiteral(TARNWELL_SAMPLES "/LINK01A.DAT"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QFile got(to.filePath("LINK01A.DAT"));
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(got.readAll(), sample.readAll() + "[HEADER]\r\nQEL Model\tQEL-2 1310/1550\r\nQEL Serial #\t1001\r\n");
        QFile mine(to.filePath("PATCH2.DAT"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("mine\r\n"));

        run = Link({"--port", unit.Device(), "download", "--to", to.path(), "--overwrite", "PATCH2.DAT"});
        QCOMPARE(run.Exit, 0);
        mine.close();
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.size(), QFileInfo(QStringLiteral(TARNWELL_SAMPLES "/PATCH2.DAT")).size());
    }

    void eraseThenSetup()
    {
        SimulatedUnit unit(4800, {"LINK01A.DAT", "PATCH2.DAT"});
        QCOMPARE(Link({"--port", unit.Device(), "erase", "PATCH2.DAT"}).Exit, 0);
        QCOMPARE(unit.Stored(), QStringList{"LINK01A.DAT"});

        QTemporaryDir dir;
        QFile config(dir.filePath("site.cfo"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("lang en\r\nbeep off\r\n");
        config.close();
        const QString logPath = dir.filePath("link.log");
        const ToolRun run = Link({"--port", unit.Device(), "--log", logPath, "setup", config.fileName(), "--id", "0099"});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.Out, QByteArray("100\n"));
        QVERIFY(!run.Err.contains("amber"));
        QTRY_COMPARE(unit.Unit.ConfigId(), QByteArray("0099"));

        // The log holds the traffic both ways, but never the access word,
        // neither as sent nor as the unit echoed it back.
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QVERIFY(text.contains("sent  lang en<0D>"));
        QVERIFY(text.contains("recv  beep off<0D><0A>"));
        QVERIFY(text.contains("sent  priveledge ********<0D><0A><0D>"));
        QVERIFY(text.contains("outcome: saved, next id 100"));
        QVERIFY(!text.contains("amber"));
    }

    // The console's Cancel: a unit falling silent mid-file is given up at
    // the time-out, and a SIGTERM ends the run as Cancel would. Either way
    // the file's first bytes are kept as NAME.partial, never as NAME.
    void stopsMidFile_data()
    {
        QTest::addColumn<bool>("signal");
        QTest::newRow("time-out") << false;
        QTest::newRow("SIGTERM") << true;
    }
    void stopsMidFile()
    {
        QFETCH(bool, signal);
        QelFaults faults;
        faults.SilentAfter = 60;
        SimulatedUnit unit(4800, {"RISER24.DAT"}, faults);
        QTemporaryDir to;
        QProcess tool;
        tool.start(QStringLiteral(LINK_TOOL), {"--port", unit.Device(), "--timeout", signal ? "0" : "3", "download",
                                               "--to", to.path(), "RISER24.DAT"});
        QElapsedTimer clock;
        clock.start();
        if (signal) {
            QByteArray said;
            QTRY_VERIFY_WITH_TIMEOUT((said += tool.readAllStandardError()).contains("Receiving: RISER24.DAT"), 10000);
            tool.terminate();
        }
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        if (!signal)
            QVERIFY(clock.elapsed() < 8000);
        QFile source(unit.Storage.filePath("RISER24.DAT"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(QDir(to.path()).entryList(QDir::Files), QStringList{"RISER24.DAT.partial"});
        QFile partial(to.filePath("RISER24.DAT.partial"));
        QVERIFY(partial.open(QIODevice::ReadOnly));
        QCOMPARE(partial.readAll(), source.read(60));
    }

    void hostileNamesAreEscapedAndRefused()
    {
        QelFaults faults;
        faults.ExtraNames = {"\x07" "BEL.DAT", "\x1b[2JX.DAT", "..", "."};
        SimulatedUnit unit(4800, {"PATCH2.DAT"}, faults);
        const ToolRun list = Link({"--port", unit.Device(), "list"});
        QCOMPARE(list.Exit, 0);
        QCOMPARE(list.Out, QByteArray("PATCH2.DAT\n\\x07BEL.DAT\n\\x1b[2JX.DAT\n..\n.\n"));

        QTemporaryDir to;
        const ToolRun download = Link({"--port", unit.Device(), "download", "--to", to.path(), ".", ".."});
        QCOMPARE(download.Exit, 1);
        QVERIFY2(download.Err.contains("Refused file name .: it names the folder itself."), download.Err.constData());
        // Names a unit may erase but a refused one still fails the run.
        const ToolRun erase = Link({"--port", unit.Device(), "erase", "PATCH2.DAT", "A\rB"});
        QCOMPARE(erase.Exit, 1);
        QVERIFY(unit.Stored().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("no unit") << QStringList{"list"} << 1 << QByteArray("No Handheld Connected.\n");
        QTest::newRow("no port") << QStringList{"--port", "/dev/no-such-port", "list"} << 1
                                 << QByteArray("Initialize Failed.\n/dev/no-such-port: No such file or directory\n");
        QTest::newRow("no command") << QStringList{} << 2 << QByteArray("usage:");
        QTest::newRow("bad kind") << QStringList{"list", "some"} << 2 << QByteArray("usage:");
        QTest::newRow("bad rate") << QStringList{"baud", "9600"} << 2 << QByteArray("usage:");
        QTest::newRow("download without folder") << QStringList{"download", "A.DAT"} << 2 << QByteArray("usage:");
        QTest::newRow("download to a missing folder") << QStringList{"download", "--to", "/nonexistent/got", "A.DAT"} << 1 << QByteArray("the folder /nonexistent/got does not exist");
        QTest::newRow("setup without id") << QStringList{"setup", "x.cfo"} << 2 << QByteArray("usage:");
        QTest::newRow("setup with a CR in the id") << QStringList{"setup", "x.cfo", "--id", "1\rformat"} << 1 << QByteArray("control characters");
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
        const ToolRun run = Link(args);
        QCOMPARE(run.Exit, exit);
        QVERIFY2(run.Err.contains(status), run.Err.constData());
        QVERIFY(run.Out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLinkTool)
#include "tst_linktool.moc"
