// The report library without its window: the rows a folder gives (from the
// reports' own summaries), the scan off the user-interface thread and its
// Cancel, the watcher, the job summary as CSV and PDF, and the same from
// tarnwell-report --library.
#include "DocumentCheck.h"
#include "LibraryFiles.h"
#ifdef Q_OS_UNIX
#include "OtherUserTool.h"
#endif
#include "RecordingSurface.h"
#include "ScratchFolder.h"
#include "ToolRun.h"
#include "doc/CQelwinDoc.h"
#include "doc/NativeFileName.h"
#include "doc/QuietDocumentHost.h"
#include "doc/ReportFile.h"
#include "doc/SafeWrite.h"
#include "doc/Text8.h"
#include "library/FileStamp.h"
#include "library/JobSummary.h"
#include "library/JobSummaryPdf.h"
#include "library/LibraryModel.h"
#include "library/LibraryScan.h"
#include "library/LibraryWatcher.h"
#include "library/ReportPdfBatch.h"
#include "library/ReportFolder.h"
#include "view/CsvExport.h"
#include "view/DrawReport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

using LibraryFiles::ReportShape;

namespace {

// The folder most tests list: passing, failing and budget-less reports, a
// subfolder, names in every case, and two files that cannot be read.
void WriteJob(const QDir &dir)
{
    LibraryFiles::Write(dir, QStringLiteral("PASS.LLR"), {"Pass", "Acme", 12, 0, true});
    LibraryFiles::Write(dir, QStringLiteral("FAIL.llr"), {"Fail", "Bolt", 12, 3, true, "Friday, January 06, 2023"});
    LibraryFiles::Write(dir, QStringLiteral("NOBUDGET.LLR"), {"None", "Acme", 8, 2, false});
    dir.mkpath(QStringLiteral("sub"));
    LibraryFiles::Write(QDir(dir.filePath(QStringLiteral("sub"))), QStringLiteral("DEEP.Llr"), {"Deep", "Core", 4, 0, true});
    TestFiles::Write(dir, QStringLiteral("EMPTY.LLR"), {});
    QFile::link(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("GONE.LLR")));
    TestFiles::Write(dir, QStringLiteral("notes.txt"), "not a report");
    dir.mkpath(QStringLiteral("folder.LLR"));
}

// A report whose name is not valid UTF-8 ("café" in Latin-1), as the
// library lists it, and what makes it.
const QString ForeignName = QStringLiteral("caf") + QChar(0xDC00 + 0xE9) + QStringLiteral(".LLR");

// A report under a name Qt may not be able to give the system.
QString WriteNamed(const QDir &dir, const QString &name, const ReportShape &shape)
{
    const QString ascii = LibraryFiles::Write(dir, QStringLiteral("named.tmp"), shape);
    const QString path = dir.filePath(name);
    std::filesystem::rename(NativeFileName(ascii), NativeFileName(path)); // keeps the file's time
    return path;
}

#ifdef Q_OS_UNIX
QString WriteForeignName(const QDir &dir)
{
    return WriteNamed(dir, ForeignName, {"Foreign"});
}

// A subfolder with a report, of mode 000. Returns false where that does not
// stop this user listing it (root reads it all the same); TidyUp gives the
// mode back.
bool WriteLockedFolder(const QDir &dir)
{
    dir.mkpath(QStringLiteral("locked"));
    const QString locked = dir.filePath(QStringLiteral("locked"));
    LibraryFiles::Write(QDir(locked), QStringLiteral("IN.LLR"), {"Locked"});
    QFile::setPermissions(locked, {});
    std::error_code error;
    std::filesystem::directory_iterator(NativeFileName(locked), error);
    return bool(error);
}

