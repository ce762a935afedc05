// Downloads, erasures and format against the simulated unit over a real
// pseudo-terminal: what lands on disk, what the unit received, what the
// user was asked and shown.
#include "RecordingHost.h"
#include "SimulatedUnit.h"

#include "link/HandheldCommands.h"
#include "link/HandheldState.h"
#include "link/HandheldTransfer.h"
#include "link/LinkOperations.h"

#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, so tests that expect absence also check
// QFile::exists or the folder listing.
QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The macro has to be a string literal, since it is joined to the slash at compile time.
QByteArray Sample(const QString &name)
{
    return Content(QStringLiteral(TARNWELL_SAMPLES "/") + name);
}

// Puts a file straight into the folder the unit serves, with the name's case kept. It returns
// nothing because QVERIFY leaves the function by a bare return; on failure the test is marked
// failed, but the caller goes on.
void Store(const SimulatedUnit &unit, const QString &name, const QByteArray &content)
{
    QFile file(unit.Storage.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Sorted by name, so the result can be compared with a literal list. Leftovers such as a
// `.partial` file would show up here too.
QStringList Files(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

// The commands the unit received at 4800 baud that start with `word`.
QList<QByteArray> Received(const SimulatedUnit &unit, const QByteArray &word)
{
    QList<QByteArray> commands;
    // A log entry begins with the rate and a space, five characters at 4800: `4800 send TEST1.DAT`
    // gives `send TEST1.DAT`. The word is matched as a prefix, so `send LINK01A.DAT` counts the
    // requests for one file.
    for (const QByteArray &entry : unit.Unit.Log())
        if (entry.mid(5).startsWith(word))
            commands.append(entry.mid(5));
    return commands;
}

// The exact bytes a download appends when model data is wanted: tabs between name and value, CR LF
// after each line. A change in the unit's model or serial number answer shows here.
const QByteArray HeaderBlock = "[HEADER]\r\nQEL Model\tQEL-2 1310/1550\r\nQEL Serial #\t1001\r\n";

} // namespace

// Each transfer test sets up a simulated unit, with faults if wanted, and runs a link operation on
// a HandheldState and a RecordingHost. The host stands in for the user: answers are set on it
// before the call, and questions, messages and statuses are read from it afterwards. The outcome
// is then checked on three sides, namely the disk, the unit's log of commands and the host.
class TestHandheldOps : public QObject
{
    Q_OBJECT

    struct Run
    {
        HandheldState State;
        RecordingHost Host;
        QTemporaryDir Folder;
        QStringList Written;
        bool Done = false;

        explicit Run(const SimulatedUnit &unit)
        {
            State.PortName = unit.Device();
            // The folder is given with its closing separator, the form that DownloadToTempFolder
            // and LoadFilesFromUnit also leave in the state.
            State.SaveFolder = Folder.path() + QLatin1Char('/');
        }
        QString Path(const QString &name) const { return Folder.filePath(name); }
        // Fills the list that DownloadFiles works through and empties. Written gathers the full
        // paths of the files that were saved.
        bool Download(const QList<QByteArray> &names)
        {
            State.FileList = names;
            Done = DownloadFiles(State, Host, &Written);
            return Done;
        }
    };

private Q_SLOTS:
    // Bytes count as signed: 0x41 is 65 and 0xE9 is -23, which makes 42, or 2A in hex. Only the
    // low 16 bits of the answer matter, so 1002a equals 002A, and a lone 0xFF is -1, or FFFF.
    void sumOfSignedBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("agree");
        QTest::newRow("0x41 0xE9 is 2A") << QByteArray("\x41\xE9") << QByteArray("2A\r\n") << true;
        QTest::newRow("leading zeros") << QByteArray("\x41\xE9") << QByteArray("002A") << true;
        QTest::newRow("low 16 bits") << QByteArray("\x41\xE9") << QByteArray("1002a\r") << true;
        QTest::newRow("wraps below zero") << QByteArray("\xFF") << QByteArray("FFFF") << true;
        QTest::newRow("differs") << QByteArray("\x41\xE9") << QByteArray("2B") << false;
        // The rows without data have a sum of zero, so a failed parse taken for zero would wrongly
        // agree. A sign is refused as well, although -0 would be zero to a lenient number parser.
        QTest::newRow("missing") << QByteArray() << QByteArray("\r\n") << false;
        QTest::newRow("not hex") << QByteArray() << QByteArray("ERR") << false;
        QTest::newRow("signed") << QByteArray() << QByteArray("-0") << false;
    }
    void sumOfSignedBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, answer);
        QFETCH(bool, agree);
        // Starts at zero, the sum of no bytes; that is why the parse result has to be tested
        // before the values are compared.
        quint16 unitSum = 0;
        const bool parsed = HandheldTransfer::ParseSum(answer, unitSum);
        QCOMPARE(parsed && unitSum == HandheldTransfer::Sum(bytes), agree);
    }

    // The model block is wanted by the option or by the wizard, either one being enough.
    void downloadIsByteForByte_data()
    {
        QTest::addColumn<bool>("includeModel");
        QTest::addColumn<bool>("wizard");
        QTest::newRow("plain") << false << false;
        QTest::newRow("include model") << true << false;
        QTest::newRow("wizard") << false << true;
    }
    void downloadIsByteForByte()
    {
        QFETCH(bool, includeModel);
        QFETCH(bool, wizard);
        SimulatedUnit unit;
        Run run(unit);
        run.State.IncludeModel = includeModel;
        run.State.WizardActive = wizard;
        const QStringList names{"LINK01A.DAT", "CAMPUS6B.DAT", "TRUNKODD.DAT"};
        QVERIFY(run.Download({"LINK01A.DAT", "CAMPUS6B.DAT", "TRUNKODD.DAT"}));
        // The list is used up by the download, so a later command does not start with old names.
        QVERIFY(run.State.FileList.isEmpty());
        const QByteArray block = includeModel || wizard ? HeaderBlock : QByteArray();
        for (const QString &name : names)
            QCOMPARE(Content(run.Path(name)), Sample(name) + block);
        QCOMPARE(run.Written.size(), 3);
        // The model data is asked for once per download, not per file: three files, two `show`
        // commands. The sum, by contrast, is asked for after each file.
        QCOMPARE(Received(unit, "show").size(), block.isEmpty() ? 0 : 2);
        QCOMPARE(Received(unit, "sum").size(), 3);
        QVERIFY(run.Host.Messages.isEmpty());
        QVERIFY(run.Host.Statuses.contains(QStringLiteral("Filename: CAMPUS6B.DAT")));
    }

    // The unit holds the name in small letters, while both the request and the file on disk use
    // capitals.
    void listedNameIsRequestedAndSavedInCapitals()
    {
        SimulatedUnit unit(4800, {});
        Store(unit, QStringLiteral("test1.dat"), Sample(QStringLiteral("PATCH2.DAT")));
        Run run(unit);
        QVERIFY(run.Download({"test1.dat"}));
        QCOMPARE(Received(unit, "send"), QList<QByteArray>{"send TEST1.DAT"});
        QCOMPARE(Files(run.Folder), QStringList{"TEST1.DAT"});
        QCOMPARE(run.Written, QStringList{run.Path("TEST1.DAT")});
    }

    // A file gets three attempts. With two bad sums the third request succeeds and the file is
    // kept; with three, the attempts are used up and nothing is saved under its name.
    void wrongSums_data()
    {
        QTest::addColumn<int>("badSums");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("kept");
        QTest::newRow("twice, then right") << 2 << 3 << true;
        QTest::newRow("three times") << 3 << 3 << false;
    }
    void wrongSums()
    {
        QFETCH(int, badSums);
        QFETCH(int, requests);
        QFETCH(bool, kept);
        QelFaults faults;
        faults.BadSums = badSums;
        SimulatedUnit unit(4800, {"LINK01A.DAT", "PATCH2.DAT"}, faults);
        Run run(unit);
        // The download as a whole still succeeds when one file is given up; the loss is told
        // through the message instead.
        QVERIFY(run.Download({"LINK01A.DAT", "PATCH2.DAT"}));
        QCOMPARE(Received(unit, "send LINK01A.DAT").size(), requests);
        QCOMPARE(QFile::exists(run.Path("LINK01A.DAT")), kept);
        if (kept) {
            QCOMPARE(Content(run.Path("LINK01A.DAT")), Sample("LINK01A.DAT"));
            QVERIFY(run.Host.Messages.isEmpty());
        } else {
            QCOMPARE(run.Host.Messages.size(), 1);
            QCOMPARE(run.Host.Messages[0].Kind, LinkHost::MessageKind::Error);
            QCOMPARE(run.Host.Messages[0].Text, QStringLiteral("Failed to get: LINK01A.DAT"));
        }
        // The next name follows either way.
        QCOMPARE(Content(run.Path("PATCH2.DAT")), Sample("PATCH2.DAT"));
    }

    // The character `>` also ends the unit's answers, so a reader that stopped at the first one
    // would cut a file short. The checksum settles which case it is: a stored `>` is part of the
    // unit's sum, one added on the line is not.
    void promptInsideData_data()
    {
        QTest::addColumn<bool>("stored"); // part of the file, or a '>' the line added
        QTest::newRow("stored in the file") << true;
        QTest::newRow("added on the line") << false;
    }
    void promptInsideData()
    {
        QFETCH(bool, stored);
        QelFaults faults;
        faults.PromptInFiles = stored;
        faults.PromptInData = !stored;
        SimulatedUnit unit(4800, {"PATCH2.DAT"}, faults);
        Run run(unit);
        QVERIFY(run.Download({"PATCH2.DAT"}));
        if (stored) {
            // Data like any other byte: saved whole at the first attempt.
            QCOMPARE(Content(run.Path("PATCH2.DAT")), QelUnit::WithPrompt(Sample("PATCH2.DAT")));
            QCOMPARE(Received(unit, "send PATCH2.DAT").size(), 1);
            QVERIFY(run.Host.Messages.isEmpty());
        } else {
            // Its sum is wrong every time.
            QCOMPARE(Received(unit, "send PATCH2.DAT").size(), 3);
            QCOMPARE(run.Host.Messages.size(), 1);
            QCOMPARE(run.Host.Messages[0].Text, QStringLiteral("Failed to get: PATCH2.DAT"));
            // The folder is quite empty: after failed sums not even a partial file stays behind.
            QVERIFY(Files(run.Folder).isEmpty());
        }
    }

    void existingFile_data()
    {
        QTest::addColumn<int>("choice"); // LinkHost::ExistsChoice
        QTest::addColumn<QByteArray>("renameTo");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("replaced");
        // The choice travels as an int because that type needs no registration for test data; it
        // is cast back before use.
        QTest::newRow("cancel skips it") << int(LinkHost::ExistsChoice::Skip) << QByteArray() << QStringList{"LINK01A.DAT", "PATCH2.DAT"} << false;
        QTest::newRow("save overwrites") << int(LinkHost::ExistsChoice::Overwrite) << QByteArray() << QStringList{"LINK01A.DAT", "PATCH2.DAT"} << true;
        QTest::newRow("rename") << int(LinkHost::ExistsChoice::Rename) << QByteArray("NEW.DAT") << QStringList{"LINK01A.DAT", "NEW.DAT", "PATCH2.DAT"} << false;
        // A rename that is refused skips the file: the old one stays as it was, and no new one
        // appears.
        QTest::newRow("rename to 13 characters") << int(LinkHost::ExistsChoice::Rename) << QByteArray("THIRTEEN1.DAT") << QStringList{"LINK01A.DAT", "PATCH2.DAT"} << false;
        QTest::newRow("rename out of the folder") << int(LinkHost::ExistsChoice::Rename) << QByteArray("../X.DAT") << QStringList{"LINK01A.DAT", "PATCH2.DAT"} << false;
    }
    void existingFile()
    {
        QFETCH(int, choice);
        QFETCH(QByteArray, renameTo);
        QFETCH(QStringList, files);
        QFETCH(bool, replaced);
        SimulatedUnit unit(4800, {"LINK01A.DAT", "PATCH2.DAT"});
        Run run(unit);
        const QByteArray old = "an older download\r\n";
        {
            QFile existing(run.Path("LINK01A.DAT"));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(old);
        }
        run.Host.Exists = LinkHost::ExistsChoice(choice);
        run.Host.RenameTo = renameTo;
        QVERIFY(run.Download({"LINK01A.DAT", "PATCH2.DAT"}));
        // Asked once and only for the name that exists. A refused rename does not bring the
        // question back.
        QCOMPARE(run.Host.Questions, QStringList{"exists LINK01A.DAT"});
        QCOMPARE(Files(run.Folder), files);
        QCOMPARE(Content(run.Path("LINK01A.DAT")), replaced ? Sample("LINK01A.DAT") : old);
        if (files.contains("NEW.DAT"))
            QCOMPARE(Content(run.Path("NEW.DAT")), Sample("LINK01A.DAT"));
        // Length 13 picks out the one row whose new name is a character too long.
        if (renameTo.size() == 13)
            QCOMPARE(run.Host.Messages[0].Text, QStringLiteral("Please enter no more than 12 characters."));
        // The other name is downloaded whatever was answered.
        QCOMPARE(Content(run.Path("PATCH2.DAT")), Sample("PATCH2.DAT"));
        QVERIFY(!QFile::exists(run.Folder.filePath("../X.DAT")));
    }

    // The wizard's path through DownloadToTempFolder: no question is asked, the folder is stored
    // in the state with a separator added, and the model block is appended although IncludeModel
    // was not set.
    void wizardOverwritesWithoutAsking()
    {
        SimulatedUnit unit(4800, {"LINK01B.DAT"});
        HandheldState state;
        state.PortName = unit.Device();
        state.WizardActive = true;
        RecordingHost host;
        QTemporaryDir temp;
        QFile existing(temp.filePath("LINK01B.DAT"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write(QByteArray(1000, 'x')); // longer than the download: nothing may remain
        existing.close();
        // Given in small letters, yet it must replace the file in capitals, since names are raised
        // before saving.
        state.FileList = {"link01b.dat"};
        QVERIFY(DownloadToTempFolder(state, host, temp.path())); // no separator: one is added
        QCOMPARE(state.SaveFolder, temp.path() + QLatin1Char('/'));
        QVERIFY(host.Questions.isEmpty());
        QCOMPARE(Content(temp.filePath("LINK01B.DAT")), Sample("LINK01B.DAT") + HeaderBlock);
    }

    // The checks have an order: `../../EVIL.DAT` holds both a separator and two dots, and it is
    // the separator that is reported. The last name has 20 characters, one over the limit for
    // listed names, which is wider than the 12 allowed for a typed one.
    void hostileListedNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("parent folder") << QByteArray("../../EVIL.DAT") << "Refused file name ../../EVIL.DAT: it holds a path separator.";
        QTest::newRow("dot dot") << QByteArray("..") << "Refused file name ..: it holds \"..\".";
        QTest::newRow("backslash") << QByteArray("..\\EVIL.DAT") << "Refused file name ..\\EVIL.DAT: it holds a path separator.";
        QTest::newRow("absolute") << QByteArray("/TMP/EVIL.DAT") << "Refused file name /TMP/EVIL.DAT: it holds a path separator.";
        QTest::newRow("drive") << QByteArray("C:EVIL.DAT") << "Refused file name C:EVIL.DAT: it names a drive.";
        QTest::newRow("too long") << QByteArray("TWENTY-CHARACTERS.DA") << "Refused file name TWENTY-CHARACTERS.DA: longer than 19 characters.";
    }
    void hostileListedNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, message);
        QelFaults faults;
        // Adds the name to the unit's listing only, so the unit reports it without having such a
        // file.
        faults.ExtraNames = {name};
        SimulatedUnit unit(4800, {"PATCH2.DAT"}, faults);
        Run run(unit);
        // Listing takes the name as it comes; the refusal belongs to the download, so that the
        // user learns which name was left out.
        QVERIFY(ListHandheldFiles(run.State, run.Host, 0));
        QCOMPARE(run.State.FileList.last(), name);
        // The argument is the state's own list, so the assignment inside Download is to itself and
        // changes nothing. The result is true, as a refused name does not stop the others.
        QVERIFY(run.Download(run.State.FileList));
        QCOMPARE(run.Host.Messages.size(), 1);
        QCOMPARE(run.Host.Messages[0].Text, message);
        // Nothing was asked of the unit for it, nothing written for it.
        QCOMPARE(Received(unit, "send"), QList<QByteArray>{"send PATCH2.DAT"});
        QCOMPARE(Files(run.Folder), QStringList{"PATCH2.DAT"});
        QVERIFY(!QFile::exists(QDir(run.Folder.path()).absoluteFilePath("../../EVIL.DAT")));
    }

    void listingWithAControlByteIsNoListing()
    {
        // A name never holds one: the listing is garbled, not the name.
        QelFaults faults;
        faults.ExtraNames = {"EV\x01IL.DAT"};
        SimulatedUnit unit(4800, {"PATCH2.DAT"}, faults);
        Run run(unit);
        // One bad byte discards the whole listing, including the readable PATCH2.DAT, and the
        // failure is held in the status window rather than sent as a message.
        QVERIFY(!ListHandheldFiles(run.State, run.Host, 0));
        QCOMPARE(run.Host.Held, QStringList{"Fail to Communicate..."});
        QCOMPARE(run.Host.Details, QStringList{"The unit's listing could not be read (1 unreadable byte); check the baud "
                                               "rate and the cable."});
        QVERIFY(run.State.FileList.isEmpty());
    }

    // Opening such a path for writing would follow the link and empty the file behind it. The name
    // is given up instead, the link itself is left in place and the next file is still fetched.
    void downloadNeverWritesThroughALink()
    {
        // A link planted in the download folder, pointing out of it.
        SimulatedUnit unit(4800, {"PATCH2.DAT", "LINK01A.DAT"});
        Run run(unit);
        QTemporaryDir outside;
        const QString victim = outside.filePath("victim");
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        QVERIFY(QFile::link(victim, run.Path("PATCH2.DAT")));
        run.State.WizardActive = true; // overwrites without asking, as into its temporary folders
        QVERIFY(run.Download({"PATCH2.DAT", "LINK01A.DAT"}));
        QCOMPARE(Content(victim), QByteArray("keep me"));
        QVERIFY(QFileInfo(run.Path("PATCH2.DAT")).isSymLink());
        QCOMPARE(run.Host.Messages.size(), 1);
        QCOMPARE(run.Host.Messages[0].Text, QStringLiteral("Failed to Write Data File.\n%1:\nIt is a symbolic link, which is not followed here.")
                                                .arg(run.Path("PATCH2.DAT")));
        // Only files really saved are reported as written, so the linked name is absent.
        QCOMPARE(run.Written, QStringList{run.Path("LINK01A.DAT")});
    }

    void cancelMidFileKeepsThePartialFile()
    {
        // 4800 baud: about 2 s for this file
        SimulatedUnit unit(4800, {"CAMPUS6A.DAT", "TRUNKEVN.DAT", "PATCH2.DAT"});
        // Three copies make the transfer long enough for the cancel to fall in the middle of the
        // data.
        Store(unit, "BIG.DAT", Sample("TRUNKEVN.DAT").repeated(3));
        Run run(unit);
        // A marker value, there to prove that cancelling clears this list as well.
        run.State.AllFileList = {"LISTED.DAT"};
        // Cancels on the first status that reports data arriving for BIG.DAT, hence after its
        // request and before its end.
        run.Host.CancelWhen = [](const QString &status) { return status.startsWith(QLatin1String("Receiving: BIG.DAT")); };
        QVERIFY(!run.Download({"BIG.DAT", "PATCH2.DAT"}));
        // What had arrived is kept, under a name no one takes for the file.
        QVERIFY(!QFile::exists(run.Path("BIG.DAT")));
        const QByteArray partial = Content(run.Path("BIG.DAT.partial"));
        // What is kept must be a true beginning of the file: not empty, shorter than the whole and
        // without foreign bytes.
        QVERIFY(!partial.isEmpty());
        QVERIFY(partial.size() < Sample("TRUNKEVN.DAT").size() * 3);
        QVERIFY(Sample("TRUNKEVN.DAT").repeated(3).startsWith(partial));
        // Unlike a bad sum or a refused name, a cancel ends the whole run, so the next file is not
        // fetched.
        QVERIFY(!QFile::exists(run.Path("PATCH2.DAT")));
        QVERIFY(run.State.FileList.isEmpty());
        QVERIFY(run.State.AllFileList.isEmpty());
        QVERIFY(!run.State.LinkBusy);
    }

    void loadFilesFromUnit()
    {
        SimulatedUnit unit(4800, {"LINK01A.DAT", "LINK01B.DAT", "PATCH2.DAT"});
        Run run(unit);
        run.State.FileList = {"STALE.DAT"}; // left by an earlier command: not offered
        run.Host.Chosen = {"LINK01B.DAT", "PATCH2.DAT"};
        run.Host.IncludeModel = true;
        // Passed without a separator and changed by the call: the folder used comes back in it
        // with one added, equal to SaveFolder.
        QString dataDir = run.Folder.path();
        QVERIFY(LoadFilesFromUnit(run.State, run.Host, dataDir));
        QCOMPARE(run.Host.Offered, QList<QByteArray>({"LINK01A.DAT", "LINK01B.DAT", "PATCH2.DAT"}));
        QCOMPARE(dataDir, run.Folder.path() + QLatin1Char('/'));
        QCOMPARE(run.State.SaveFolder, dataDir);
        // LINK01A.DAT was offered but not chosen, so it is not fetched.
        QCOMPARE(Files(run.Folder), QStringList({"LINK01B.DAT", "PATCH2.DAT"}));
        QCOMPARE(Content(run.Path("PATCH2.DAT")), Sample("PATCH2.DAT") + HeaderBlock);
    }

    void loadFilesFromAnEmptyUnit()
    {
        SimulatedUnit unit(4800, {});
        Run run(unit);
        QString dataDir = run.Folder.path();
        // An empty unit ends the command early with a message. The choice dialog is not reached
        // and dataDir keeps its form, with no separator added.
        QVERIFY(!LoadFilesFromUnit(run.State, run.Host, dataDir));
        QCOMPARE(run.Host.Messages.size(), 1);
        QCOMPARE(run.Host.Messages[0].Text, QStringLiteral("No files saved in QEL."));
        QVERIFY(run.Host.Questions.isEmpty()); // no dialog
        QCOMPARE(dataDir, run.Folder.path());
    }

    void eraseAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void eraseAsksFirst()
    {
        QFETCH(bool, yes);
        SimulatedUnit unit(4800, {"LINK01A.DAT", "LINK01B.DAT", "PATCH2.DAT"});
        Run run(unit);
        run.Host.Chosen = {"LINK01A.DAT", "PATCH2.DAT"};
        run.Host.ConfirmAnswer = yes;
        QCOMPARE(EraseFilesOnUnit(run.State, run.Host), yes);
        // Two questions in order: first the choice of files, recorded as `erase`, then a
        // confirmation that lists the chosen names one to a line.
        QCOMPARE(run.Host.Questions, QStringList({"erase", "Do you really want to erase the files you selected?\nLINK01A.DAT\nPATCH2.DAT"}));
        QCOMPARE(unit.Stored(), yes ? QStringList{"LINK01B.DAT"} : QStringList({"LINK01A.DAT", "LINK01B.DAT", "PATCH2.DAT"}));
        // One command per file goes out after a yes, and none at all after a no.
        QCOMPARE(Received(unit, "erase"), yes ? QList<QByteArray>({"erase LINK01A.DAT", "erase PATCH2.DAT"}) : QList<QByteArray>());
        // The list is emptied whatever the answer, so the names chosen here cannot pass to a later
        // command.
        QVERIFY(run.State.FileList.isEmpty());
    }

    void formatAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void formatAsksFirst()
    {
        QFETCH(bool, yes);
        SimulatedUnit unit;
        Run run(unit);
        run.Host.ConfirmAnswer = yes;
        QCOMPARE(FormatUnit(run.State, run.Host), yes);
        QCOMPARE(run.Host.Questions, QStringList{"Format will erase all the files in Handheld.\nDo you really want to do it?"});
        // The unit starts with its samples, so an empty store can only come from the format.
        QCOMPARE(unit.Stored().isEmpty(), yes);
        QCOMPARE(unit.Unit.Log().isEmpty(), !yes); // No: the port is never opened
    }
};

// No widgets are used here, the host being a recorder, so a core application without a display is
// enough.
QTEST_GUILESS_MAIN(TestHandheldOps)
#include "tst_handheldops.moc"
