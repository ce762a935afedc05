// Link operations over a real pseudo-terminal against the simulated unit.
#include "RecordingHost.h"
#include "SimulatedUnit.h"

#include "link/HandheldLink.h"
#include "link/HandheldState.h"
#include "link/LinkOperations.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives the link operations in-process against a simulated unit behind a pseudo-terminal and
// checks both ends afterwards. A typical test builds a unit, a state pointing at its device and a
// recording host, runs one operation, then compares the state's lists and baud indexes, the host's
// recorded statuses and the unit's own log. Log entries begin with the rate, as in "4800 dir", so
// one comparison covers both rate and command. Faults are set before the unit is constructed, and
// a silent line is made by stopping the pseudo-terminal before the operation starts.
QList<QByteArray> Names(const QStringList &names)
{
    QList<QByteArray> list;
    for (const QString &name : names)
        list.append(name.toLatin1());
    return list;
}

// Only the port is filled in. The tests lean on the state's default baud index being 3 (4800),
// which decides where the search begins and how many waits it takes.
HandheldState StateFor(const SimulatedUnit &unit)
{
    HandheldState state;
    state.PortName = unit.Device();
    return state;
}

} // namespace

// Qt Test runs the private slots one by one. A slot with a matching _data slot runs once per row,
// with QFETCH reading the columns by name and type.
class TestLinkProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unitFoundAtEachRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("waits"); // "Waiting for response..." shown once per rate tried
        // The search starts at 4800 and steps down through 2400 and 1200 to 300. A unit at 1200 is
        // therefore found on the third try: waits is 3 and index is 1, its place in the rate
        // table.
        QTest::newRow("4800") << 4800 << 3 << 1;
        QTest::newRow("2400") << 2400 << 2 << 2;
        QTest::newRow("1200") << 1200 << 1 << 3;
        QTest::newRow("300") << 300 << 0 << 4;
    }
    void unitFoundAtEachRate()
    {
        QFETCH(int, rate);
        QFETCH(int, index);
        QFETCH(int, waits);
        SimulatedUnit unit(rate);
        HandheldState state = StateFor(unit);
        RecordingHost host;

        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListFiles));
        QCOMPARE(state.FileList, Names(unit.Stored()));
        // The rate the unit answered at becomes the current one, with the check mark.
        QCOMPARE(state.CurrentBaudIndex, index);
        // The requested index has to follow the rate found, even though nobody asked for a change.
        // With a unit at 300 all three indexes move from 3 to 0.
        QCOMPARE(state.RequestedBaudIndex, index);
        QCOMPARE(state.CheckedBaudIndex, index);
        QCOMPARE(host.Statuses.count(QStringLiteral("Waiting for response...")), waits);
        // The last thing the unit received is the command itself, at the rate it was found at, so
        // no further probing follows the listing.
        QCOMPARE(unit.Unit.Log().last(), QByteArray::number(rate) + " dir");
        QVERIFY(!host.Open);
        QVERIFY(host.Messages.isEmpty());
    }

    void statusLinesOfAListing()
    {
        SimulatedUnit unit(4800, {QStringLiteral("LINK01A.DAT"), QStringLiteral("PATCH2.DAT")});
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListFiles));
        // The full list is compared, so an extra, missing or reordered status fails. There is one
        // "Waiting for response..." because the unit already sits at the starting rate.
        QCOMPARE(host.Statuses,
                 QStringList({"Initializing Port...", "Waiting for response...", "Handheld was found.", "Command Sent",
                              "Listing: LINK01A.DAT", "Listing: PATCH2.DAT"}));
    }

    void listingsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");
        // The kind numbers 0 to 3 serve both as the argument of ListHandheldFiles and as the index
        // into the array of lists in the test body.
        QTest::newRow("dir") << 0 << SimulatedUnit::AllSamples();
        QTest::newRow("dir all") << 1 << QStringList{"CAMPUS6A.DAT", "CAMPUS6B.DAT", "LINK01A.DAT", "LINK01B.DAT", "PATCH2.DAT", "RISER24.DAT"};
        QTest::newRow("dir odd") << 2 << QStringList{"TRUNKODD.DAT"};
        QTest::newRow("dir even") << 3 << QStringList{"TRUNKEVN.DAT"};
    }
    void listingsByKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        SimulatedUnit unit;
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(ListHandheldFiles(state, host, kind));
        // The order here must match the kind numbers: dir, all, odd, even. Checking the list that
        // belongs to the kind shows that the names were stored in the right one.
        const QList<QByteArray> *lists[] = {&state.FileList, &state.AllFileList, &state.OddFileList, &state.EvenFileList};
        QCOMPARE(*lists[kind], Names(expected));
    }

    void emptyListing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("dir") << 0 << "No files saved in QEL.";
        QTest::newRow("dir all") << 1 << "No ALL files saved in QEL.";
        QTest::newRow("dir odd") << 2 << "No ODD files saved in QEL.";
        QTest::newRow("dir even") << 3 << "No EVEN files saved in QEL.";
    }
    void emptyListing()
    {
        // The kind is added to LinkOperation::ListFiles to pick the operation, so the four list
        // operations must stay consecutive in the enum, in the order dir, all, odd, even.
        QFETCH(int, kind);
        QFETCH(QString, message);
        SimulatedUnit unit(4800, {});
        HandheldState state = StateFor(unit);
        RecordingHost host;
        // The operation itself succeeds; the entry point reports the empty list.
        QVERIFY(RunLinkOperation(state, host, LinkOperation(int(LinkOperation::ListFiles) + kind)));
        // Checked before the second call, so that the single warning counted below can only come
        // from ListHandheldFiles.
        QVERIFY(host.Messages.isEmpty());
        // An empty list makes the entry point return false, although the same operation run
        // directly returned true.
        QVERIFY(!ListHandheldFiles(state, host, kind));
        QCOMPARE(host.Messages.size(), 1);
        QCOMPARE(host.Messages[0].Kind, LinkHost::MessageKind::Warning);
        QCOMPARE(host.Messages[0].Text, message);
    }

    void blankLinesAndMixedLineEnds()
    {
        QelFaults faults;
        faults.MixedLineEnds = true;
        SimulatedUnit unit(4800, SimulatedUnit::AllSamples(), faults);
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListFiles));
        // Blank lines must not turn into empty names, and a stray line end must not stick to a
        // name or split it.
        QCOMPARE(state.FileList, Names(unit.Stored()));
    }

    void slowLinesAreAwaitedNotGarbled()
    {
        // The rest of each line comes well after the 50 ms pause.
        QelFaults faults;
        // 150 ms is three times the pause, so a reader that took the pause for the end of a line
        // would store pieces such as half a name.
        faults.SlowLineMs = 150;
        SimulatedUnit unit(4800, {QStringLiteral("LINK01A.DAT"), QStringLiteral("RISER24.DAT")}, faults);
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListFiles));
        QCOMPARE(state.FileList, Names({"LINK01A.DAT", "RISER24.DAT"}));
    }

    void unitSlowerThanAllowedIsToldWithinItsBound()
    {
        // A unit may pause 2 s in an answer; one pausing 3.5 s in every line
        // is not waited for without end: the listing fails by itself.
        QelFaults faults;
        faults.SlowLineMs = 3500;
        SimulatedUnit unit(4800, {QStringLiteral("LINK01A.DAT")}, faults);
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!RunLinkOperation(state, host, LinkOperation::ListFiles));
        // The bound is generous for slow machines. It proves only that the wait ends, not how long
        // it takes.
        QVERIFY2(clock.elapsed() < 12000, qPrintable(QString::number(clock.elapsed())));
        // Held records the failure status that was kept on show for the user, and Details the
        // reason given with it.
        QCOMPARE(host.Held, QStringList{"Port Disconnected."});
        QVERIFY2(host.Details.last().contains(QLatin1String("or it answers too slowly (a unit may pause for 2.0 s at most)")),
                 qPrintable(host.Details.last()));
        QVERIFY(state.FileList.isEmpty());
    }

    void differingEchoIsResent()
    {
        QelFaults faults;
        // The value is how many echoes come back wrong before they are right again: one here,
        // hence two sends in the log.
        faults.WrongEcho["dir"] = 1;
        SimulatedUnit unit(4800, {QStringLiteral("PATCH2.DAT")}, faults, QelLine{.EchoLines = true});
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListFiles));
        QCOMPARE(unit.Unit.Log().count("4800 dir"), 2);
        QCOMPARE(state.FileList, Names({"PATCH2.DAT"}));
    }

    void noUnitAfterTwelveRates()
    {
        SimulatedUnit unit;
        unit.Pty->Stop(); // the terminal is there, but nobody answers
        HandheldState state = StateFor(unit);
        // A name from an earlier listing is planted so that the check below can tell a cleared
        // list from one that was never filled.
        state.AllFileList = {"OLD.DAT"};
        RecordingHost host;
        QVERIFY(!RunLinkOperation(state, host, LinkOperation::ListAllFiles));
        // Twelve tries are three rounds of the four rates.
        QCOMPARE(host.Statuses.count(QStringLiteral("Waiting for response...")), 12);
        QCOMPARE(host.Statuses.last(), QStringLiteral("No Handheld Connected."));
        QVERIFY(state.AllFileList.isEmpty());
        // The search changes the rate as it goes, but a search that finds nothing must leave the
        // indexes where they began.
        QCOMPARE(state.CurrentBaudIndex, 3);
        QCOMPARE(state.CheckedBaudIndex, 3);
    }

    void missingPort()
    {
        HandheldState state;
        state.PortName = QStringLiteral("/dev/does-not-exist");
        RecordingHost host;
        QVERIFY(!RunLinkOperation(state, host, LinkOperation::ListFiles));
        // Without an open port there is no search: no "Waiting for response..." may appear between
        // these two lines.
        QCOMPARE(host.Statuses, QStringList({"Initializing Port...", "Initialize Failed."}));
        QVERIFY(!host.Open);
    }

    void cancelDuringListingEmptiesEveryList()
    {
        SimulatedUnit unit;
        HandheldState state = StateFor(unit);
        // The three lists that this operation does not fill are seeded, because a cancel has to
        // empty them as well as the one being read.
        state.AllFileList = {"A.DAT"};
        state.OddFileList = {"B.DAT"};
        state.EvenFileList = {"C.DAT"};
        RecordingHost host;
        host.CancelWhen = [](const QString &status) { return status.startsWith(QLatin1String("Listing: ")); };
        QVERIFY(!RunLinkOperation(state, host, LinkOperation::ListFiles));
        // The five are the port, waiting, found and sent lines plus one "Listing: ". A sixth would
        // mean that the cancel was noticed only after another name.
        QCOMPARE(host.Statuses.count(), 5); // cancelled after the first name
        QVERIFY(state.FileList.isEmpty());
        QVERIFY(state.AllFileList.isEmpty());
        QVERIFY(state.OddFileList.isEmpty());
        QVERIFY(state.EvenFileList.isEmpty());
        QVERIFY(!host.Open);
        // A busy flag left set would make the state refuse the next operation.
        QVERIFY(!state.LinkBusy);
    }

    void baudChangeMovesBothSides_data()
    {
        QTest::addColumn<int>("unitRate");
        QTest::addColumn<int>("target");
        QTest::addColumn<QByteArray>("sent");
        // The target is an index into BaudTable, while the sent text holds real rates: the one the
        // unit is found at, then the new one. Index 1 gives "baud 1200".
        QTest::newRow("4800 to 1200") << 4800 << 1 << QByteArray("4800 baud 1200");
        QTest::newRow("unit at 2400, to 300") << 2400 << 0 << QByteArray("2400 baud 300");
        QTest::newRow("unit at 1200, to 2400") << 1200 << 2 << QByteArray("1200 baud 2400");
    }
    void baudChangeMovesBothSides()
    {
        QFETCH(int, unitRate);
        QFETCH(int, target);
        QFETCH(QByteArray, sent);
        SimulatedUnit unit(unitRate, {QStringLiteral("PATCH2.DAT")});
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(ChangeBaudRate(state, host, target));
        // Sent once at the rate the unit was found at, then the unit is
        // seen to answer at the new rate.
        QCOMPARE(unit.Unit.Log().count(sent), 1);
        // An entry with the rate and nothing after it, such as "1200 ", is an empty line sent to
        // see whether the unit answers at the new rate.
        QCOMPARE(unit.Unit.Log().last(), QByteArray::number(BaudTable[target]) + ' ');
        QCOMPARE(unit.Unit.Rate(), int(BaudTable[target]));
        QCOMPARE(state.CurrentBaudIndex, target);
        QCOMPARE(state.CheckedBaudIndex, target);
        QVERIFY(host.Statuses.contains(QStringLiteral("Set new baud.")));

        // The next operation finds the unit at once, at the new rate.
        host.Statuses.clear();
        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListFiles));
        QCOMPARE(host.Statuses.count(QStringLiteral("Waiting for response...")), 1);
        QCOMPARE(unit.Unit.Log().last(), QByteArray::number(BaudTable[target]) + " dir");
    }

    void baudChangeWithoutAPromptLogsNoTimeOut_data()
    {
        QTest::addColumn<bool>("echoLines");
        // The two rows cover both ways the simulated unit can echo, since the end of the echo is
        // what the link has to recognise here.
        QTest::newRow("typed") << false;
        QTest::newRow("lines") << true;
    }
    void baudChangeWithoutAPromptLogsNoTimeOut()
    {
        // Some units switch right after the echo of "baud": nothing more is
        // awaited, and a run that works records no time-out.
        QFETCH(bool, echoLines);
        QelFaults faults;
        faults.BaudWithoutPrompt = true;
        SimulatedUnit unit(4800, {QStringLiteral("PATCH2.DAT")}, faults, QelLine{.EchoLines = echoLines});
        HandheldState state = StateFor(unit);
        QTemporaryDir dir;
        state.LinkLogPath = dir.filePath(QStringLiteral("link.log"));
        RecordingHost host;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(ChangeBaudRate(state, host, 1));
        // This is less than the 2 s a unit may pause in an answer, so sitting out such a pause for
        // the missing prompt would fail.
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(unit.Unit.Rate(), 1200);
        QFile log(state.LinkLogPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray record = log.readAll();
        // The record is passed as the failure text, so a broken run prints the whole traffic log.
        QVERIFY2(!record.contains("time-out"), record.constData());
        QVERIFY(record.contains("no prompt after \"baud 1200\" (none is needed)"));
        QVERIFY(record.contains("outcome: done"));
    }

    void baudToTheAssumedRateIsSent_data()
    {
        QTest::addColumn<int>("unitRate");
        QTest::addColumn<int>("index"); // the rate assumed and asked for
        // The state assumes index 3 and index 3 is requested. The change must still be sent,
        // because what the state assumes says nothing about where the unit really is.
        QTest::newRow("unit at 2400, 4800 assumed") << 2400 << 3;
        QTest::newRow("unit at 4800, 4800 assumed") << 4800 << 3;
    }
    void baudToTheAssumedRateIsSent()
    {
        QFETCH(int, unitRate);
        QFETCH(int, index);
        SimulatedUnit unit(unitRate);
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(ChangeBaudRate(state, host, index));
        // The command goes out at the unit's own rate: "2400 baud 4800" in the first row, and
        // "4800 baud 4800" in the second, where nothing changes but it is still sent once.
        QCOMPARE(unit.Unit.Log().count(QByteArray::number(unitRate) + " baud " + QByteArray::number(BaudTable[index])), 1);
        QCOMPARE(unit.Unit.Rate(), int(BaudTable[index]));
        QVERIFY(host.Statuses.contains(QStringLiteral("Set new baud.")));
        QCOMPARE(state.CheckedBaudIndex, index);
    }

    void garbledEchoesAreSentAgainOnceTheAnswerEnded_data()
    {
        QTest::addColumn<bool>("echoLines");
        QTest::newRow("typed") << false;
        QTest::newRow("lines") << true;
    }
    void garbledEchoesAreSentAgainOnceTheAnswerEnded()
    {
        QFETCH(bool, echoLines);
        QelFaults faults;
        // Each garbled "dir" is still answered with a listing. Were those names kept, the two
        // files would appear up to three times in the result.
        faults.WrongEcho["dir"] = 2;
        SimulatedUnit unit(4800, {QStringLiteral("LINK01A.DAT"), QStringLiteral("PATCH2.DAT")}, faults,
                           QelLine{.EchoLines = echoLines});
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListFiles));
        // Two garbled echoes: two sends more, each once the listing it
        // brought had ended, and the names of the third only.
        QCOMPARE(unit.Unit.Log().count("4800 dir"), 3);
        QCOMPARE(state.FileList, Names({"LINK01A.DAT", "PATCH2.DAT"}));
    }

    void echoNeverRightFailsAfterFiveSends()
    {
        QelFaults faults;
        // Ten wrong echoes outlast the five sends allowed, so no send can succeed.
        faults.WrongEcho["dir"] = 10;
        SimulatedUnit unit(4800, {QStringLiteral("PATCH2.DAT")}, faults, QelLine{.EchoLines = true});
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!RunLinkOperation(state, host, LinkOperation::ListFiles));
        QVERIFY(clock.elapsed() < 8000);
        QCOMPARE(unit.Unit.Log().count("4800 dir"), 5);
        QCOMPARE(host.Statuses.last(), QStringLiteral("Fail to Communicate..."));
        // One detail only: the reason is given once at the end, not for each failed send.
        QCOMPARE(host.Details, QStringList{"The unit did not echo \"dir\" after 5 sends."});
        QCOMPARE(host.Held, QStringList{"Fail to Communicate..."});
        QVERIFY(state.FileList.isEmpty());
    }

    void failedBaudChangeRestoresIndexes()
    {
        SimulatedUnit unit;
        unit.Pty->Stop();
        HandheldState state = StateFor(unit);
        RecordingHost host;
        // Index 1 is requested but the unit is never found, so the requested index must fall back
        // to 3 along with the other two. Otherwise the state would show a rate that no unit uses.
        QVERIFY(!ChangeBaudRate(state, host, 1));
        QCOMPARE(state.CurrentBaudIndex, 3);
        QCOMPARE(state.RequestedBaudIndex, 3);
        QCOMPARE(state.CheckedBaudIndex, 3);
    }

    void formatClearsTheUnit()
    {
        SimulatedUnit unit(2400);
        HandheldState state = StateFor(unit);
        RecordingHost host;
        QVERIFY(RunLinkOperation(state, host, LinkOperation::FormatStorage));
        QVERIFY(unit.Stored().isEmpty());
        QCOMPARE(host.Statuses.last(), QStringLiteral("Command Sent"));
        // Format finds the unit the same way a listing does, so the check mark moves to index 2
        // (2400) here too.
        QCOMPARE(state.CheckedBaudIndex, 2);
    }

    void unpluggedPortEndsTheOperation()
    {
        QelFaults faults;
        // The slow lines stretch the listing so that the hang-up lands while names are still being
        // awaited.
        faults.SlowLineMs = 200;
        SimulatedUnit unit(4800, SimulatedUnit::AllSamples(), faults);
        HandheldState state = StateFor(unit);
        RecordingHost host;
        bool pulled = false;
        host.OnPump = [&] {
            // Waiting for this status places the hang-up after the command has gone out and before
            // a name is shown. The flag keeps it to a single request.
            if (!pulled && host.Statuses.last() == QLatin1String("Command Sent")) {
                pulled = true;
                unit.Pty->RequestHangUp();
            }
        };
        QVERIFY(!RunLinkOperation(state, host, LinkOperation::ListFiles));
        // Without this check the operation could fail for another reason and the test would not
        // have exercised the hang-up.
        QVERIFY(pulled);
        QCOMPARE(host.Statuses.last(), QStringLiteral("Port Disconnected."));
        // Why, in this system's words, under the status: no box, no
        // Windows error number.
        QVERIFY(host.Messages.isEmpty());
        QCOMPARE(host.Details, QStringList{unit.Device() + QStringLiteral(": No such device (hung up)")});
        QCOMPARE(host.Held, QStringList{"Port Disconnected."});
        QVERIFY(state.FileList.isEmpty());
        QVERIFY(!state.LinkBusy);
    }

    void secondOperationIsRefusedWhileOneRuns()
    {
        SimulatedUnit unit;
        HandheldState state = StateFor(unit);
        RecordingHost host;
        // -1 means not tried yet, 0 refused and 1 accepted. It stays -1 until the inner call
        // returns, so the refusal has to come before that call pumps the host, or this hook would
        // call itself again.
        int nested = -1;
        host.OnPump = [&] {
            if (nested < 0)
                nested = RunLinkOperation(state, host, LinkOperation::FormatStorage);
        };
        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListFiles));
        QCOMPARE(nested, 0);
        // The refused operation was a format, so files still being there shows that nothing of it
        // reached the unit.
        QCOMPARE(unit.Stored(), SimulatedUnit::AllSamples());
    }

    void sendConfirmedGivesUpAfterFiveSends()
    {
        QelFaults faults;
        // "sum" gets no echo for ten sends, more than the five the link makes.
        faults.NoEcho["sum"] = 10;
        SimulatedUnit unit(4800, {}, faults);
        HandheldState state = StateFor(unit);
        RecordingHost host;
        // This test works below RunLinkOperation, so it does the setup itself: begin the channel,
        // open the port, set the rate and clear the stop flag before the first send.
        HandheldLink link(state, host);
        link.BeginChannel();
        QCOMPARE(link.Channel()->Open(unit.Device(), 4096, 4096), SerialLink::OpenSucceeded);
        link.Channel()->SetLine(4800);
        // The stop flag is a global that Cancel raises, so it is cleared here rather than relied
        // on to be 0.
        LinkStopFlag = 0;
        QCOMPARE(link.SendConfirmed("sum", true), 55);
        // The unit's side may log the last send slightly after SendConfirmed has returned, so the
        // count is polled rather than read once.
        QTRY_COMPARE(unit.Unit.Log().count("4800 sum"), 5);
        // Each send shows the command as a status, resends included.
        QCOMPARE(host.Statuses, QStringList(5, "sum"));

        // A confirmed command returns 0 as soon as its echo is back.
        QCOMPARE(link.SendConfirmed("saveconfig", false), 0);
        link.EndChannel();
    }
};

// These tests use no widgets, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestLinkProtocol)
#include "tst_linkprotocol.moc"