// Gives the locked folder its mode back, so that its ScratchFolder can go.
void TidyUp(const QDir &dir)
{
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

#endif

// Scans `folder` to its end and returns the model's rows by file name.
QMap<QString, LibraryRow> ScanAll(LibraryScan &scan, LibraryModel &model, const QString &folder)
{
    QSignalSpy finished(&scan, &LibraryScan::finished);
    QObject::connect(&scan, &LibraryScan::rowsRead, &model, &LibraryModel::Put, Qt::UniqueConnection);
    scan.Start(folder);
    if (!finished.wait(60000))
        return {};
    QMap<QString, LibraryRow> rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows.insert(model.Row(r).File, model.Row(r));
    return rows;
}

// The library's reader, rows and watcher over one folder, as its window
// holds them.
struct WatchedFolder
{
    explicit WatchedFolder(const QString &folder) : Root(folder) {}
    // Lists the folder, then watches it and the reports listed: the rows read.
    QMap<QString, LibraryRow> Start()
    {
        Watcher.Watch(Root.path());
        const QMap<QString, LibraryRow> rows = ScanAll(Scan, Model, Root.path());
        Watcher.WatchListedFiles();
        return rows;
    }
    // The result shown for `file`; empty while it is not listed.
    QString Result(const QString &file) const
    {
        const int at = Model.RowOf(Root.filePath(file));
        return at < 0 ? QString() : Model.Row(at).Text(LibraryColumn::Result);
    }

    const QDir Root;
    LibraryScan Scan;
    LibraryModel Model;
    LibraryWatcher Watcher{Model, Scan};
};

QString PdfText(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    tool.waitForFinished(20000);
    // pdftotext writes the font's ligatures ("fi", "ff", ...) as one
    // character each, also in a random temporary folder name.
    return QString::fromUtf8(tool.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QStringList Footers(const QString &pdf)
{
    QStringList footers;
    const QRegularExpression footer(QStringLiteral("Folder:(\\S+)\\s+(\\d+/\\d+)"));
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (const QString &page : pages) {
        const QRegularExpressionMatch match = footer.match(page);
        footers << (match.hasMatch() ? match.captured(1) + QLatin1Char(' ') + match.captured(2) : QStringLiteral("?"));
    }
    return footers;
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsOfAFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("fibres");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QString>("margin");
        QTest::newRow("passing") << "PASS.LLR" << "PASS" << "12" << "2 dB" << "1.40 dB (fiber 1)";
        QTest::newRow("failing, lower-case extension") << "FAIL.llr" << "FAIL 3/12" << "12" << "2 dB" << "-0.50 dB (fiber 1)";
        QTest::newRow("no budget applied") << "NOBUDGET.LLR" << "no budget" << "8" << "" << "";
        QTest::newRow("in a subfolder") << "sub/DEEP.Llr" << "PASS" << "4" << "2 dB" << "1.40 dB (fiber 1)";
        QTest::newRow("empty file") << "EMPTY.LLR" << "unreadable" << "" << "" << "";
        QTest::newRow("dangling link") << "GONE.LLR" << "unreadable" << "" << "" << "";
        QTest::newRow("name not valid UTF-8") << ForeignName << "PASS" << "12" << "2 dB" << "1.40 dB (fiber 1)";
        QTest::newRow("subfolder that cannot be read") << "locked" << "unreadable" << "" << "" << "";
    }
    void rowsOfAFolder()
    {
        QFETCH(QString, file);
        QFETCH(QString, result);
        QFETCH(QString, fibres);
        QFETCH(QString, budget);
        QFETCH(QString, margin);
        ScratchFolder dir;
        WriteJob(QDir(dir.path()));
        QStringList expected{"EMPTY.LLR", "FAIL.llr", "GONE.LLR", "NOBUDGET.LLR", "PASS.LLR", "sub/DEEP.Llr"};
#ifdef Q_OS_UNIX
        WriteForeignName(QDir(dir.path()));
        const bool locks = WriteLockedFolder(QDir(dir.path()));
        const auto tidy = qScopeGuard([&] { TidyUp(QDir(dir.path())); });
        if (file == QStringLiteral("locked") && !locks)
            QSKIP("This user reads a folder of mode 000 (root): tarnwell-report's test runs as another user.");
        expected << ForeignName << (locks ? "locked" : "locked/IN.LLR");
#else
        if (file == ForeignName || file == QStringLiteral("locked") || file == QStringLiteral("GONE.LLR"))
            QSKIP("Names that are not UTF-8, folders of mode 000 and symbolic links are POSIX only.");
#endif
        LibraryScan scan;
        LibraryModel model;
        const QMap<QString, LibraryRow> rows = ScanAll(scan, model, dir.path());
        // Every report file and nothing else: not the text file, not the
        // folder; the folder it could not look into instead of its reports.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(rows.keys(), expected);
        QVERIFY(rows.contains(file));
        const LibraryRow &row = rows[file];
        QCOMPARE(row.Text(LibraryColumn::Result), result);
        QCOMPARE(row.Text(LibraryColumn::Fibres), fibres);
        QCOMPARE(row.Text(LibraryColumn::Budget), budget);
        QCOMPARE(row.Text(LibraryColumn::WorstMargin), margin);
        QCOMPARE(row.Path, QDir(dir.path()).filePath(file));
        if (result == QStringLiteral("unreadable")) {
            // The row stays and says why, where the title would be.
            QVERIFY(!row.Error.isEmpty());
            QCOMPARE(row.Text(LibraryColumn::Title), row.Error);
            if (file == QStringLiteral("GONE.LLR"))
                QVERIFY2(row.Error.contains(file), qPrintable(row.Error));
            if (file == QStringLiteral("locked"))
                QCOMPARE(row.Error, QStringLiteral("Cannot read the folder %1: Permission denied").arg(row.Path));
        } else {
            QCOMPARE(row.Text(LibraryColumn::Link), QStringLiteral("Hall A to Hall B"));
            QCOMPARE(row.Text(LibraryColumn::Wavelengths), QStringLiteral("1310nm/1550nm"));
            QCOMPARE(row.Text(LibraryColumn::Modified), QStringLiteral("2024-03-05 09:30"));
        }
    }

    // No light fails a fibre whatever the margins of the others, and says so.
    void lowFibresInTheVerdict()
    {
        QTemporaryDir dir;
        LibraryFiles::ReportShape shape;
        shape.Fibres = 24;
        shape.Low = 1;
        const LibraryRow row = ReadLibraryRow(LibraryFiles::Write(QDir(dir.path()), QStringLiteral("LOW.LLR"), shape),
                                              dir.path());
        QCOMPARE(row.Text(LibraryColumn::Result), QStringLiteral("FAIL 1/24 (1 LOW)"));
        QCOMPARE(row.Text(LibraryColumn::WorstMargin), QStringLiteral("LOW (fiber 24)"));
        LibraryRow passing = row;
        passing.FibresLow = 0;
        passing.WorstMarginDb = -3.0;
        QVERIFY(row.SortKey(LibraryColumn::WorstMargin).toDouble() < passing.SortKey(LibraryColumn::WorstMargin).toDouble());
        const auto totals = JobTotals::Of({row, row}).Lines();
        QVERIFY(totals.contains(qMakePair(QStringLiteral("Failed fibers"), QStringLiteral("2 (2 LOW)"))));
    }

    void bytesThatAreNoReport()
    {
        QTemporaryDir dir;
        const QDir at(dir.path());
        const QString binary = QStringLiteral("The file holds no report: it has a binary byte (0x0b) at offset 20.");
        for (const auto &[name, bytes, why] :
             {std::tuple{QStringLiteral("BROKEN.LLR"), TestFiles::ReadAll(TestFiles::Fixture("BROKEN.LLR")), binary},
              std::tuple{QStringLiteral("TEXT.LLR"), QByteArray("just some text\r\n"), QStringLiteral("The file holds no report.")}}) {
            const LibraryRow row = ReadLibraryRow(TestFiles::Write(at, name, bytes), dir.path());
            QCOMPARE(row.Text(LibraryColumn::Result), QStringLiteral("unreadable"));
            QCOMPARE(row.Text(LibraryColumn::Title), why);
        }
    }

    void cancelDuringAScan()
    {
        QTemporaryDir dir;
        const QByteArray report = LibraryFiles::Report({});
        for (int i = 0; i < 3000; ++i)
            TestFiles::Write(QDir(dir.path()), QStringLiteral("R%1.LLR").arg(i), report);
        LibraryScan scan;
        LibraryModel model;
        QSignalSpy finished(&scan, &LibraryScan::finished);
        connect(&scan, &LibraryScan::rowsRead, &model, &LibraryModel::Put);
        // Cancel as the first rows arrive: the scan ends at once as cancelled
        // and nothing it had read on arrives later.
        connect(&scan, &LibraryScan::rowsRead, &scan, [&scan] {
            if (scan.IsRunning())
                scan.Cancel();
        });
        scan.Start(dir.path());
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!scan.IsRunning());
        const int rows = model.rowCount();
        QVERIFY(rows > 0);
        QVERIFY2(rows < 3000, qPrintable(QString::number(rows)));
        QTest::qWait(300);
        QCOMPARE(model.rowCount(), rows);

        // Started again, it reads the whole folder.
        disconnect(&scan, &LibraryScan::rowsRead, &scan, nullptr);
        QCOMPARE(ScanAll(scan, model, dir.path()).size(), 3000);
        QCOMPARE(finished.last().first().toBool(), false);
    }

    void watcherFollowsTheFolder()
    {
        QTemporaryDir dir;
        WatchedFolder job(dir.path());
        WriteJob(job.Root);
        QCOMPARE(job.Start().size(), 6);
        const QDir &root = job.Root;
        const LibraryModel &model = job.Model;
        const LibraryWatcher &watcher = job.Watcher;
        auto result = [&job](const QString &file) { return job.Result(file); };

        // A report saved as the program saves (a new file renamed into
        // place), in the folder and in a new subfolder.
        QString error;
        QVERIFY(WriteFileSafely(root.filePath(QStringLiteral("NEW.LLR")), LibraryFiles::Report({"New", "Acme", 6, 1}), error));
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("NEW.LLR")), QStringLiteral("FAIL 1/6"), 10000);
        QVERIFY(root.mkpath(QStringLiteral("later")));
        // The new folder is watched from its own change on.
        QTRY_VERIFY_WITH_TIMEOUT(watcher.Folders().contains(root.filePath(QStringLiteral("later"))), 10000);
        QVERIFY(WriteFileSafely(root.filePath(QStringLiteral("later/L.LLR")), LibraryFiles::Report({"Later"}), error));
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("later/L.LLR")), QStringLiteral("PASS"), 10000);

        // A report saved again with other values: its row changes, no row is added.
        const int rows = model.rowCount();
        QVERIFY(WriteFileSafely(root.filePath(QStringLiteral("PASS.LLR")), LibraryFiles::Report({"Pass", "Acme", 12, 5}), error));
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("PASS.LLR")), QStringLiteral("FAIL 5/12"), 10000);
        // Rewritten in place by another program.
        {
            QFile file(root.filePath(QStringLiteral("NOBUDGET.LLR")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(LibraryFiles::Report({"None", "Acme", 8, 0, true}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("NOBUDGET.LLR")), QStringLiteral("PASS"), 10000);
        QCOMPARE(model.rowCount(), rows);

        // Removed files and folders take their rows along.
        QVERIFY(QFile::remove(root.filePath(QStringLiteral("FAIL.llr"))));
        QVERIFY(QDir(root.filePath(QStringLiteral("sub"))).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), rows - 2, 10000);
        QCOMPARE(model.RowOf(root.filePath(QStringLiteral("FAIL.llr"))), -1);
        QCOMPARE(model.RowOf(root.filePath(QStringLiteral("sub/DEEP.Llr"))), -1);

        // The folder itself deleted and made again: its reports come back.
#ifndef Q_OS_UNIX
        QSKIP("Windows cannot remove a folder while it is watched.");
#endif
        QTemporaryDir copy;
        QVERIFY(QFile::copy(root.filePath(QStringLiteral("PASS.LLR")), QDir(copy.path()).filePath(QStringLiteral("PASS.LLR"))));
        QVERIFY(QDir(dir.path()).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 0, 10000);
        QVERIFY(root.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::copy(QDir(copy.path()).filePath(QStringLiteral("PASS.LLR")), root.filePath(QStringLiteral("BACK.LLR"))));
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("BACK.LLR")), QStringLiteral("FAIL 5/12"), 10000);
        QVERIFY(root.mkpath(QStringLiteral("again")));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.Folders().contains(root.filePath(QStringLiteral("again"))), 10000);
        QVERIFY(WriteFileSafely(root.filePath(QStringLiteral("again/A.LLR")), LibraryFiles::Report({"Again"}), error));
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("again/A.LLR")), QStringLiteral("PASS"), 10000);
    }

    // Reports that arrive while the folder is watched are followed as those
    // listed at the start: one rewritten in place with the same size and
    // time (a rewrite within the clock's tick, or by a tool that keeps the
    // time), one that grows after its first part was read.
    void watcherFollowsReportsAddedLater()
    {
        ScratchFolder dir;
        WatchedFolder job(dir.path());
        WriteJob(job.Root);
        QCOMPARE(job.Start().size(), 6);
        const QDir &root = job.Root;
        const LibraryModel &model = job.Model;
        auto result = [&job](const QString &file) { return job.Result(file); };

        const QString late = TestFiles::Write(root, QStringLiteral("LATE.LLR"), LibraryFiles::Report({"Late"}));
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("LATE.LLR")), QStringLiteral("PASS"), 10000);
        const FileStamp before = FileStamp::Of(late);
        {
            QFile file(late);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.write(LibraryFiles::Report({"Late", "Acme", 12, 3})) == before.Size);
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(before.Modified, QFileDevice::FileModificationTime));
        }
        const FileStamp after = FileStamp::Of(late);
        QCOMPARE(after.Size, before.Size);
        QCOMPARE(after.Modified, before.Modified);
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("LATE.LLR")), QStringLiteral("FAIL 3/12"), 10000);

        // Written in two goes: the rows first, then the header with the budget.
        const QByteArray whole = LibraryFiles::Report({"Grown", "Acme", 12, 2});
        const qsizetype header = whole.indexOf("[HEADER]");
        const QString grown = TestFiles::Write(root, QStringLiteral("GROWN.LLR"), whole.left(header));
        QTRY_VERIFY_WITH_TIMEOUT(!result(QStringLiteral("GROWN.LLR")).isEmpty(), 10000);
        QCOMPARE(model.Row(model.RowOf(grown)).Size, header);
        {
            QFile file(grown);
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write(whole.mid(header)), whole.size() - header);
        }
        QTRY_COMPARE_WITH_TIMEOUT(result(QStringLiteral("GROWN.LLR")), QStringLiteral("FAIL 2/12"), 10000);
        QCOMPARE(model.rowCount(), 8);
    }

    // A report that did not change is not read again when others change
    // beside it, whatever its name.
    void watcherLeavesUnchangedReportsAlone_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("plain name") << "STAY.LLR";
        QTest::newRow("name not valid UTF-8") << ForeignName;
    }
    void watcherLeavesUnchangedReportsAlone()
    {
        QFETCH(QString, file);
#ifndef Q_OS_UNIX
        if (file == ForeignName)
            QSKIP("Names that are not UTF-8 are POSIX only.");
#endif
        ScratchFolder dir;
        const QDir root(dir.path());
        WriteNamed(root, file, {"Stay"});
        LibraryScan scan;
        LibraryModel model;
        LibraryWatcher watcher(model, scan);
        watcher.Watch(dir.path());
        QCOMPARE(ScanAll(scan, model, dir.path()).keys(), QStringList{file});
        watcher.WatchListedFiles();
        QStringList read;
        connect(&scan, &LibraryScan::rowsRead, this, [&read](const QList<LibraryRow> &rows) {
            for (const LibraryRow &row : rows)
                read << row.File;
        });
        QString error;
        QVERIFY(WriteFileSafely(root.filePath(QStringLiteral("NEW.LLR")), LibraryFiles::Report({"New"}), error));
        QTRY_VERIFY_WITH_TIMEOUT(model.RowOf(root.filePath(QStringLiteral("NEW.LLR"))) >= 0, 10000);
        QTest::qWait(500); // a later round of the watcher's would read it too
        QVERIFY2(read.contains(QStringLiteral("NEW.LLR")) && !read.contains(file), qPrintable(read.join(QLatin1Char(' '))));
        QCOMPARE(model.rowCount(), 2);
    }

    // A tree of many folders is watched a slice at a time: the event loop
    // runs between the slices, and in the end every folder is watched.
    void watchesAreSetUpInSlices()
    {
        QTemporaryDir dir;
        const QDir root(dir.path());
        constexpr int Folders = 5 * LibraryWatcher::SliceFolders;
        for (int i = 0; i < Folders / 2; ++i)
            QVERIFY(root.mkpath(QStringLiteral("f%1/g").arg(i)));
        LibraryScan scan;
        LibraryModel model;
        LibraryWatcher watcher(model, scan);
        int turns = 0;
        QTimer ticks;
        ticks.setInterval(0);
        connect(&ticks, &QTimer::timeout, this, [&turns] { ++turns; });
        ticks.start();
        QSignalSpy ready(&watcher, &LibraryWatcher::watchesReady);
        watcher.Watch(dir.path());
        QVERIFY(watcher.SettingUp());
        QVERIFY2(watcher.Folders().size() <= LibraryWatcher::SliceFolders + 2, qPrintable(QString::number(watcher.Folders().size())));
        QVERIFY(ready.wait(30000));
        QVERIFY2(turns >= 4, qPrintable(QStringLiteral("%1 turns of the event loop while the watches were set up").arg(turns)));
        // The folder, the one that holds it, and every folder below.
        const QStringList watched = watcher.Folders();
        QCOMPARE(QSet<QString>(watched.begin(), watched.end()).size(), 2 + Folders);
        QVERIFY(watched.contains(root.filePath(QStringLiteral("f7/g"))));
        // Stopped halfway, nothing more is set up.
        watcher.Watch(dir.path());
        watcher.Stop();
        QVERIFY(!watcher.SettingUp());
        QVERIFY(!ready.wait(200));
    }

    // A report reached through links is one row: by its own name when that
    // is in the folder, else by the first link's.
    void linksCountAReportOnce()
    {
#ifndef Q_OS_UNIX
        QSKIP("Symbolic links are POSIX only: QFile::link makes a shortcut file on Windows.");
#endif
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QDir root(dir.path());
        LibraryFiles::Write(root, QStringLiteral("B.LLR"), {"Real"});
        LibraryFiles::Write(QDir(elsewhere.path()), QStringLiteral("OUT.LLR"), {"Outside"});
        QVERIFY(root.mkpath(QStringLiteral("sub")));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("B.LLR")), root.filePath(QStringLiteral("A.LLR"))));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("B.LLR")), root.filePath(QStringLiteral("sub/C.LLR"))));
        QVERIFY(QFile::link(QDir(elsewhere.path()).filePath(QStringLiteral("OUT.LLR")), root.filePath(QStringLiteral("X.LLR"))));
        QVERIFY(QFile::link(QDir(elsewhere.path()).filePath(QStringLiteral("OUT.LLR")), root.filePath(QStringLiteral("Y.LLR"))));
        QCOMPARE(ListReportFiles(dir.path()),
                 (QStringList{root.filePath(QStringLiteral("B.LLR")), root.filePath(QStringLiteral("X.LLR"))}));
    }

    // A name as the window, the CSV and the PDF show it, the same in all
    // three: bytes that are not UTF-8 as \xHH, so that "café" in Latin-1
    // is not taken for "café" in UTF-8 beside it; control characters too,
    // and the backslash doubled to keep that apart from a name holding "\x".
    void namesAsShown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("posixOnly");
        QTest::newRow("plain") << "PASS.LLR" << "PASS.LLR" << false;
        QTest::newRow("valid UTF-8") << QString::fromUtf8("caf\u00e9.LLR") << QString::fromUtf8("caf\u00e9.LLR") << false;
        QTest::newRow("not valid UTF-8") << ForeignName << "caf\\xe9.LLR" << true;
        QTest::newRow("backslash") << "a\\xe9.LLR" << "a\\\\xe9.LLR" << true;
        QTest::newRow("control character") << "tab\t.LLR" << "tab\\x09.LLR" << true;
    }
    void namesAsShown()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        QFETCH(bool, posixOnly);
