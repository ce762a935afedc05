// Every handheld operation at the rate a unit may use, against the simulated
// unit hearing and answering at that rate, over a real pseudo-terminal. The
// rates to run come from TARNWELL_TEST_RATES ("300 1200", say), so that
// CTest runs them side by side; every rate by default.
#include "RecordingHost.h"
#include "SimulatedUnit.h"

#include "link/BaudTable.h"
#include "link/ConfigUpload.h"
#include "link/HandheldState.h"
#include "link/LinkOperations.h"

#include <QtTest>

namespace {

const QByteArray Model = "QX-7 1310/1550";

QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int IndexOf(int rate)
{
    return int(std::find(std::begin(BaudTable), std::end(BaudTable), rate) - std::begin(BaudTable));
}

QList<int> RatesToRun()
{
    const QByteArray wanted = qgetenv("TARNWELL_TEST_RATES");
    QList<int> rates;
    for (const QByteArray &rate : wanted.split(' '))
        if (IndexOf(rate.toInt()) <= HighestBaudIndex)
            rates.append(rate.toInt());
    return rates.isEmpty() ? QList<int>{300, 1200, 2400, 4800} : rates;
}

// A row per rate and echo style: each rate with a unit that echoes as the
// command is typed; the slowest and fastest also with one that echoes whole
// lines after their CR.
void AddRateRows()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("echoLines");
    for (const int rate : RatesToRun()) {
        QTest::addRow("%d typed", rate) << rate << false;
        if (rate == 300 || rate == 4800)
            QTest::addRow("%d lines", rate) << rate << true;
    }
}

// A unit at `rate` holding the small PATCH2.DAT, and the state of a PC that
// already knows the rate (finding it is the handshake's own test).
struct Setup
{
    Setup(int rate, bool echoLines, const QStringList &samples = {QStringLiteral("PATCH2.DAT")})
        : Unit(rate, samples, {}, QelLine{.EchoLines = echoLines})
    {
        Unit.Unit.SetModel(Model);
        State.PortName = Unit.Device();
        State.CurrentBaudIndex = State.RequestedBaudIndex = State.CheckedBaudIndex = IndexOf(rate);
        State.SaveFolder = Folder.path() + QLatin1Char('/');
    }
    // How often the unit received exactly `command`.
    qsizetype Received(const QByteArray &command) const
    {
        qsizetype count = 0;
        for (const QByteArray &entry : Unit.Unit.Log())
            count += entry.mid(entry.indexOf(' ') + 1) == command;
        return count;
    }

    SimulatedUnit Unit;
    HandheldState State;
    RecordingHost Host;
    QTemporaryDir Folder;
};

} // namespace

class TestLineTiming : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listAndDownloadWithTheWholeModel_data() { AddRateRows(); }
    void listAndDownloadWithTheWholeModel()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        Setup run(rate, echoLines);
        QVERIFY(RunLinkOperation(run.State, run.Host, LinkOperation::ListFiles));
        QCOMPARE(run.State.FileList, QList<QByteArray>{"PATCH2.DAT"});
        QCOMPARE(run.Received("dir"), 1);

        run.State.IncludeModel = true;
        QStringList written;
        QVERIFY(DownloadFiles(run.State, run.Host, &written));
        QCOMPARE(written, QStringList{run.Folder.filePath(QStringLiteral("PATCH2.DAT"))});
        QCOMPARE(Content(written.first()), Content(QStringLiteral(TARNWELL_SAMPLES "/PATCH2.DAT"))
                     + "[HEADER]\r\nQEL Model\t" + Model + "\r\nQEL Serial #\t1001\r\n");
        for (const QByteArray command : {"show cfgmodel", "show cfgid", "send PATCH2.DAT", "sum"})
            QCOMPARE(run.Received(command), 1);
        QVERIFY(run.Host.Messages.isEmpty());
    }

    void eraseAndFormat_data() { AddRateRows(); }
    void eraseAndFormat()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        Setup run(rate, echoLines, {QStringLiteral("PATCH2.DAT"), QStringLiteral("LINK01A.DAT")});
        run.State.FileList = {"patch2.dat"};
        QVERIFY(EraseFiles(run.State, run.Host));
        QCOMPARE(run.Unit.Stored(), QStringList{"LINK01A.DAT"});
        QCOMPARE(run.Received("erase PATCH2.DAT"), 1);

        QVERIFY(RunLinkOperation(run.State, run.Host, LinkOperation::FormatStorage));
        QVERIFY(run.Unit.Stored().isEmpty());
        QCOMPARE(run.Received("format"), 1);
    }

    void baudChangeThenListAtTheNewRate_data() { AddRateRows(); }
    void baudChangeThenListAtTheNewRate()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        Setup run(rate, echoLines);
        // To the next rate down (from 300 up to 1200): a change both ways is covered.
        const int index = IndexOf(rate) == 0 ? 1 : IndexOf(rate) - 1;
        QVERIFY(ChangeBaudRate(run.State, run.Host, index));
        QCOMPARE(run.Unit.Unit.Rate(), BaudTable[index]);
        QCOMPARE(run.State.CheckedBaudIndex, index);
        QCOMPARE(run.Received("baud " + QByteArray::number(BaudTable[index])), 1);

        // The very next operation finds the unit at once at its new rate.
        run.Unit.Unit.ClearLog();
        QVERIFY(RunLinkOperation(run.State, run.Host, LinkOperation::ListFiles));
        QCOMPARE(run.Unit.Unit.Log(), QList<QByteArray>({QByteArray::number(BaudTable[index]) + ' ',
                                                          QByteArray::number(BaudTable[index]) + " dir"}));
    }

    void configurationLinesEachSentOnce_data() { AddRateRows(); }
    void configurationLinesEachSentOnce()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        Setup run(rate, echoLines, {});
        // The longest line a file may hold, and a short one.
        const QByteArray longLine = "label " + QByteArray(33, 'x');
        const QString path = run.Folder.filePath(QStringLiteral("series.cfo"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("units metric\r\n" + longLine + "\r\n");
        file.close();
        run.State.ConfigId = "0099";
        QVERIFY(UploadConfiguration(run.State, run.Host, path, "amber(3)"));
        QCOMPARE(run.State.ConfigId, QByteArray("100"));
        QCOMPARE(run.Unit.Unit.ConfigId(), QByteArray("0099"));
        for (const QByteArray &line : {QByteArray("units metric"), longLine, QByteArray("set cfgid 0099 "),
                                       QByteArray("priveledge amber(3)"), QByteArray("saveconfig")})
            QCOMPARE(run.Received(line), 1);
        QVERIFY(!run.Host.Statuses.contains(QStringLiteral("Fail to Communicate...")));
    }
};

QTEST_GUILESS_MAIN(TestLineTiming)
#include "tst_linetiming.moc"
