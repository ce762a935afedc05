// The document with real files: which data files are read and deleted, the
// message order of rejections, the open-report count, saving and loading.
#include "TestFiles.h"
#include "doc/CQelwinDoc.h"
#include "doc/DocumentHost.h"

#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <QtTest>

namespace {

class RecordingHost : public DocumentHost
{
public:
    ReportRequest Req;
    int OpenReportCount = 0;
    QStringList Events; // messages and closes, in order

    const ReportRequest &Request() const override { return Req; }
    void ShowMessage(const QString &text) override { Events << QStringLiteral("message: ") + text; }
    void ReportOpened() override { ++OpenReportCount; }
    void ReportClosed(bool wasCounted) override
    {
        if (wasCounted)
            --OpenReportCount;
        Events << QStringLiteral("closed");
    }
};

} // namespace

class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(Dir.isValid()); }

    void buildDeletesDownloadsOnly_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("downloaded files are deleted") << false;
        QTest::newRow("files on disk are kept") << true;
    }
    void buildDeletesDownloadsOnly()
    {
        QFETCH(bool, keep);
        RecordingHost host;
        const QByteArray odd = TestFiles::ReadAll(TestFiles::Fixture("ODD.DAT"));
        const QByteArray even = TestFiles::ReadAll(TestFiles::Fixture("EVEN.DAT"));
        // Location B's pair is used when location A's slots are empty.
        host.Req.DataFile3 = TestFiles::Write(QDir(Dir.path()), "B_ODD", odd);
        host.Req.DataFile4 = TestFiles::Write(QDir(Dir.path()), "B_EVEN", even);
        host.Req.KeepDataFiles = keep;
        CQelwinDoc doc(host);
        QCOMPARE(doc.BuildReport(true, false), CQelwinDoc::BuildStatus::Built);
        QCOMPARE(QFile::exists(host.Req.DataFile3), keep);
        QCOMPARE(QFile::exists(host.Req.DataFile4), keep);
        QCOMPARE(doc.ReportLines.size(), 1 + 2 + 6);
        QCOMPARE(doc.HeaderItems[1].Value, QByteArray("B_ODD, B_EVEN"));
        QVERIFY(doc.IsModified());
        QCOMPARE(host.OpenReportCount, 1);
        doc.OnCloseDocument();
        QCOMPARE(host.OpenReportCount, 0);
    }

    void unreadableFileDeletesNothing()
    {
        RecordingHost host;
        host.Req.DataFile1 = TestFiles::Write(QDir(Dir.path()), "A_ODD", TestFiles::ReadAll(TestFiles::Fixture("ODD.DAT")));
        host.Req.DataFile2 = Dir.filePath("missing");
        CQelwinDoc doc(host);
        QCOMPARE(doc.BuildReport(true, false), CQelwinDoc::BuildStatus::FileError);
        QVERIFY(QFile::exists(host.Req.DataFile1));
        QCOMPARE(host.Events.size(), 1);
        QVERIFY(host.Events[0].contains(host.Req.DataFile2));
        QCOMPARE(host.OpenReportCount, 0);
        QVERIFY(doc.ReportLines.isEmpty());
    }

    void oversizedFileRefused()
    {
        RecordingHost host;
        QFile big(Dir.filePath("BIG"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(MaxSize + 1)); // sparse: costs no disk
        big.close();
        host.Req.DataFile1 = big.fileName();
        CQelwinDoc doc(host);
        QCOMPARE(doc.BuildReport(false, false), CQelwinDoc::BuildStatus::FileError);
        QVERIFY(host.Events.value(0).contains(QStringLiteral("too large")));
        QVERIFY(QFile::exists(big.fileName()));
    }

    void rejectionOrder_data()
    {
        QTest::addColumn<QByteArray>("odd");
        QTest::addColumn<QByteArray>("even");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("ORL: message, then close")
            << QByteArray("ORL\t1\r\nR\t1\r\n") << QByteArray("W\t1\r\nR\t1\r\n")
            << QStringList{"message: ORL files are not supported\nNo report will be created.", "closed"};
        QTest::newRow("mismatch: close, then message")
            << QByteArray("W\t1\r\nR\t1\r\n1\t1\r\n[H]\r\na\tb\r\n") << QByteArray("W\t1\r\nR\t1\r\n[H]\r\na\tb\r\nc\td\r\n")
            << QStringList{"closed", "message: File Sizes Mismatch\nNo Report Will be Created!"};
    }
    void rejectionOrder()
    {
        QFETCH(QByteArray, odd);
        QFETCH(QByteArray, even);
        QFETCH(QStringList, events);
        RecordingHost host;
        host.Req.DataFile1 = TestFiles::Write(QDir(Dir.path()), "O", odd);
        host.Req.DataFile2 = TestFiles::Write(QDir(Dir.path()), "E", even);
        CQelwinDoc doc(host);
        QSignalSpy closed(&doc, &CQelwinDoc::closed);
        QCOMPARE(doc.BuildReport(true, false), CQelwinDoc::BuildStatus::Rejected);
        QCOMPARE(host.Events, events);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(host.OpenReportCount, 0);
        QVERIFY(!doc.IsModified());
    }

    void emptyRequestGivesHeaderOnlyReport()
    {
        RecordingHost host;
        CQelwinDoc doc(host);
        QCOMPARE(doc.BuildReport(false, false), CQelwinDoc::BuildStatus::Built);
        QVERIFY(doc.ReportLines.isEmpty());
        QCOMPARE(doc.HeaderItems.size(), 13); // seven visible lines, six settings
        QVERIFY(doc.IsModified());
        QCOMPARE(host.OpenReportCount, 1);
    }

    void saveAndReopen()
    {
        RecordingHost host;
        host.Req.DataFile1 = TestFiles::Fixture("UNI.DAT");
        host.Req.KeepDataFiles = true;
        CQelwinDoc built(host);
        QCOMPARE(built.BuildReport(false, false), CQelwinDoc::BuildStatus::Built);
        const QString path = Dir.filePath("report.LLR");
        QString error;
        QVERIFY2(built.Save(path, error), qPrintable(error));
        QVERIFY(!built.IsModified());

        CQelwinDoc reopened(host);
        QVERIFY2(reopened.Load(path, error), qPrintable(error));
        QCOMPARE(reopened.ReportLines, built.ReportLines);
        QCOMPARE(reopened.HeaderItems, built.HeaderItems);
        QVERIFY(!reopened.IsModified());
        QCOMPARE(host.OpenReportCount, 2);
    }

    void failedSaveKeepsTheOldFile()
    {
        RecordingHost host;
        const QString path = TestFiles::Write(QDir(Dir.path()), "old.LLR", "old content\r\n");
        CQelwinDoc doc(host);
        doc.ReportLines = {{QByteArray(4096, 'x')}};
        doc.SetModifiedFlag(true);
        // A file size limit makes the write fail for real, even for root.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        QString error;
        const bool saved = doc.Save(path, error);
        setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(!saved);
        QVERIFY(error.contains(path));
        QVERIFY(doc.IsModified());
        QCOMPARE(TestFiles::ReadAll(path), QByteArray("old content\r\n"));
    }

    void loadFailureLeavesTheCountAlone()
    {
        RecordingHost host;
        CQelwinDoc doc(host);
        QString error;
        QVERIFY(!doc.Load(Dir.filePath("nothing.LLR"), error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(host.OpenReportCount, 0);
        QVERIFY(!doc.IsCounted());
    }

private:
    static constexpr qint64 MaxSize = 64 * 1024 * 1024;
    QTemporaryDir Dir;
};

QTEST_APPLESS_MAIN(TestDocument)
#include "tst_document.moc"