#ifndef Q_OS_UNIX
        if (posixOnly)
            QSKIP("Names that are not UTF-8, backslashes and control characters in names are POSIX only.");
#else
        Q_UNUSED(posixOnly);
#endif
        ScratchFolder dir;
        const LibraryRow row = ReadLibraryRow(WriteNamed(QDir(dir.path()), file, {"Named"}), dir.path());
        QCOMPARE(row.File, file);
        QCOMPARE(row.Result(), QStringLiteral("PASS"));
        QCOMPARE(row.Text(LibraryColumn::File), shown);

        LibraryModel model;
        model.Put({row});
        QCOMPARE(model.data(model.index(0, model.ColumnOf(LibraryColumn::File))).toString(), shown);
        QVERIFY(model.data(model.index(0, model.ColumnOf(LibraryColumn::File)), Qt::ToolTipRole).toString().contains(shown));

        const QByteArray csv = JobSummary::Csv({row}).split('\n').value(1);
        QCOMPARE(csv.left(csv.indexOf(',')), shown.toUtf8());

        RecordingSurface surface(QSize(1046, 730));
        JobSummaryPdf::Draw({row}, dir.path(), surface);
        QVERIFY2(!surface.Find(To8Bit(shown)).isEmpty(), To8Bit(shown).constData());
    }

    // One report as the report itself, the library window, the job summary's
    // PDF and both CSVs write it: "fiber" everywhere, the budget in the
    // form of the report's heading, the date created as the report writes
    // it on screen and paper and in ISO form in every CSV.
    void oneFormEverywhere_data()
    {
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QByteArray>("budgetShown");  // as the report's heading shows it
        QTest::addColumn<QByteArray>("marginShown");  // the worst margin, with its fiber
        QTest::addColumn<double>("margin");           // the same as a CSV's number
        QTest::addColumn<QString>("isoDate");
        QTest::newRow("one budget, a trailing zero") << "1.0" << "Friday, December 18, 2026" << QByteArray("1 dB")
                                                     << QByteArray("0.37 dB (fiber 1)") << 0.37 << "2026-12-18";
        QTest::newRow("two budgets, over at one") << "0.45/0.40" << "Tuesday, March 04, 2025" << QByteArray("0.45/0.4 dB")
                                                  << QByteArray("-0.18 dB (fiber 1)") << -0.18 << "2025-03-04";
        QTest::newRow("decimal comma, a day of one digit") << "0,8" << "Monday, January 6, 2003" << QByteArray("0.8 dB")
                                                           << QByteArray("0.17 dB (fiber 1)") << 0.17 << "2003-01-06";
    }
    void oneFormEverywhere()
    {
        QFETCH(QString, budget);
        QFETCH(QString, created);
        QFETCH(QByteArray, budgetShown);
        QFETCH(QByteArray, marginShown);
        QFETCH(double, margin);
        QFETCH(QString, isoDate);
        QTemporaryDir dir;
        const QString report = QDir(dir.path()).filePath(QStringLiteral("LINK.LLR"));
        const ToolRun built = ToolRun::Of(QStringLiteral(REPORT_TOOL),
                                          {"--bidir", "--keep", "--file1", TestFiles::Fixture("BIDIR_A.DAT"), "--file2",
                                           TestFiles::Fixture("BIDIR_B.DAT"), "--budget", budget, "--budget-flag", "1",
                                           "--date", created, "--title", "Link", "-o", report});
        QVERIFY2(built.Exit == 0, built.Err.constData());
        // Modified on another day than it was created, so that the dates do not meet.
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30)), QFileDevice::FileModificationTime));
        file.close();

        // The report as drawn: the heading's budget, the summary's margin, the date.
        QuietDocumentHost host;
        CQelwinDoc doc(host);
        ReadReportFile(TestFiles::ReadAll(report), doc.ReportLines, doc.HeaderItems);
        RecordingSurface drawn(QSize(1046, 730));
        DrawReport(doc, drawn, {true, "LINK.LLR"});
        QVERIFY2(drawn.RowCells("Wavelength").contains(budgetShown), drawn.RowCells("Wavelength").join('|').constData());
        QVERIFY(!drawn.Find(marginShown).isEmpty());
        QVERIFY(!drawn.Find(To8Bit(created)).isEmpty());

        // The library window and the job summary's PDF: the same texts.
        const LibraryRow row = ReadLibraryRow(report, dir.path());
        QCOMPARE(row.Text(LibraryColumn::Budget), From8Bit(budgetShown));
        QCOMPARE(row.Text(LibraryColumn::WorstMargin), From8Bit(marginShown));
        QCOMPARE(row.Text(LibraryColumn::Created), created);
        RecordingSurface summary(QSize(1046, 730));
        JobSummaryPdf::Draw({row}, dir.path(), summary);
        QByteArrayList lines; // a cell's lines follow each other
        for (const RecordingSurface::Text &text : summary.Texts)
            lines << text.Value;
        const QByteArray cells = lines.join(' ');
        for (const QByteArray &text : {budgetShown, marginShown, To8Bit(created)})
            QVERIFY2(cells.contains(text), (text + " in " + lines.join('|')).constData());
        QVERIFY(!cells.contains(To8Bit(isoDate)));

        // Both CSVs: the date in ISO form, the margin a number.
        const QString jobCsv = QDir(dir.path()).filePath(QStringLiteral("job.csv"));
        const QString reportCsv = QDir(dir.path()).filePath(QStringLiteral("link.csv"));
        QString error;
        QVERIFY2(JobSummary::WriteCsv({row}, jobCsv, error), qPrintable(error));
        QVERIFY2(CsvExport::Write(doc, reportCsv, error), qPrintable(error));
