// tarnwell-link from the outside, against the simulated unit.
#include "SimulatedUnit.h"
#include "ToolRun.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

// Runs the command-line tool as a separate process against a simulated unit and judges it by what
// a caller can see: exit code, standard output, standard error, saved files and the traffic log.
// In these tests 0 means that everything asked for was done, 1 that some or all of it failed, and
// 2 that the command line was wrong. Results such as file names go to standard output, while
// statuses and reasons go to standard error. The unit lives in the test process, so its files,
// rate and configuration id can be checked once the tool has ended, and it keeps them between
// runs.
class TestLinkTool : public QObject
{
    Q_OBJECT

    static ToolRun Link(const QStringList &args) { return ToolRun::Of(QStringLiteral(LINK_TOOL), args); }

private Q_SLOTS:
    void listsAtAnyRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("start");
        // Without --start-rate the tool begins at 4800, so 300 is the last rate it tries. The
        // second row starts at the unit's own rate.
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
        // The output ends in a line end, which would give an empty last part. Skipping empty parts
        // leaves just the names, in the unit's order.
        QCOMPARE(QString::fromLatin1(run.Out).split('\n', Qt::SkipEmptyParts), unit.Stored());
        // Only the beginning is compared, because the number of further "Waiting for response..."
        // lines depends on the rate.
        QVERIFY(run.Err.startsWith("Initializing Port...\nWaiting for response...\n"));
        QVERIFY(run.Err.contains("Handheld was found.\nCommand Sent\nListing: CAMPUS6A.DAT\n"));
    }

    void listsEvenFiles()
    {
        SimulatedUnit unit;
        const ToolRun run = Link({"--port", unit.Device(), "list", "even"});
        QCOMPARE(run.Exit, 0);
        // The exact match keeps statuses out of standard output, so that a script can read it as
        // plain file names.
        QCOMPARE(run.Out, QByteArray("TRUNKEVN.DAT\n"));
    }

    void baudThenFormat()
    {
        SimulatedUnit unit;
        QCOMPARE(Link({"--port", unit.Device(), "baud", "1200"}).Exit, 0);
        QCOMPARE(unit.Unit.Rate(), 1200);
        // The unit is still at 1200 from the first run. The new process knows nothing of that and
        // is told where to start.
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
        // One name is given in lower case, yet the file is expected below as LINK01A.DAT.
        ToolRun run = Link({"--port", unit.Device(), "download", "--to", to.path(), "--include-model", "link01a.dat", "PATCH2.DAT"});
        // A file skipped because it exists counts as a failure for the exit code, even though the
        // other one was saved.
        QCOMPARE(run.Exit, 1); // one file was not saved
        QVERIFY(run.Err.contains("warning: PATCH2.DAT exists and is not overwritten"));
        QFile sample(QStringLiteral(TARNWELL_SAMPLES "/LINK01A.DAT"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QFile got(to.filePath("LINK01A.DAT"));
        QVERIFY(got.open(QIODevice::ReadOnly));
        // With --include-model the saved file is the sample byte for byte, followed by a header
        // block with the unit's model and serial number.
        QCOMPARE(got.readAll(), sample.readAll() + "[HEADER]\r\nQEL Model\tQEL-2 1310/1550\r\nQEL Serial #\t1001\r\n");
        // The count is a line a second, not one a chunk, and ends with the whole file.
        const QByteArray receiving = "Receiving: LINK01A.DAT (";
        // The final count equals the sample's size, so the header block added to the saved file is
        // not counted as received.
        QVERIFY2(run.Err.contains(receiving + QByteArray::number(sample.size()) + " bytes"), run.Err.constData());
        QVERIFY2(run.Err.count(receiving) <= 3, run.Err.constData());
        QFile mine(to.filePath("PATCH2.DAT"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("mine\r\n"));

        run = Link({"--port", unit.Device(), "download", "--to", to.path(), "--overwrite", "PATCH2.DAT"});
        // The file skipped before is the only one asked for here, so with --overwrite the run has
        // nothing left to complain about.
        QCOMPARE(run.Exit, 0);
        // A QFile that is already open cannot be opened again. Reopening also makes sure that the
        // new content is read and not the old.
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
        config.write("lang en\nbeep off"); // LF line ends, the last line without one
        config.close();
        const QString logPath = dir.filePath("link.log");
        const ToolRun run = Link({"--port", unit.Device(), "--log", logPath, "setup", config.fileName(), "--id", "0099"});
        QCOMPARE(run.Exit, 0);
        // The next id is the one used plus one: 0099 gives 100, without the leading zeros.
        QCOMPARE(run.Out, QByteArray("100\n"));
        // Two lines are counted, so the last one is sent although the file does not end it.
        QVERIFY2(run.Err.endsWith("Save configuration...\nUnit configured: id 0099, 2 lines.\n"), run.Err.constData());
        QVERIFY(!run.Err.contains("amber"));
        // The unit may take in the id a moment after the tool has exited, so the value is polled.
        QTRY_COMPARE(unit.Unit.ConfigId(), QByteArray("0099"));

        // The log holds the traffic both ways, but never the access word,
        // neither as sent nor as the unit echoed it back.
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // Control bytes appear in the log as hex in angle brackets. The file used bare LF, but the
        // line goes out ended by CR.
        QVERIFY(text.contains("sent  lang en<0D>"));
        QVERIFY(text.contains("sent  beep off<0D>"));
        QVERIFY(text.contains("recv  beep off<0D><0A>"));
        // The access word is masked within its line, so the log still shows that the command was
        // sent, and when.
        QVERIFY(text.contains("sent  priveledge ********<0D><0A><0D>"));
        QVERIFY(text.contains("outcome: Unit configured: id 0099, 2 lines. The next id is 100."));
        QVERIFY(!text.contains("amber"));
    }

    // A unit falling silent mid-file is given up by the link itself, long
    // before any --timeout, and a SIGTERM ends the run as Cancel would.
    // Either way the file's first bytes are kept as NAME.partial, never as
    // NAME, and the log's outcome says why in words.
    void stopsMidFile_data()
    {
        QTest::addColumn<bool>("signal");
        QTest::newRow("by itself") << false;
        QTest::newRow("SIGTERM") << true;
    }
    void stopsMidFile()
    {
        QFETCH(bool, signal);
        QelFaults faults;
        // The unit sends 60 bytes of the file and then nothing more, without closing the line.
        faults.SilentAfter = 60;
        SimulatedUnit unit(4800, {"RISER24.DAT"}, faults);
        QTemporaryDir to;
        // The log gets a folder of its own, because the download folder is later checked to hold
        // nothing but the partial file.
        QTemporaryDir logs;
        const QString logPath = logs.filePath("link.log");
        QProcess tool;
        // QProcess is used directly because the tool has to be signalled while it runs. With
        // --timeout 0 the end must come from the link or the signal, not from the time limit.
        tool.start(QStringLiteral(LINK_TOOL), {"--port", unit.Device(), "--log", logPath, "--timeout", "0", "download",
                                               "--to", to.path(), "RISER24.DAT"});
        QElapsedTimer clock;
        clock.start();
        QByteArray said;
        if (signal) {
            // Each poll appends what has arrived and searches the whole text so far, so a status
            // split over two reads is still found. The signal is sent only once data is coming in,
            // when there is something to keep.
            QTRY_VERIFY_WITH_TIMEOUT((said += tool.readAllStandardError()).contains("Receiving: RISER24.DAT"), 10000);
            tool.terminate();
        }
        QVERIFY(tool.waitForFinished(20000));
        said += tool.readAllStandardError();
        // A process killed by SIGTERM would be reported as a crash. A normal exit shows that the
        // tool handled the signal and closed its files and log itself.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        QFile source(unit.Storage.filePath("RISER24.DAT"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Comparing the whole folder also proves that no RISER24.DAT exists that could be mistaken
        // for a complete file.
        QCOMPARE(QDir(to.path()).entryList(QDir::Files), QStringList{"RISER24.DAT.partial"});
        QFile partial(to.filePath("RISER24.DAT.partial"));
        QVERIFY(partial.open(QIODevice::ReadOnly));
        // Every byte that arrived is kept, and nothing is added after byte 60.
        QCOMPARE(partial.readAll(), source.read(60));
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray record = log.readAll();
        QVERIFY(!record.contains("state"));
        // The closing summary is the same for both rows: it names the partial file whatever ended
        // the run.
        QVERIFY2(said.contains("0 files saved in " + to.path().toLocal8Bit() + ", 1 file left partial (.partial)\n"
                               "partial: " + partial.fileName().toLocal8Bit() + "\n"),
                 said.constData());
        if (signal) {
            QVERIFY(record.contains("outcome: stopped by signal 15 (Terminated)"));
        } else {
            // Over within the bound of the silence, and the reason said.
            QVERIFY(clock.elapsed() < 8000);
            // The silent case gives a headline and then the reason. The length of the silence is
            // left out of the comparison because it varies.
            QVERIFY2(said.contains("Port Disconnected.\nNo answer from the unit for "), said.constData());
            QVERIFY(said.contains("while it sent RISER24.DAT (60 bytes so far)"));
            QVERIFY(said.contains("The part received is kept as " + partial.fileName().toLocal8Bit() + "."));
            QVERIFY(record.contains("outcome: failed: Port Disconnected. No answer from the unit for "));
        }
    }

    void hangUpIsToldInThisSystemsWords()
    {
        QelFaults faults;
        // The line is closed after 50 bytes, unlike the silent unit above, so the system itself
        // reports an error on the port.
        faults.HangUpAfter = 50;
        SimulatedUnit unit(4800, {"RISER24.DAT"}, faults);
        QTemporaryDir to;
        const ToolRun run = Link({"--port", unit.Device(), "download", "--to", to.path(), "RISER24.DAT"});
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains("Port Disconnected.\n" + unit.Device().toLocal8Bit() + ": No such device (hung up)\n"),
                 run.Err.constData());
        QVERIFY(!run.Err.contains("GetLastError"));
        // A lost port keeps the bytes received under the partial name, just as a silence or a
        // signal does.
        QVERIFY(QFile::exists(to.filePath("RISER24.DAT.partial")));
    }

    void relativePortPath()
    {
        SimulatedUnit unit(4800, {"PATCH2.DAT"});
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("p"));
        QVERIFY(QFile::link(unit.Device(), dir.filePath("p/bd")));
        QProcess tool;
        // "p/bd" is a link to the device that resolves only from this folder, so the run succeeds
        // only if the tool takes the path relative to its working directory.
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(LINK_TOOL), {"--port", "p/bd", "list"});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(tool.readAllStandardOutput(), QByteArray("PATCH2.DAT\n"));
    }

    void baudToTheAssumedRate()
    {
        // The tool assumes 4800; the unit is at 2400: it is found there and
        // told to go to 4800 all the same.
        SimulatedUnit unit(2400, {"PATCH2.DAT"});
        const ToolRun run = Link({"--port", unit.Device(), "baud", "4800"});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(unit.Unit.Rate(), 4800);
        // The log entry starts with 2400, the rate at which the unit could still understand the
        // command.
        QCOMPARE(unit.Unit.Log().count("2400 baud 4800"), 1);
    }

    void setupFailures_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QByteArray>("said");
        // The first row has a usable file but no unit. The second has a unit but a file of nothing
        // but blank lines.
        QTest::newRow("silent port") << QByteArray("lang en\r\n") << true << QByteArray("No Handheld Connected.\nNo unit answered on ");
        QTest::newRow("no line") << QByteArray("\n\n") << false << QByteArray("holds no configuration line.");
    }
    void setupFailures()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, silent);
        QFETCH(QByteArray, said);
        SimulatedUnit unit(4800, {});
        if (silent)
            unit.Pty->Stop();
        QTemporaryDir dir;
        QFile config(dir.filePath("site.cfo"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(content);
        config.close();
        const ToolRun run = Link({"--port", unit.Device(), "setup", config.fileName(), "--id", "0099"});
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains(said), run.Err.constData());
        QVERIFY(!run.Err.contains("Unit configured"));
        // No next id may be printed after a failure, or a caller would move on to a new id with no
        // unit holding the old one.
        QVERIFY(run.Out.isEmpty());
        // 1001 is the id the simulated unit starts with, so neither failure has touched its
        // configuration.
        QCOMPARE(unit.Unit.ConfigId(), QByteArray("1001"));
    }

    void hostileNamesAreEscapedAndRefused()
    {
        QelFaults faults;
        // These names are awkward but printable: two that mean folders, one holding the character
        // that ends an answer, and one with a letter outside ASCII.
        faults.ExtraNames = {"..", ".", "B>C.DAT", "\xC9TAGE.DAT"};
        SimulatedUnit unit(4800, {"PATCH2.DAT"}, faults);
        const ToolRun list = Link({"--port", unit.Device(), "list"});
        QCOMPARE(list.Exit, 0);
        // Listing shows the names as they are, even those that a download would refuse. The byte
        // C9 is read as Latin-1 and written in the local encoding, hence the conversion.
        QCOMPARE(list.Out, QByteArray("PATCH2.DAT\n..\n.\nB>C.DAT\n") + QString::fromLatin1("\xC9TAGE.DAT\n").toLocal8Bit());
        // Names it cannot ask for are said so, with why.
        QVERIFY2(list.Err.contains("B>C.DAT cannot be asked for as listed: it holds '>', which ends the unit's answers.\n"),
                 list.Err.constData());
        // Only the name with '>' draws the note. "." and ".." can be put in a command, and it is
        // the download that turns them down.
        QCOMPARE(list.Err.count("cannot be asked for"), 1);

        // Control characters are no part of a listing: it is garbled.
        faults.ExtraNames = {"\x07" "BEL.DAT", "\x1b[2JX.DAT"};
        // The same unit gets the new names for its next listing. The first literal above is split
        // after \x07 because B and E are hex digits and would be read as part of the escape.
        unit.Unit.SetFaults(faults);
        const ToolRun garbled = Link({"--port", unit.Device(), "list"});
        QCOMPARE(garbled.Exit, 1);
        QVERIFY(garbled.Out.isEmpty());
        // Two bytes are counted, 07 and 1B, one in each name. The characters after 1B are
        // printable and do not count.
        QVERIFY2(garbled.Err.contains("Fail to Communicate...\nThe unit's listing could not be read (2 unreadable bytes); "
                                      "check the baud rate and the cable.\n"),
                 garbled.Err.constData());

        QTemporaryDir to;
        const ToolRun download = Link({"--port", unit.Device(), "download", "--to", to.path(), ".", ".."});
        // Nothing usable was asked for, so the run fails, and the reason names the first refused
        // argument.
        QCOMPARE(download.Exit, 1);
        QVERIFY2(download.Err.contains("Refused file name .: it names the folder itself."), download.Err.constData());
        // Names a unit may erase but a refused one still fails the run.
        const ToolRun erase = Link({"--port", unit.Device(), "erase", "PATCH2.DAT", "A\rB"});
        QCOMPARE(erase.Exit, 1);
        // The good name is still erased, so one refused name fails the run without stopping the
        // rest of the work.
        QVERIFY(unit.Stored().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("status");
        // Rows without --port get the silent unit's device from the test body. Exit 1 marks a
        // proper command that failed, exit 2 a command line that is refused with the usage text.
        QTest::newRow("no unit") << QStringList{"list"} << 1 << QByteArray("No Handheld Connected.\nNo unit answered on ");
        QTest::newRow("no port") << QStringList{"--port", "/dev/no-such-port", "list"} << 1
                                 << QByteArray("Initialize Failed.\n/dev/no-such-port: No such file or directory\n");
        QTest::newRow("no command") << QStringList{} << 2 << QByteArray("usage:");
        QTest::newRow("bad kind") << QStringList{"list", "some"} << 2 << QByteArray("usage:");
        QTest::newRow("bad rate") << QStringList{"baud", "9600"} << 2 << QByteArray("usage:");
        QTest::newRow("download without folder") << QStringList{"download", "A.DAT"} << 2 << QByteArray("usage:");
        // The command line is well formed, so a missing folder gives 1 and not 2.
        QTest::newRow("download to a missing folder") << QStringList{"download", "--to", "/nonexistent/got", "A.DAT"} << 1 << QByteArray("the folder /nonexistent/got does not exist");
        QTest::newRow("setup without id") << QStringList{"setup", "x.cfo"} << 2 << QByteArray("usage:");
        // Commands go to the unit ended by CR. An id holding one would be cut in two, with
        // "format" arriving as a command of its own.
        QTest::newRow("setup with a CR in the id") << QStringList{"setup", "x.cfo", "--id", "1\rformat"} << 1 << QByteArray("control characters");
        QTest::newRow("bad start rate") << QStringList{"--start-rate", "600", "list"} << 2 << QByteArray("usage:");
        // An option given twice names itself; no value silently wins.
        QTest::newRow("port twice") << QStringList{"--port", "/dev/no-such-port", "--port", "/dev/other", "list"} << 2
                                    << QByteArray("tarnwell-link: --port is given more than once\nusage:");
        QTest::newRow("timeout twice") << QStringList{"--timeout", "5", "--timeout", "0", "list"} << 2
                                       << QByteArray("--timeout is given more than once");
        // The first folder exists and the second does not. Refusing the repeat means neither is
        // chosen.
        QTest::newRow("download folder twice") << QStringList{"download", "--to", "/tmp", "--to", "/nonexistent", "A.DAT"}
                                               << 2 << QByteArray("--to is given more than once");
        // A switch that takes no value is held to the same rule, even though repeating it would
        // change nothing.
        QTest::newRow("download switch twice")
            << QStringList{"download", "--overwrite", "--to", "/tmp", "--overwrite", "A.DAT"} << 2
            << QByteArray("--overwrite is given more than once");
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QByteArray, status);
        SimulatedUnit unit;
        unit.Pty->Stop(); // a silent line
        // The port option goes in front of the command, where the tool's general options stand.
        // Rows that name their own port are left as they are.
        if (!args.contains(QLatin1String("--port")))
            args = QStringList{"--port", unit.Device()} + args;
        const ToolRun run = Link(args);
        QCOMPARE(run.Exit, exit);
        QVERIFY2(run.Err.contains(status), run.Err.constData());
        // No failure may leave anything on standard output that a script could take for a result.
        QVERIFY(run.Out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLinkTool)
#include "tst_linktool.moc"
