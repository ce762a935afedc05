// A disk that fills up under a download or a Save: the user is told why, no
// short file passes for a good one, and files written earlier stay intact.
// The full disk is a file size limit on this process (RLIMIT_FSIZE), which
// also holds for root, unlike a read-only folder; where a private mount
// namespace can be had, a really full one (a tiny tmpfs) too. And a link
// log that cannot be kept: a FIFO, a device, a link, a missing folder.
#include "DiskSpace.h"
#include "RecordingDocumentHost.h"
#include "RecordingHost.h"
#include "SimulatedUnit.h"
#include "ToolRun.h"

#include "doc/CQelwinDoc.h"
#include "doc/ReportFile.h"
#include "link/LinkOperations.h"

#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>


namespace {

QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}


} // namespace

class TestDiskFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void downloadOntoAFullDisk_data()
    {
        QTest::addColumn<qint64>("space");
        QTest::addColumn<bool>("includeModel");
        // Less than about 100 bytes and the port's lock file cannot be made.
        QTest::newRow("room for a little of the data") << qint64(100) << false;
        QTest::newRow("room for most of the data") << qint64(250) << false;
        QTest::newRow("room for the data, not the model lines") << qint64(372) << true;
    }
    void downloadOntoAFullDisk()
    {
        QFETCH(qint64, space);
        QFETCH(bool, includeModel);
        SimulatedUnit unit(4800, {"RISER24.DAT"});
        QTemporaryDir folder;
        const QByteArray earlier = "an earlier download\r\n";
        Write(folder.filePath("PATCH2.DAT"), earlier);
        HandheldState state;
        state.PortName = unit.Device();
        state.SaveFolder = folder.path() + QLatin1Char('/');
        state.IncludeModel = includeModel;
        state.FileList = {"RISER24.DAT"};
        RecordingHost host;
        QStringList written;
        {
            DiskSpace full(space);
            const bool done = DownloadFiles(state, host, &written);
            QVERIFY2(done, qPrintable(host.Statuses.join(" | ")));
        }
        QVERIFY(!host.Messages.isEmpty());
        // The message names the file and the system's reason.
        const QString told = host.Messages.first().Text;
        QVERIFY2(told.startsWith(QStringLiteral("Failed to Write Data File.\n") + folder.filePath("RISER24.DAT")), qPrintable(told));
        QVERIFY2(told.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(told));
        // A file that did not fit is not reported as saved.
        QVERIFY(written.isEmpty());
        QCOMPARE(Content(folder.filePath("PATCH2.DAT")), earlier);
    }

    // A disk really out of space (ENOSPC): a 4 KiB tmpfs, filled up, in a
    // mount namespace of the tool's own. The reason reaches the console and
    // the link log, whose outcome agrees with the exit status.
    void downloadOntoAReallyFullDisk()
    {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            QSKIP("no unshare here");
        SimulatedUnit unit(4800, {"RISER24.DAT"});
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        const QString logPath = dir.filePath("link.log");
        const QString script = QStringLiteral(
            "mount -t tmpfs -o size=4k tmpfs \"$1\" || exit 99; "
            "dd if=/dev/zero of=\"$1/filler\" bs=1k count=64 2>/dev/null; shift; exec \"$@\"");
        const ToolRun run = ToolRun::Of(unshare, {"-Urm", "sh", "-c", script, "sh", disk, QStringLiteral(LINK_TOOL), "--port",
                                                  unit.Device(), "--log", logPath, "download", "--to", disk, "RISER24.DAT"});
        if (run.Exit == 99 || run.Err.startsWith("unshare:"))
            QSKIP(qPrintable("no private mount namespace here: " + QString::fromLocal8Bit(run.Err)));
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains("error: Failed to Write Data File.\n" + QFile::encodeName(disk) + "/RISER24.DAT:\nNo space left on device"),
                 run.Err.constData());
        const QByteArray log = Content(logPath);
        QVERIFY2(log.contains("cannot write " + QFile::encodeName(disk) + "/RISER24.DAT: No space left on device"), log.constData());
        QVERIFY2(log.contains("outcome: done, 1 not: RISER24.DAT: not written: No space left on device\n"), log.constData());
        QVERIFY(!log.contains("outcome: done\n"));
    }

    // A link log that cannot be kept is told once, and the operation goes
    // on to the same result; none of them may block or stop the tool.
    void linkLogThatCannotBeKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        const QString notRegular = QStringLiteral("It is not a regular file.");
        const QString link = QStringLiteral("It is a symbolic link, which is not followed here.");
        QTest::newRow("FIFO") << "fifo" << notRegular;
        QTest::newRow("/dev/zero") << "zero" << notRegular;
        QTest::newRow("link to a file") << "link to file" << link;
        QTest::newRow("link to /dev/zero") << "link to zero" << link;
        QTest::newRow("missing folders") << "missing" << QStringLiteral("/a/b/c does not exist.");
    }
    void linkLogThatCannotBeKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        SimulatedUnit unit(4800, {"PATCH2.DAT", "LINK01A.DAT"});
        QTemporaryDir dir;
        QString logPath = dir.filePath("link.log");
        const QString other = dir.filePath("someone.txt");
        const QByteArray theirs = "someone else's file\n";
        Write(other, theirs);
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(logPath).constData(), 0600), 0);
        else if (kind == "zero")
            logPath = QStringLiteral("/dev/zero");
        else if (kind == "link to file")
            QVERIFY(QFile::link(other, logPath));
        else if (kind == "link to zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), logPath));
        else
            logPath = dir.filePath("a/b/c/link.log");

        const ToolRun run = ToolRun::Of(QStringLiteral(LINK_TOOL), {"--port", unit.Device(), "--log", logPath, "list"});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.Out, QByteArray("LINK01A.DAT\nPATCH2.DAT\n"));
        QCOMPARE(run.Err.count("Cannot write the link log"), 1);
        QVERIFY2(run.Err.contains(("warning: Cannot write the link log " + logPath + ":\n").toLocal8Bit()), run.Err.constData());
        QVERIFY2(run.Err.contains(reason.toLocal8Bit()), run.Err.constData());
        // Nothing went through the link, and no folder was made.
        QCOMPARE(Content(other), theirs);
        QVERIFY(!QFileInfo::exists(dir.filePath("a")));
        if (kind.startsWith("link"))
            QVERIFY(QFileInfo(logPath).isSymLink());
    }

    void saveOntoAFullDisk()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("REPORT.LLR");
        const QByteArray old = WriteReportFile({{"\tLoss A => B"}, {"1\t0.35"}}, {{"Title", "Old"}});
        Write(path, old);
        RecordingDocumentHost host;
        CQelwinDoc doc(host);
        doc.ReportLines = {{"\tLoss A => B"}, {"1\t0.41"}, {"2\t0.38"}};
        doc.HeaderItems = {{"Title", QByteArray(500, 'x')}};
        QString error;
        {
            DiskSpace full(100);
            QVERIFY(!doc.Save(path, error));
        }
        QVERIFY(error.startsWith(QStringLiteral("Cannot save the report")));
        QCOMPARE(Content(path), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"REPORT.LLR"});
    }
};

QTEST_GUILESS_MAIN(TestDiskFaults)
#include "tst_diskfaults.moc"