#ifndef Q_OS_UNIX
        QSKIP("The checks below run python3: a Linux tool that a Windows program cannot start.");
#endif
        const QList<QVariantList> job = DocumentCheck::CsvValues(jobCsv, error);
        QVERIFY2(job.size() == 2, qPrintable(error));
        QCOMPARE(job[1][job[0].indexOf(QStringLiteral("Date Created"))], QVariant(isoDate));
        QCOMPARE(job[1][job[0].indexOf(QStringLiteral("Budget"))], QVariant(From8Bit(budgetShown)));
        QCOMPARE(job[1][job[0].indexOf(QStringLiteral("Worst Margin (dB)"))], QVariant(margin));
        const QList<QVariantList> linkRows = DocumentCheck::CsvValues(reportCsv, error);
        QVERIFY2(linkRows.contains(QVariantList{QStringLiteral("Report created"), isoDate}), qPrintable(error));
        const QList<QVariantList> table = DocumentCheck::CsvTablePart(linkRows);
        QVERIFY(std::any_of(table.begin(), table.end(), [&](const QVariantList &r) { return r.contains(From8Bit(budgetShown)); }));
        QVERIFY(std::any_of(table.begin(), table.end(), [&](const QVariantList &r) { return r.contains(QVariant(margin)); }));
    }

    // One table, as a spreadsheet reads it: the headings and a row per
    // report in the order given, no totals under it; names as typed in the
    // 8-bit report files, formula-like titles inert.
    void csvOfTheRows()
    {
        QTemporaryDir dir;
        WriteJob(QDir(dir.path()));
        LibraryFiles::Write(QDir(dir.path()), QStringLiteral("FORMULA.LLR"),
                            {"=HYPERLINK(\"http://x\")", "M\xfcller", 2, 0, true, "+1-2"});
        LibraryScan scan;
        LibraryModel model;
        QMap<QString, LibraryRow> byName = ScanAll(scan, model, dir.path());
        const QList<LibraryRow> rows{byName[QStringLiteral("FAIL.llr")], byName[QStringLiteral("PASS.LLR")],
                                     byName[QStringLiteral("NOBUDGET.LLR")], byName[QStringLiteral("EMPTY.LLR")],
                                     byName[QStringLiteral("FORMULA.LLR")]};
        const QByteArray csv = JobSummary::Csv(rows);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QByteArrayList lines = csv.mid(3).split('\n');
        QCOMPARE(lines.size(), 1 + 5 + 1); // the headings, the rows, the last line end
        QCOMPARE(lines[0], "File,Title,Date Created,Customer,Location A to B,Fibers,Wavelengths,Budget,Result,"
                           "Worst Margin (dB),Worst Fiber,Last Modified\r");
        QCOMPARE(lines[1], "FAIL.llr,Fail,2023-01-06,Bolt,Hall A to Hall B,12,1310nm/1550nm,2 dB,FAIL 3/12,-0.50,1,"
                           "2024-03-05 09:30\r");
        QCOMPARE(lines[2], "PASS.LLR,Pass,2024-03-04,Acme,Hall A to Hall B,12,1310nm/1550nm,2 dB,PASS,1.40,1,"
                           "2024-03-05 09:30\r");
        QCOMPARE(lines[3], "NOBUDGET.LLR,None,2024-03-04,Acme,Hall A to Hall B,8,1310nm/1550nm,,no budget,,,"
                           "2024-03-05 09:30\r");
        QVERIFY(lines[4].startsWith("EMPTY.LLR,The file holds no report.,,,,,,,unreadable,,,"));
        QCOMPARE(lines[6], "");

        const QString path = QDir(dir.path()).filePath(QStringLiteral("job.csv"));
        QString error;
        QVERIFY2(JobSummary::WriteCsv(rows, path, error), qPrintable(error));
#ifndef Q_OS_UNIX
        QSKIP("The checks below run python3, qpdf or poppler: Linux tools that a Windows program cannot start.");
#endif
        const QList<QStringList> read = DocumentCheck::CsvRows(path, error);
        QVERIFY2(read.size() == 6, qPrintable(error));
        QCOMPARE(read[0].first(), QStringLiteral("File"));
        for (const QStringList &row : read)
            QCOMPARE(row.size(), LibraryColumnCount + 1);
        const QStringList formula = read[5];
        QCOMPARE(formula[int(LibraryColumn::Title)], QStringLiteral("'=HYPERLINK(\"http://x\")"));
        QCOMPARE(formula[int(LibraryColumn::Created)], QStringLiteral("'+1-2"));
        QCOMPARE(formula[int(LibraryColumn::Customer)], QStringLiteral("M\u00fcller"));

        // The counts and the margins as numbers a script sums and sorts, a
        // failing margin too; its fibre beside it.
        const QList<QVariantList> values = DocumentCheck::CsvValues(path, error);
        QVERIFY2(values.size() == 6, qPrintable(error));
        const qsizetype margin = values[0].indexOf(QStringLiteral("Worst Margin (dB)"));
        const qsizetype fibre = values[0].indexOf(QStringLiteral("Worst Fiber"));
        const qsizetype fibres = values[0].indexOf(QStringLiteral("Fibers"));
        QVERIFY(margin > 0 && fibre == margin + 1 && fibres > 0);
        QCOMPARE(values[1][margin], QVariant(-0.5));
        QCOMPARE(values[1][fibre], QVariant(1.0));
        QCOMPARE(values[2][margin], QVariant(1.4));
        QCOMPARE(values[5][fibres], QVariant(2.0));
        QCOMPARE(values[3][margin], QVariant(QString())); // no budget: no margin
    }

    void pdfJobSummary()
    {
        // Enough links for a second page: totals first, one line per link in
        // the order given, the headings on each page, "n/N" footers.
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath(QStringLiteral("Job42")));
        root.cd(QStringLiteral("Job42"));
        for (int i = 1; i <= 60; ++i)
            LibraryFiles::Write(root, QStringLiteral("L%1.LLR").arg(i, 2, 10, QLatin1Char('0')), {"Link", "Acme", 12, i % 20 == 0 ? 2 : 0});
        LibraryScan scan;
        LibraryModel model;
        QMap<QString, LibraryRow> byName = ScanAll(scan, model, root.path());
        QList<LibraryRow> rows = byName.values();
        std::reverse(rows.begin(), rows.end()); // L60 first: the order given is kept
        const QString pdf = QDir(dir.path()).filePath(QStringLiteral("summary.pdf"));
        QString error;
        QVERIFY2(JobSummaryPdf::Write(rows, root.path(), pdf, error), qPrintable(error));
