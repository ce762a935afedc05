// The configuration upload against the simulated unit over a real
// pseudo-terminal, and the rules for its file, lines and config id.
#include "RecordingHost.h"
#include "SimulatedUnit.h"

#include "link/ConfigUpload.h"
#include "link/HandheldLink.h"
#include "link/HandheldState.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

namespace {

// The command lines the unit received, without their rate.
QList<QByteArray> Received(const SimulatedUnit &unit)
{
    QList<QByteArray> commands;
    for (const QByteArray &entry : unit.Unit.Log())
        commands.append(entry.mid(entry.indexOf(' ') + 1));
    // The handshake's empty commands come first.
    while (!commands.isEmpty() && commands.first().isEmpty())
        commands.removeFirst();
    return commands;
}

QList<QByteArray> Closing(const QByteArray &id, const QByteArray &word = "amber(3)")
{
    // Each closing command ends in CR LF plus the CR of the line: the unit
    // takes the CR LF CR as the command and an empty one.
    return {"set cfgid " + id + " ", "", "priveledge " + word, "", "saveconfig", "", "priveledge", ""};
}

} // namespace

class TestConfigUpload : public QObject
{
    Q_OBJECT

    QTemporaryDir Folder;

    QString ConfigFile(const QByteArray &content, const QString &name = QStringLiteral("unit.cfo"))
    {
        QFile file(Folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return file.fileName();
    }

private Q_SLOTS:
    void linesOfAFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("CR LF") << QByteArray("units metric\r\nbeep off\r\nlang en\r\n") << QList<QByteArray>{"units metric", "beep off", "lang en"};
        // As any editor on Linux or a script writes it.
        QTest::newRow("LF") << QByteArray("units metric\nbeep off\n") << QList<QByteArray>{"units metric", "beep off"};
        QTest::newRow("CR") << QByteArray("units metric\rbeep off\r") << QList<QByteArray>{"units metric", "beep off"};
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\n\re") << QList<QByteArray>{"a", "b", "c", "d", "e"};
        QTest::newRow("leading line end") << QByteArray("\r\nbeep off\r\n") << QList<QByteArray>{"", "beep off"};
        QTest::newRow("blank lines") << QByteArray("a\r\n\r\n\r\rb\r") << QList<QByteArray>{"a", "b"};
        // The last line counts without a line end, whatever the others end in.
        QTest::newRow("no last line end, CR") << QByteArray("a\rtail") << QList<QByteArray>{"a", "tail"};
        QTest::newRow("no last line end, CR LF") << QByteArray("a\r\ntail") << QList<QByteArray>{"a", "tail"};
        QTest::newRow("no last line end, LF") << QByteArray("a\ntail") << QList<QByteArray>{"a", "tail"};
        QTest::newRow("one line without an end") << QByteArray("lang en") << QList<QByteArray>{"lang en"};
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
    }
    void linesOfAFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(ConfigLines(content), lines);
    }

    void countUp_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QByteArray>("next");
        QTest::newRow("0") << QByteArray("0") << QByteArray("1");
        QTest::newRow("0099") << QByteArray("0099") << QByteArray("100");
        QTest::newRow("empty") << QByteArray() << QByteArray("1");
        QTest::newRow("SN-5") << QByteArray("SN-5") << QByteArray("SN-5");
        QTest::newRow("beyond 31 bits") << QByteArray("9999999999999999999") << QByteArray("10000000000000000000");
    }
    void countUp()
    {
        QFETCH(QByteArray, id);
        QFETCH(QByteArray, next);
        QCOMPARE(CountUpConfigId(id), next);
    }

    void seriesWithAComplaint()
    {
        QelFaults faults;
        faults.Complaints = {"beep off"};
        SimulatedUnit unit(2400, {}, faults);
        HandheldState state;
        state.PortName = unit.Device();
        RecordingHost host;
        // The complaint is held until the user has read it; the upload goes on.
        const QString path = ConfigFile("units metric\r\nbeep off\r\nlang en\r\n", QStringLiteral("site.cfo"));
        host.ConfigChoices = {{path, "0099"}, {path, "100"}};

        QVERIFY(SetupHandheld(state, host));
        QTRY_COMPARE(Received(unit), QList<QByteArray>({"units metric", "beep off", "lang en"}) + Closing("0099"));
        QVERIFY(host.Statuses.contains(QStringLiteral("UNKNOWN: beep off")));
        QVERIFY(host.Details.contains(QStringLiteral("The unit answered: Unknown parameter: beep off")));
        // Each held until read: the complaint, then the unit done.
        QCOMPARE(host.Held, QStringList({"UNKNOWN: beep off", "Unit configured: id 0099, 2 lines (1 UNKNOWN)."}));
        QCOMPARE(host.Statuses.last(), QStringLiteral("Unit configured: id 0099, 2 lines (1 UNKNOWN)."));
        QTRY_COMPARE(unit.Unit.ConfigId(), QByteArray("0099"));
        QCOMPARE(state.ConfigId, QByteArray("100"));
        QCOMPARE(state.LastConfigFile, QStringLiteral("site.cfo"));
        QVERIFY(!host.Open);

        // The series: the prompt opens again with the next id; cancelling it ends the series.
        unit.Unit.ClearLog();
        QVERIFY(SetupHandheld(state, host));
        QTRY_COMPARE(unit.Unit.ConfigId(), QByteArray("100"));
        QCOMPARE(state.ConfigId, QByteArray("101"));
        QVERIFY(!SetupHandheld(state, host));
        QCOMPARE(host.Questions, QStringList({"config 0", "config 100", "config 101"}));
        // The access word goes to the unit but never to the screen.
        for (const QString &status : host.Statuses)
            QVERIFY2(!status.contains(QLatin1String("amber")), qPrintable(status));
    }

    void idsAndFilesThatStillSave_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("SN-5 stays") << QByteArray("lang en\r\n") << QByteArray("SN-5") << QByteArray("SN-5") << QList<QByteArray>{"lang en"};
        QTest::newRow("LF file") << QByteArray("lang en\nbeep off\n") << QByteArray("7") << QByteArray("8") << QList<QByteArray>{"lang en", "beep off"};
        QTest::newRow("CR file, no last line end") << QByteArray("lang en\rbeep off") << QByteArray("7") << QByteArray("8") << QList<QByteArray>{"lang en", "beep off"};
    }
    void idsAndFilesThatStillSave()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, id);
        QFETCH(QByteArray, next);
        QFETCH(QList<QByteArray>, lines);
        SimulatedUnit unit(4800, {});
        HandheldState state;
        state.PortName = unit.Device();
        state.ConfigId = id;
        RecordingHost host;
        QVERIFY(UploadConfiguration(state, host, ConfigFile(content), "amber(3)"));
        QTRY_COMPARE(Received(unit), lines + Closing(id));
        QCOMPARE(state.ConfigId, next);
        QTRY_COMPARE(unit.Unit.ConfigId(), id);
        QCOMPARE(host.Held, QStringList{QStringLiteral("Unit configured: id %1, %2 %3.")
                                            .arg(QString::fromLatin1(id))
                                            .arg(lines.size())
                                            .arg(lines.size() == 1 ? "line" : "lines")});
    }

    void accessWordComesFromTheSettings()
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Veltrane"),
                           QStringLiteral("Tarnwell Windows Application"));
        settings.remove(QStringLiteral("Settings/AccessWord"));
        settings.sync();
        QCOMPARE(ConfigAccessWord(), QByteArray("amber(3)"));
        settings.setValue(QStringLiteral("Settings/AccessWord"), QStringLiteral("opal(7)"));
        settings.sync();
        QCOMPARE(ConfigAccessWord(), QByteArray("opal(7)"));

        SimulatedUnit unit(4800, {});
        HandheldState state;
        state.PortName = unit.Device();
        RecordingHost host;
        host.ConfigChoices = {{ConfigFile("lang en\r\n"), "3"}};
        QVERIFY(SetupHandheld(state, host));
        QTRY_COMPARE(Received(unit), QList<QByteArray>{"lang en"} + Closing("3", "opal(7)"));
        settings.remove(QStringLiteral("Settings/AccessWord"));
    }

    void refusedBeforeAnyTraffic_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QString>("message");
        QTest::newRow("id with CR") << QByteArray("lang en\r\n") << QByteArray("12\r\nformat") << "The serial # may not hold control characters.";
        QTest::newRow("id too long") << QByteArray("lang en\r\n") << QByteArray(20, '1') << "Please enter no more than 19 characters.";
        QTest::newRow("10000 bytes") << QByteArray(9998, 'a') + "\r\n" << QByteArray("1") << "The configuration file is too long: it must be smaller than 10000 bytes.";
        QTest::newRow("line of 40") << QByteArray(39, 'a') + "\r\n" + QByteArray(40, 'b') + "\r\n" << QByteArray("1")
                                    << "A configuration line is longer than 39 characters:\n" + QString(39, 'b') + "...";
        QTest::newRow("unreadable") << QByteArray() << QByteArray("1") << "Cannot read the configuration file " + Folder.filePath("missing.cfo") + ".";
        // An upload that would send no configuration line configures nothing.
        QTest::newRow("no line") << QByteArray("\r\n\n\r") << QByteArray("1") << "The configuration file " + Folder.filePath("unit.cfo") + " holds no configuration line.";
    }
    void refusedBeforeAnyTraffic()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, id);
        QFETCH(QString, message);
        SimulatedUnit unit(4800, {});
        HandheldState state;
        state.PortName = unit.Device();
        state.ConfigId = id;
        RecordingHost host;
        const QString path = content.isEmpty() ? Folder.filePath("missing.cfo") : ConfigFile(content);
        QVERIFY(!UploadConfiguration(state, host, path, "amber(3)"));
        QCOMPARE(host.Messages.size(), 1);
        QCOMPARE(host.Messages[0].Text, message);
        QVERIFY(unit.Unit.Log().isEmpty());
        QCOMPARE(state.ConfigId, id);
    }

    void noUnitIsReportedAndNotCounted()
    {
        SimulatedUnit unit;
        unit.Pty->Stop(); // a silent line
        HandheldState state;
        state.PortName = unit.Device();
        state.ConfigId = "0099";
        RecordingHost host;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!UploadConfiguration(state, host, ConfigFile("lang en\r\n"), "amber(3)"));
        // Over by itself once the twelve rates were tried, the failure and
        // why held until read.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(host.Statuses, QStringList({"Initializing Port...", "No Handheld Connected."}));
        QCOMPARE(host.Held, QStringList{"No Handheld Connected."});
        QCOMPARE(host.Details, QStringList{"No unit answered on " + unit.Device() + " at 4800, 2400, 1200 or 300 baud."});
        QCOMPARE(state.ConfigId, QByteArray("0099"));
        QVERIFY(!state.LinkBusy);
        QVERIFY(!host.Open);
    }

    void cancelWhileALineIsConfirmed()
    {
        QelFaults faults;
        faults.NoEcho = {{"beep off", 10}};
        SimulatedUnit unit(4800, {}, faults);
        HandheldState state;
        state.PortName = unit.Device();
        RecordingHost host;
        host.CancelWhen = [](const QString &status) { return status == QLatin1String("beep off"); };
        QVERIFY(!UploadConfiguration(state, host, ConfigFile("lang en\r\nbeep off\r\n"), "amber(3)"));
        QVERIFY(!Received(unit).contains("saveconfig"));
        QCOMPARE(state.ConfigId, QByteArray("0"));
    }

    void lineNeverEchoedFailsToCommunicate()
    {
        QelFaults faults;
        faults.NoEcho = {{"beep off", 10}};
        SimulatedUnit unit(4800, {}, faults);
        HandheldState state;
        state.PortName = unit.Device();
        RecordingHost host;
        QVERIFY(!UploadConfiguration(state, host, ConfigFile("beep off\r\nlang en\r\n"), "amber(3)"));
        QCOMPARE(host.Statuses.last(), QStringLiteral("Fail to Communicate..."));
        QCOMPARE(host.Held, QStringList{"Fail to Communicate..."});
        QCOMPARE(host.Details, QStringList{"The unit did not echo \"beep off\" after 5 sends."});
        QTRY_COMPARE(Received(unit), QList<QByteArray>(5, "beep off"));
        QCOMPARE(state.ConfigId, QByteArray("0"));
    }

    void awaitConfigReplyIsBoundedAndCancellable()
    {
        SimulatedUnit unit;
        unit.Pty->Stop(); // the prompt never comes
        HandheldState state;
        state.PortName = unit.Device();
        RecordingHost host;
        HandheldLink link(state, host);
        link.BeginChannel();
        QCOMPARE(link.Channel()->Open(state.PortName, 4096, 4096), SerialLink::OpenSucceeded);
        LinkStopFlag = 0;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(AwaitConfigReply(link, std::chrono::milliseconds(300)), NoReply);
        QVERIFY(clock.elapsed() >= 300);

        int pumps = 0;
        host.OnPump = [&] {
            if (++pumps == 3)
                LinkStopFlag = 1; // Cancel, pressed while it waits
        };
        QCOMPARE(AwaitConfigReply(link, std::chrono::seconds(60)), 1);
        link.EndChannel();
        LinkStopFlag = 0;
    }
};

QTEST_GUILESS_MAIN(TestConfigUpload)
#include "tst_configupload.moc"
