// Every handheld operation at the rate a unit may use, against the simulated
// unit hearing and answering at that rate, over a real pseudo-terminal. The
// rates to run come from TARNWELL_TEST_RATES ("300 1200", say), so that
// CTest runs them side by side; every rate by default.
//
// Then the faults, at the slowest and the fastest rate: each must end by
// itself (nobody presses Cancel) within its bound, with the right outcome
// and the reason shown, and nothing reported saved or configured that was
// not.
#include "RecordingHost.h"
#include "SimulatedUnit.h"

#include "link/BaudTable.h"
#include "link/ConfigUpload.h"
#include "link/HandheldState.h"
#include "link/HandheldTransfer.h"
#include "link/LinkOperations.h"
#include "link/LinkStopFlag.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

const QByteArray Model = "QX-7 1310/1550";

QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Store(const SimulatedUnit &unit, const QString &name, const QByteArray &content)
{
    QFile file(unit.Storage.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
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

// The fault rows: 300 and 4800 baud (those of them this run takes), with a
// unit echoing as typed and, where the echo style matters, whole lines.
void AddFaultRows(bool bothStyles)
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("echoLines");
    for (const int rate : RatesToRun()) {
        if (rate != 300 && rate != 4800)
            continue;
        QTest::addRow("%d typed", rate) << rate << false;
        if (bothStyles)
            QTest::addRow("%d lines", rate) << rate << true;
    }
}

// The time `bytes` take on the line at `rate`, in ms.
qint64 LineMs(qint64 bytes, int rate)
{
    return bytes * 10 * 1000 / rate;
}

// The longest a silent unit is waited for (HandheldLink::ReplyGap at 300
// baud, rounded up), and what the test allows beyond a bound for a loaded
// machine.
constexpr qint64 SilenceMs = 2'600;
constexpr qint64 SlackMs = 4'000;

// A file holding a '>' early in its first line, whose bytes from the '>' on
// sum to 0: what comes before the '>' has the sum of the whole file, so a
// link that ended the file at that '>' would find the sum right. Latin-1
// letters at its end (negative as signed bytes) bring the sum there.
QByteArray EarlyPromptFile()
{
    QByteArray tail = ">\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n1\t0.33\t0.28\r\nOperator ";
    int owed = HandheldTransfer::Sum(tail + "\r\n");
    while (owed > 0) {
        int take = std::min(owed, 100);
        if (owed - take == 1)
            --take; // no byte is worth -1: 0xFF is never sent
        if (take == 1) {
            tail += "\xDD\""; // -35 + 34
            break;
        }
        tail += char(256 - take);
        owed -= take;
    }
    return "Wavelength" + tail + "\r\n";
}

// A unit at `rate` holding the small PATCH2.DAT, and the state of a PC that
// already knows the rate (finding it is the handshake's own test).
struct Setup
{
    Setup(int rate, bool echoLines, const QStringList &samples = {QStringLiteral("PATCH2.DAT")},
          const QelFaults &faults = {})
        : Unit(rate, samples, faults, QelLine{.EchoLines = echoLines})
    {
        LinkStopFlag = 0;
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

    QString ConfigFile(const QByteArray &content) const
    {
        QFile file(Folder.filePath(QStringLiteral("series.cfo")));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return file.fileName();
    }
    QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files, QDir::Name); }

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

    // Fault rows.

    void configurationFilesOfAnyLineEnd_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QByteArray>("content");
        for (const int rate : RatesToRun()) {
            if (rate != 300 && rate != 4800)
                continue;
            // LF and CR line ends, and a last line without one (CR LF
            // files are every other row's); the slowest rate takes the two
            // that cover all three.
            QTest::addRow("%d LF, no last line end", rate) << rate << QByteArray("units metric\nbeep off\nlang en");
            QTest::addRow("%d CR, no last line end", rate) << rate << QByteArray("units metric\rbeep off\rlang en");
            if (rate == 4800) {
                QTest::addRow("%d LF", rate) << rate << QByteArray("units metric\nbeep off\nlang en\n");
                QTest::addRow("%d CR", rate) << rate << QByteArray("units metric\rbeep off\rlang en\r");
                QTest::addRow("%d CR LF, no last line end", rate) << rate << QByteArray("units metric\r\nbeep off\r\nlang en");
            }
        }
    }
    void configurationFilesOfAnyLineEnd()
    {
        QFETCH(int, rate);
        QFETCH(QByteArray, content);
        Setup run(rate, false, {});
        run.State.ConfigId = "0099";
        QVERIFY(UploadConfiguration(run.State, run.Host, run.ConfigFile(content), "amber(3)"));
        // Every line, the last one too, sent once; the unit saved under its id.
        for (const QByteArray line : {"units metric", "beep off", "lang en"})
            QCOMPARE(run.Received(line), 1);
        QCOMPARE(run.Received("saveconfig"), 1);
        QCOMPARE(run.Unit.Unit.ConfigId(), QByteArray("0099"));
        QCOMPARE(run.State.ConfigId, QByteArray("100"));
        QCOMPARE(run.Host.Held, QStringList{"Unit configured: id 0099, 3 lines."});
    }

    void garbledSendEchoIsSentAgain_data() { AddFaultRows(true); }
    void garbledSendEchoIsSentAgain()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.WrongEcho["send PATCH2.DAT"] = 1;
        Setup run(rate, echoLines, {QStringLiteral("PATCH2.DAT")}, faults);
        run.State.FileList = {"PATCH2.DAT"};
        QStringList written;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(DownloadFiles(run.State, run.Host, &written));
        // Sent again once the answer of the first had ended: the file came
        // twice on the line, and is saved once, whole.
        QVERIFY(clock.elapsed() < 2 * LineMs(2 * 65 + 40, rate) + SilenceMs + SlackMs);
        QCOMPARE(run.Received("send PATCH2.DAT"), 2);
        QCOMPARE(run.Received("sum"), 1);
        QCOMPARE(written, QStringList{run.Folder.filePath(QStringLiteral("PATCH2.DAT"))});
        QCOMPARE(Content(written.first()), Content(QStringLiteral(TARNWELL_SAMPLES "/PATCH2.DAT")));
        QVERIFY(run.Host.Messages.isEmpty());
    }

    void sendEchoNeverRightFails()
    {
        if (!RatesToRun().contains(4800))
            QSKIP("at 4800 baud only");
        QelFaults faults;
        faults.WrongEcho["send PATCH2.DAT"] = 10;
        Setup run(4800, false, {QStringLiteral("PATCH2.DAT")}, faults);
        run.State.FileList = {"PATCH2.DAT"};
        QStringList written;
        QVERIFY(!DownloadFiles(run.State, run.Host, &written));
        QCOMPARE(run.Received("send PATCH2.DAT"), 5);
        QCOMPARE(run.Host.Held, QStringList{"Fail to Communicate..."});
        QCOMPARE(run.Host.Details, QStringList{"The unit did not echo \"send PATCH2.DAT\" after 5 sends."});
        QVERIFY(written.isEmpty());
        QVERIFY(run.Files().isEmpty());
        QCOMPARE(LinkStopFlag, 0);
    }

    void unitSilentMidFileEndsByItself_data() { AddFaultRows(false); }
    void unitSilentMidFileEndsByItself()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.SilentAfter = 30;
        Setup run(rate, echoLines, {QStringLiteral("PATCH2.DAT")}, faults);
        run.State.FileList = {"PATCH2.DAT"};
        QStringList written;
        QStringList partial;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!DownloadFiles(run.State, run.Host, &written, &partial));
        // Over by itself, nobody pressed Cancel: within the line time of
        // what came and the bound of the silence.
        QCOMPARE(LinkStopFlag, 0);
        QVERIFY2(clock.elapsed() < LineMs(2 * 16 + 30, rate) + SilenceMs + SlackMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(run.Host.Held, QStringList{"Port Disconnected."});
        const QString kept = run.Folder.filePath(QStringLiteral("PATCH2.DAT.partial"));
        // The reason, then with it where the part received is.
        const QString why = run.Host.Details.last();
        QVERIFY2(why.startsWith(QLatin1String("No answer from the unit for ")), qPrintable(why));
        QVERIFY(why.contains(QLatin1String("while it sent PATCH2.DAT (30 bytes so far)")));
        QVERIFY(why.endsWith(QStringLiteral("\nThe part received is kept as %1.").arg(kept)));
        QVERIFY(written.isEmpty());
        QCOMPARE(partial, QStringList{kept});
        QCOMPARE(run.Files(), QStringList{"PATCH2.DAT.partial"});
        QCOMPARE(Content(kept), Content(QStringLiteral(TARNWELL_SAMPLES "/PATCH2.DAT")).left(30));
    }

    void unitSilentMidListingEndsByItself_data() { AddFaultRows(false); }
    void unitSilentMidListingEndsByItself()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.SilentListingAfter = 14; // "CAMPUS6A.DAT" and its line end
        Setup run(rate, echoLines, {QStringLiteral("CAMPUS6A.DAT"), QStringLiteral("PATCH2.DAT")}, faults);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!RunLinkOperation(run.State, run.Host, LinkOperation::ListFiles));
        QCOMPARE(LinkStopFlag, 0);
        QVERIFY2(clock.elapsed() < LineMs(2 * 4 + 14, rate) + SilenceMs + SlackMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(run.Host.Held, QStringList{"Port Disconnected."});
        QVERIFY(run.Host.Details[0].contains(QLatin1String("while it listed its files (1 so far)")));
        // A listing cut short is no listing.
        QVERIFY(run.State.FileList.isEmpty());
        QCOMPARE(run.Received("dir"), 1);
    }

    void baudToTheAssumedRateIsSent_data() { AddFaultRows(true); }
    void baudToTheAssumedRateIsSent()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        // The tool assumes `rate` (its start rate), the unit is elsewhere.
        const int unitRate = rate == 4800 ? 2400 : 4800;
        Setup run(unitRate, echoLines);
        run.State.CurrentBaudIndex = run.State.RequestedBaudIndex = run.State.CheckedBaudIndex = IndexOf(rate);
        QVERIFY(ChangeBaudRate(run.State, run.Host, IndexOf(rate)));
        QCOMPARE(run.Unit.Unit.Log().count(QByteArray::number(unitRate) + " baud " + QByteArray::number(rate)), 1);
        QCOMPARE(run.Unit.Unit.Rate(), rate);
        QCOMPARE(run.State.CurrentBaudIndex, IndexOf(rate));
        QVERIFY(run.Host.Held.isEmpty());
    }

    void hangUpAfterTheFirstBytesKeepsThem_data() { AddFaultRows(false); }
    void hangUpAfterTheFirstBytesKeepsThem()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.HangUpAfter = 40;
        Setup run(rate, echoLines, {QStringLiteral("PATCH2.DAT")}, faults);
        run.State.FileList = {"PATCH2.DAT"};
        QStringList written;
        QStringList partial;
        QVERIFY(!DownloadFiles(run.State, run.Host, &written, &partial));
        QCOMPARE(LinkStopFlag, 0);
        // The reason in this system's words, no box.
        QCOMPARE(run.Host.Held, QStringList{"Port Disconnected."});
        QVERIFY2(run.Host.Details[0].startsWith(run.Unit.Device() + QStringLiteral(": No such device (hung up)")),
                 qPrintable(run.Host.Details[0]));
        QVERIFY(run.Host.Messages.isEmpty());
        // What had come is kept, whenever the line dropped.
        const QString kept = run.Folder.filePath(QStringLiteral("PATCH2.DAT.partial"));
        QVERIFY(written.isEmpty());
        QCOMPARE(partial, QStringList{kept});
        QCOMPARE(run.Files(), QStringList{"PATCH2.DAT.partial"});
        const QByteArray got = Content(kept);
        QVERIFY(!got.isEmpty() && got.size() <= 40);
        QVERIFY(Content(QStringLiteral(TARNWELL_SAMPLES "/PATCH2.DAT")).startsWith(got));
    }

    void setupAgainstASilentPort_data() { AddFaultRows(false); }
    void setupAgainstASilentPort()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        Setup run(rate, echoLines, {});
        run.Unit.Pty->Stop(); // nobody answers
        run.State.ConfigId = "0099";
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!UploadConfiguration(run.State, run.Host, run.ConfigFile("lang en\r\n"), "amber(3)"));
        QVERIFY2(clock.elapsed() < 6000 + SlackMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(run.Host.Held, QStringList{"No Handheld Connected."});
        QCOMPARE(run.Host.Details,
                 QStringList{"No unit answered on " + run.Unit.Device() + " at 4800, 2400, 1200 or 300 baud."});
        QCOMPARE(run.State.ConfigId, QByteArray("0099"));
        QCOMPARE(LinkStopFlag, 0);
    }

    // A unit that pauses 1.5 s in every line it sends (a busy unit; one
    // may pause up to 2 s) is waited for, not talked over.
    void slowUnitWorks_data() { AddFaultRows(true); }
    void slowUnitWorks()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.SlowLineMs = 1500;
        Setup run(rate, echoLines, {}, faults);
        // A file of two lines: each line costs the unit's pause.
        const QByteArray file = "Ref\t-7.25\t-7.90\r\n1\t0.33\t0.28\r\n";
        {
            QFile stored(run.Unit.Storage.filePath(QStringLiteral("SLOW.DAT")));
            QVERIFY(stored.open(QIODevice::WriteOnly));
            stored.write(file);
        }
        QVERIFY(RunLinkOperation(run.State, run.Host, LinkOperation::ListFiles));
        QCOMPARE(run.State.FileList, QList<QByteArray>{"SLOW.DAT"});
        QStringList written;
        QVERIFY(DownloadFiles(run.State, run.Host, &written));
        QCOMPARE(Content(run.Folder.filePath(QStringLiteral("SLOW.DAT"))), file);
        for (const QByteArray command : {"dir", "send SLOW.DAT", "sum"})
            QCOMPARE(run.Received(command), 1);
        QVERIFY(run.Host.Held.isEmpty());
        QVERIFY(run.Host.Messages.isEmpty());
    }

    // A '>' in a file's data, followed at once by the rest of the file, is
    // data: the file is saved whole at the first attempt, although what
    // came before the '>' has the whole file's sum.
    void promptInsideAFileIsData_data() { AddFaultRows(true); }
    void promptInsideAFileIsData()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        const QByteArray file = EarlyPromptFile();
        QCOMPARE(HandheldTransfer::Sum(file.left(file.indexOf('>'))), HandheldTransfer::Sum(file));
        Setup run(rate, echoLines, {});
        Store(run.Unit, QStringLiteral("EARLY.DAT"), file);
        run.State.LinkLogPath = run.Folder.filePath(QStringLiteral("link.log"));
        run.State.FileList = {"EARLY.DAT"};
        QStringList written;
        QVERIFY(DownloadFiles(run.State, run.Host, &written));
        QCOMPARE(Content(run.Folder.filePath(QStringLiteral("EARLY.DAT"))), file);
        QCOMPARE(written.size(), 1);
        QCOMPARE(run.Received("send EARLY.DAT"), 1);
        QVERIFY(run.Host.Messages.isEmpty());
        const QByteArray log = Content(run.State.LinkLogPath);
        QVERIFY2(log.contains("a '>' inside EARLY.DAT at byte 10: more followed, so it is data"), log.constData());
    }

    // The same file from a unit that pauses 1.5 s after the '>' (well past
    // the link's first look at the data, 0.7 s after the request): the
    // link takes it for the prompt, but what comes after it shows the file
    // went on. Never saved cut short; fetched again and given up as a file
    // with a wrong sum is.
    void promptFollowedBySilenceIsNeverSavedShort_data() { AddFaultRows(false); }
    void promptFollowedBySilenceIsNeverSavedShort()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.PromptPauseMs = 1500;
        Setup run(rate, echoLines, {}, faults);
        Store(run.Unit, QStringLiteral("EARLY.DAT"), EarlyPromptFile());
        run.State.FileList = {"EARLY.DAT"};
        QStringList written;
        QStringList partial;
        QVERIFY(DownloadFiles(run.State, run.Host, &written, &partial));
        QVERIFY(written.isEmpty());
        QVERIFY(partial.isEmpty());
        QVERIFY(run.Files().isEmpty());
        QCOMPARE(run.Received("send EARLY.DAT"), 3);
        QCOMPARE(run.Host.Messages.size(), 1);
        QCOMPARE(run.Host.Messages[0].Text, QStringLiteral("Failed to get: EARLY.DAT"));
    }

    // A unit file without a final line break: the model lines start on a
    // line of their own, after a CR LF the link adds.
    void modelLinesAfterAFileWithoutFinalLineBreak_data() { AddFaultRows(false); }
    void modelLinesAfterAFileWithoutFinalLineBreak()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.NoFinalLineBreak = true;
        Setup run(rate, echoLines, {QStringLiteral("PATCH2.DAT")}, faults);
        run.State.IncludeModel = true;
        run.State.FileList = {"PATCH2.DAT"};
        QVERIFY(DownloadFiles(run.State, run.Host));
        const QByteArray sample = Content(QStringLiteral(TARNWELL_SAMPLES "/PATCH2.DAT"));
        QVERIFY(sample.endsWith("2\t0.32\t0.27\r\n"));
        QCOMPARE(Content(run.Folder.filePath(QStringLiteral("PATCH2.DAT"))),
                 sample + "[HEADER]\r\nQEL Model\t" + Model + "\r\nQEL Serial #\t1001\r\n");
        QCOMPARE(run.Received("sum"), 1);
    }

    // Noise in place of a listing: a failure with its reason, never "no
    // files" nor names made of noise.
    void noiseInPlaceOfAListingFails_data() { AddFaultRows(false); }
    void noiseInPlaceOfAListingFails()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.NoiseListing = rate == 300 ? 150 : 3000; // 5 s, 6 s of the line
        Setup run(rate, echoLines, {QStringLiteral("PATCH2.DAT")}, faults);
        run.State.LinkLogPath = run.Folder.filePath(QStringLiteral("link.log"));
        QVERIFY(!ListHandheldFiles(run.State, run.Host, 0));
        QCOMPARE(LinkStopFlag, 0);
        QCOMPARE(run.Host.Held, QStringList{"Fail to Communicate..."});
        QVERIFY(run.Host.Messages.isEmpty()); // not "No files saved in QEL."
        static const QRegularExpression reason(QStringLiteral(
            R"(^The unit's listing could not be read \((more than )?(\d+) unreadable bytes\); check the baud rate and the cable\.$)"));
        const QRegularExpressionMatch match = reason.match(run.Host.Details.last());
        QVERIFY2(match.hasMatch(), qPrintable(run.Host.Details.last()));
        // All of a short noise is read; a long one is given up early.
        QCOMPARE(match.captured(1).isEmpty(), rate == 300);
        QVERIFY(match.captured(2).toInt() > 0);
        QVERIFY(Content(run.State.LinkLogPath).contains(run.Host.Details.last().toLatin1()));
        QVERIFY(run.State.FileList.isEmpty());
    }

    // A name holding '>' is listed as it is, said why it cannot be asked
    // for, and skipped; the names after it are neither hidden nor lost. A
    // name beginning with a Latin-1 letter is listed whole and downloaded.
    void unsendableNamesAreShownAndSkipped_data() { AddFaultRows(false); }
    void unsendableNamesAreShownAndSkipped()
    {
        QFETCH(int, rate);
        QFETCH(bool, echoLines);
        Setup run(rate, echoLines, {});
        const QByteArray file = "Ref\t-7.25\t-7.90\r\n1\t0.33\t0.28\r\n";
        for (const char *name : {"A.DAT", "B>C.DAT", "D.DAT"})
            Store(run.Unit, QString::fromLatin1(name), file);
        Store(run.Unit, QStringLiteral("\u00C9TAGE.DAT"), file); // listed as the byte 0xC9
        QVERIFY(RunLinkOperation(run.State, run.Host, LinkOperation::ListFiles));
        QList<QByteArray> listed = run.State.FileList;
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed, (QList<QByteArray>{"A.DAT", "B>C.DAT", "D.DAT", "\xC9TAGE.DAT"}));
        QVERIFY(run.Host.Statuses.contains(QStringLiteral("Listing: B>C.DAT")));
        QVERIFY(run.Host.Statuses.contains(QStringLiteral("Listing: \u00C9TAGE.DAT")));
        QCOMPARE(run.Host.Details,
                 QStringList{"B>C.DAT cannot be asked for as listed: it holds '>', which ends the unit's answers."});

        QStringList written;
        QVERIFY(DownloadFiles(run.State, run.Host, &written));
        QCOMPARE(run.Files(), (QStringList{"A.DAT", "D.DAT", QStringLiteral("\u00C9TAGE.DAT")}));
        QCOMPARE(Content(run.Folder.filePath(QStringLiteral("\u00C9TAGE.DAT"))), file);
        QCOMPARE(run.Received("send \xC9TAGE.DAT"), 1);
        QCOMPARE(run.Host.Messages.size(), 1);
        QCOMPARE(run.Host.Messages[0].Text,
                 QStringLiteral("Refused file name B>C.DAT: it holds '>', which ends the unit's answers."));
        // Nothing asked of the unit for it, and no other name in its place.
        for (const QByteArray &entry : run.Unit.Unit.Log())
            QVERIFY2(!entry.contains("send B") && !entry.contains("send TAGE"), entry.constData());
    }
};

QTEST_GUILESS_MAIN(TestLineTiming)
#include "tst_linetiming.moc"