#ifndef Q_OS_UNIX
        QSKIP("The checks below run python3, qpdf or poppler: Linux tools that a Windows program cannot start.");
#endif

        const QStringList footers = Footers(pdf);
        QVERIFY2(footers.size() >= 2, qPrintable(footers.join(QLatin1Char(','))));
        for (int page = 1; page <= footers.size(); ++page)
            QCOMPARE(footers[page - 1], QStringLiteral("Job42 %1/%2").arg(page).arg(footers.size()));
        const QString first = PdfText(pdf, 1);
        QVERIFY(first.contains(QStringLiteral("Job Summary")));
        for (const QString &total : {QStringLiteral("Links\\s+60"), QStringLiteral("Fibers\\s+720"),
                                     QStringLiteral("Failed links\\s+3"), QStringLiteral("Failed fibers\\s+6")})
            QVERIFY2(first.contains(QRegularExpression(total)), qPrintable(total));
        QVERIFY(first.indexOf(QStringLiteral("L60.LLR")) < first.indexOf(QStringLiteral("L59.LLR")));
        QVERIFY(first.contains(QRegularExpression(QStringLiteral("L60.LLR.*FAIL 2/12"))));
        const QString last = PdfText(pdf, int(footers.size()));
        QVERIFY(last.contains(QStringLiteral("Worst Margin"))); // the headings again
        QVERIFY(last.contains(QStringLiteral("L01.LLR")));
        QVERIFY(!last.contains(QStringLiteral("Job Summary")));
        // Every link once.
        QCOMPARE(PdfText(pdf).count(QRegularExpression(QStringLiteral("L\\d\\d\\.LLR"))), 60);
    }

    // Long values on paper: each column as wide as it needs where the page
    // allows, the longest wrapped with every word kept, nothing past the
    // printable area, headings whole, dates as the reports write them; a
    // PDF/A-1b file that qpdf finds sound.
    void pdfJobSummaryFitsThePage()
    {
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath(QStringLiteral("Job42/BuildingB/CAMPUS6 east riser")));
        root.cd(QStringLiteral("Job42"));
        const QByteArray longTitle = "Campus backbone between Building A and the far end of Building B east wing, riser 3";
        for (int i = 1; i <= 40; ++i) {
            const bool deep = i % 2 == 0;
            LibraryFiles::Write(QDir(root.filePath(deep ? QStringLiteral("BuildingB/CAMPUS6 east riser") : QString())),
                                QStringLiteral("LINK%1.LLR").arg(i, 2, 10, QLatin1Char('0')),
                                {i == 1 ? longTitle : QByteArray("Link"), "Acme Fibre Installations and Sons Ltd", 24, i % 7 == 0 ? 1 : 0,
                                 true, "Friday, January 06, 2023"});
        }
        LibraryScan scan;
        LibraryModel model;
        const QList<LibraryRow> rows = ScanAll(scan, model, root.path()).values();
        QCOMPARE(rows.size(), 40);
        const QString pdf = QDir(dir.path()).filePath(QStringLiteral("summary.pdf"));
        QString error;
        QVERIFY2(JobSummaryPdf::Write(rows, root.path(), pdf, error), qPrintable(error));
#ifndef Q_OS_UNIX
        QSKIP("The checks below run python3, qpdf or poppler: Linux tools that a Windows program cannot start.");
#endif

        const DocumentCheck::Run check = DocumentCheck::RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        QVERIFY2(check.Exit == 0, (check.Out + check.Err).constData());
        QCOMPARE(DocumentCheck::PdfInfo(pdf).value(QStringLiteral("Title")), QStringLiteral("Job Summary - Job42"));
        const QByteArray xmp = DocumentCheck::XmpPacket(pdf);
        QVERIFY2(xmp.contains("pdfaid:part=\"1\"") && xmp.contains("pdfaid:conformance=\"B\""), xmp.constData());

        QList<DocumentCheck::Page> pages;
        const QList<DocumentCheck::Word> words = DocumentCheck::PdfWords(pdf, &pages);
        QVERIFY(pages.size() >= 2);
        const double margin = 10 / 25.4 * 72 - 0.5; // the printable area's border, in points
        QMap<QString, int> count;
        for (const DocumentCheck::Word &word : words) {
            const DocumentCheck::Page &page = pages[word.Page - 1];
            QVERIFY2(word.Box.left() >= margin && word.Box.right() <= page.Width - margin && word.Box.top() >= margin
                         && word.Box.bottom() <= page.Height - margin,
                     qPrintable(QStringLiteral("\"%1\" at %2,%3-%4,%5 on page %6").arg(word.Text).arg(word.Box.left())
                                    .arg(word.Box.top()).arg(word.Box.right()).arg(word.Box.bottom()).arg(word.Page)));
            ++count[word.Text];
        }
        // The headings whole on every page ("Fibers" once more in the totals).
        QCOMPARE(count.value(QStringLiteral("Fibers")), int(pages.size()) + 1);
        QCOMPARE(count.value(QStringLiteral("Wavelengths")), int(pages.size()));
        QCOMPARE(count.value(QStringLiteral("Margin")), int(pages.size()));
        QCOMPARE(count.value(QStringLiteral("January")), 40);
        QCOMPARE(count.value(QStringLiteral("2023-01-06")), 0);
        // The long title whole, on more than one line of its cell.
        const auto campus = std::find_if(words.begin(), words.end(), [](const DocumentCheck::Word &w) { return w.Text == "Campus"; });
        QVERIFY(campus != words.end());
        QSet<double> titleLines;
        for (const QByteArray &part : longTitle.split(' ')) {
            const auto found = std::find_if(words.begin(), words.end(), [&](const DocumentCheck::Word &w) {
                return w.Page == campus->Page && w.Text == QString::fromLatin1(part);
            });
            QVERIFY2(found != words.end(), part.constData());
            if (part.startsWith("Campus") || part.startsWith("riser"))
                titleLines.insert(found->Box.top());
        }
        QCOMPARE(titleLines.size(), 2);
        // Every file's name to its end, however its cell breaks the path.
        for (int i = 1; i <= 40; ++i) {
            const QString name = QStringLiteral("LINK%1.LLR").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY2(std::any_of(words.begin(), words.end(), [&](const DocumentCheck::Word &w) { return w.Text.endsWith(name); }),
                     qPrintable(name));
        }
    }

    // The same on any page, down to one far too narrow for the table: every
    // text within its cell and every cell, line and footer on the page;
    // a long value wraps into pieces that give it back whole.
    void jobSummaryStaysOnItsPage_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<bool>("whole"); // the page is wide enough for the headings' words
        QTest::newRow("landscape") << QSize(1046, 730) << true;
        QTest::newRow("portrait") << QSize(730, 1046) << true;
        QTest::newRow("too narrow") << QSize(300, 1046) << false;
    }
    void jobSummaryStaysOnItsPage()
    {
        QFETCH(QSize, page);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        const QDir root(dir.path());
        const QByteArray title = "Campus backbone between Building A and the far end of Building B east wing riser 3";
        LibraryFiles::Write(root, QStringLiteral("LONG.LLR"), {title, "Acme", 12, 1});
        for (int i = 1; i <= 30; ++i)
            LibraryFiles::Write(root, QStringLiteral("L%1.LLR").arg(i), {"Link", "Acme", 12, 0});
        LibraryScan scan;
        LibraryModel model;
        const QList<LibraryRow> rows = ScanAll(scan, model, root.path()).values();

        RecordingSurface surface(page);
        const int pages = JobSummaryPdf::Draw(rows, root.path(), surface);
        QVERIFY(pages >= 1);
        const QRect area(QPoint(0, 0), page);
        const int W = RecordingSurface::W;
        for (const RecordingSurface::Text &text : surface.Texts)
            QVERIFY2(area.contains(text.Rect) && int(text.Value.size()) * W <= text.Rect.width(), text.Value.constData());
        for (const RecordingSurface::TextAt &text : surface.TextsAt)
            QVERIFY2(text.At.x() >= 0 && text.At.x() + int(text.Value.size()) * W <= page.width(), text.Value.constData());
        for (const RecordingSurface::Line &line : surface.Lines)
            QVERIFY(area.contains(line.From) && area.contains(line.To));
        if (!whole)
            return;
        QVERIFY(!surface.Find("Fibers").isEmpty());
        // The title's lines, one under the other in its cell.
        const auto first = std::find_if(surface.Texts.begin(), surface.Texts.end(),
                                        [](const RecordingSurface::Text &t) { return t.Value.startsWith("Campus"); });
        QVERIFY(first != surface.Texts.end());
        QByteArrayList lines;
        for (int top = first->Rect.top();; top += RecordingSurface::L) {
            const auto line = std::find_if(surface.Texts.begin(), surface.Texts.end(), [&](const RecordingSurface::Text &t) {
                return t.Page == first->Page && t.Rect.left() == first->Rect.left() && t.Rect.top() == top;
            });
            if (line == surface.Texts.end())
                break;
            lines << line->Value;
        }
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join().replace(' ', QByteArray()), QByteArray(title).replace(' ', QByteArray()));
    }

    // A batch of PDFs asks before each report whether to go on, and stops
    // where it is told to, with the PDFs written so far kept.
    void pdfBatchStopsWhenAsked()
    {
        QTemporaryDir dir;
        const QDir root(dir.path());
        QStringList reports;
        for (const QString &name : {QStringLiteral("A.LLR"), QStringLiteral("B.LLR"), QStringLiteral("C.LLR")}) {
            LibraryFiles::Write(root, name, {"Link", "Acme", 12, 0});
            reports << root.filePath(name);
        }
        QTemporaryDir out;
        QList<qsizetype> asked;
        const ReportPdfBatch stopped = ReportPdfBatch::Export(reports, out.path(), false, [&](qsizetype done) {
            asked << done;
            return done < 2;
        });
        QCOMPARE(asked, (QList<qsizetype>{0, 1, 2}));
        QVERIFY(stopped.Cancelled);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"A.pdf", "B.pdf"}));
        QCOMPARE(stopped.Written.size(), 2);

        const ReportPdfBatch whole = ReportPdfBatch::Export(reports, out.path(), false, [](qsizetype) { return true; });
        QVERIFY(!whole.Cancelled);
        QCOMPARE(whole.Written.size(), 3);
#ifndef Q_OS_UNIX
        QSKIP("The checks below run python3, qpdf or poppler: Linux tools that a Windows program cannot start.");
#endif
        // Each as File > Export PDF... writes it: PDF/A-1b, the report's title.
        QCOMPARE(DocumentCheck::PdfInfo(whole.Written.first()).value(QStringLiteral("Title")), QStringLiteral("Link"));
        QVERIFY(DocumentCheck::XmpPacket(whole.Written.first()).contains("pdfaid:part=\"1\""));
    }

    void commandLine()
    {
        QTemporaryDir dir;
        const QDir root(dir.path());
        QVERIFY(root.mkpath(QStringLiteral("job")));
        WriteJob(QDir(root.filePath(QStringLiteral("job"))));
        const QString csv = root.filePath(QStringLiteral("job.csv"));
        const QString pdf = root.filePath(QStringLiteral("job.pdf"));
        const ToolRun run = ToolRun::Of(QStringLiteral(REPORT_TOOL),
                                        {QStringLiteral("--library"), root.filePath(QStringLiteral("job")), QStringLiteral("--csv"),
                                         csv, QStringLiteral("--pdf"), pdf, QStringLiteral("--summary")});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.OutLines(), "Links: 4\nFibers: 36\nFailed links: 1\nFailed fibers: 3\nPassed links: 2\n"
                          "Links without a verdict: 1\nUnreadable files: 2\n");
        // The rows in the order of their names, as the window first shows them.
        QStringList files;
        for (const QByteArray &line : TestFiles::ReadAll(csv).split('\n').mid(1, 6))
            files << QString::fromUtf8(line.left(line.indexOf(',')));
        QCOMPARE(files, (QStringList{"EMPTY.LLR", "FAIL.llr", "GONE.LLR", "NOBUDGET.LLR", "PASS.LLR", "sub/DEEP.Llr"}));
#ifdef Q_OS_UNIX
        QVERIFY(PdfText(pdf).contains(QRegularExpression(QStringLiteral("FAIL.llr.*FAIL 3/12"))));
#else
        // pdftotext is a Linux tool: here only that a PDF was written.
        QVERIFY(TestFiles::ReadAll(pdf).startsWith("%PDF-"));
#endif

        // "-": the same table on standard output, byte for byte, the totals
        // after it.
        const ToolRun piped = ToolRun::Of(QStringLiteral(REPORT_TOOL), {QStringLiteral("--library"), root.filePath(QStringLiteral("job")),
                                                                        QStringLiteral("--csv"), QStringLiteral("-"), QStringLiteral("--summary")});
        QCOMPARE(piped.Exit, 0);
        const QByteArray table = TestFiles::ReadAll(csv);
        QVERIFY(piped.Out.startsWith(table));
        QCOMPARE(piped.Out.mid(table.size()), run.Out);
        QVERIFY(!QFile::exists(QStringLiteral("-")));

        // A folder that is not there; options that make no sense with it.
        QCOMPARE(ToolRun::Of(QStringLiteral(REPORT_TOOL), {QStringLiteral("--library"), root.filePath(QStringLiteral("nope")),
                                                           QStringLiteral("--csv"), csv}).Exit, 1);
        const ToolRun mixed = ToolRun::Of(QStringLiteral(REPORT_TOOL), {QStringLiteral("--library"), dir.path(), QStringLiteral("--report"),
                                                                        csv, QStringLiteral("--csv"), csv});
        QCOMPARE(mixed.Exit, 2);
        QVERIFY(mixed.Err.contains("--report"));
        QCOMPARE(ToolRun::Of(QStringLiteral(REPORT_TOOL), {QStringLiteral("--library"), dir.path()}).Exit, 2);
    }

    // A folder the tool cannot read is a row of its own with the reason, and
    // a name that is not valid UTF-8 reads, in the job summary and with
    // --report. The tool runs as a user that mode 000 stops: as "nobody",
    // from a copy of its own, when the test runs as root.
    void commandLineLockedFolderAndForeignName()
    {
#ifndef Q_OS_UNIX
        QSKIP("POSIX modes, another user and names that are not UTF-8: none of them on Windows.");
#else
        ScratchFolder dir;
        const QDir root(dir.path());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther);
        LibraryFiles::Write(root, QStringLiteral("PASS.LLR"), {"Pass"});
        WriteForeignName(root);
        WriteLockedFolder(root);
        const auto tidy = qScopeGuard([&] { TidyUp(root); });
        const OtherUserTool other(QStringLiteral(REPORT_TOOL));
        if (const QString why = other.Unreachable(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const auto run = [&other](const QString &program, const QStringList &args) { return other.Run(program, args); };
        const ToolRun job = run(other.Program(), {QStringLiteral("--library"), dir.path(), QStringLiteral("--csv"),
                                                              QStringLiteral("-"), QStringLiteral("--summary")});
        QVERIFY2(job.Exit == 0, job.Err.constData());
        QVERIFY2(job.Out.endsWith("Links: 2\nFibers: 24\nFailed links: 0\nFailed fibers: 0\nPassed links: 2\n"
                                  "Links without a verdict: 0\nUnreadable files: 1\n"), job.Out.constData());
        const QByteArray locked = "\nlocked,Cannot read the folder " + root.filePath(QStringLiteral("locked")).toUtf8()
            + ": Permission denied,";
        QVERIFY2(job.Out.contains(locked), job.Out.constData());
        QVERIFY2(job.Out.contains("\ncaf") && job.Out.contains(",Foreign,"), job.Out.constData());

        // The name's own bytes on the command line: QProcess would pass it
        // as UTF-8, so a shell's printf makes it.
        const ToolRun report = run(QStringLiteral("/bin/sh"),
                                   {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --report \"$1/$(printf 'caf\\351.LLR')\" --summary"),
                                    other.Program(), dir.path()});
        QVERIFY2(report.Exit == 0, report.Err.constData());
        QVERIFY2(report.Out.endsWith("Result: PASS\n"), report.Out.constData());

        // A job folder of such a name, its name in the PDF as in the window.
        const QString jobFolder = root.filePath(QStringLiteral("job") + QChar(0xDC00 + 0xE9));
        std::filesystem::create_directory(NativeFileName(jobFolder));
        std::filesystem::rename(NativeFileName(root.filePath(QStringLiteral("PASS.LLR"))), NativeFileName(jobFolder + "/PASS.LLR"));
        QVERIFY(root.mkpath(QStringLiteral("out"))); // where the tool's user may write
        QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("out")), QFileDevice::Permissions(0x7777)));
        const ToolRun library = run(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"),
                                     QStringLiteral("exec \"$0\" --library \"$1/$(printf 'job\\351')\" --csv - --pdf \"$1/out/job.pdf\""),
                                     other.Program(), dir.path()});
        QVERIFY2(library.Exit == 0, library.Err.constData());
        QVERIFY2(library.Out.contains("\nPASS.LLR,Pass,"), library.Out.constData());
        QVERIFY(PdfText(root.filePath(QStringLiteral("out/job.pdf"))).contains(QStringLiteral("Folder:job\\xe9")));
#endif
    }
};

QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
