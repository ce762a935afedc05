// The document with real files: which data files are read and deleted, the
// message order of rejections, the open-report count, saving and loading.
#include "TestFiles.h"
#include "doc/CQelwinDoc.h"
#include "doc/DocumentHost.h"
#include "doc/ReportSummary.h"
#include "doc/StorableText.h"
#include "doc/Text8.h"

#include <QRandomGenerator>
#include <algorithm>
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

// A text as a user might type or paste it: mostly 8-bit letters, TABs and
// blanks, sometimes with control characters or letters a report cannot hold.
QString RandomText(QRandomGenerator &random)
{
    static const QString clean = QString::fromLatin1("abcXYZ019 .,:;-+/[]\"'=\t\xe9\xfc\xdf\xa0\x80\x9f\xff");
    static const QString hostile = QString::fromUtf8("\x01\x08\x1b\x7f\r\n\u0141\u20ac") + QChar(0);
    const QString &alphabet = random.bounded(8) == 0 ? hostile : clean;
    QString text;
    for (int i = random.bounded(12); i > 0; --i)
        text += random.bounded(3) == 0 ? alphabet[random.bounded(int(alphabet.size()))] : clean[random.bounded(int(clean.size()))];
    return text;
}

// What a report line can carry, told apart from the refusal it checks.
bool FitsAReportLine(const QString &text, TabInText tab)
{
    if (From8Bit(To8Bit(text)) != text)
        return false;
    return std::none_of(text.begin(), text.end(), [tab](QChar c) {
        return c.unicode() < 0x20 ? c != QLatin1Char('\t') || tab == TabInText::Refused : c.unicode() == 0x7f;
    });
}

QByteArray RandomLoss(QRandomGenerator &random)
{
    switch (random.bounded(4)) {
    case 0: return QByteArray();
    case 1: return QByteArray("-99.0");
    default: return QByteArray::number(random.bounded(-50, 5000) / 100.0, 'f', random.bounded(1, 4));
    }
}

// A data file of `fibers` rows on two wavelengths, with `items` after it.
QByteArray RandomDataFile(QRandomGenerator &random, int fibers, const QList<HeaderItem> &items)
{
    QByteArray bytes = "Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.9\r\n";
    for (int fiber = 1; fiber <= fibers; ++fiber)
        bytes += QByteArray::number(fiber) + '\t' + RandomLoss(random) + '\t' + RandomLoss(random) + "\r\n";
    if (!items.isEmpty()) {
        bytes += "[HEADER]\r\n";
        for (const HeaderItem &item : items)
            bytes += item.Name + '\t' + item.Value + "\r\n";
    }
    return bytes;
}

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

    // A refused report keeps its downloads: the wizard offers the files again.
    void refusedBuildDeletesNothing()
    {
        RecordingHost host;
        host.Req.DataFile1 = TestFiles::Write(QDir(Dir.path()), "A", "Wavelength\t1310\r\nRef\t-7\r\n1\t0.3\r\n");
        host.Req.DataFile2 = TestFiles::Write(QDir(Dir.path()), "B", "Wavelength\t1550\r\nRef\t-7\r\n1\t0.3\r\n");
        host.Req.KeepDataFiles = false;
        CQelwinDoc doc(host);
        QCOMPARE(doc.BuildReport(false, true), CQelwinDoc::BuildStatus::Rejected);
        QCOMPARE(host.Events.first(), QStringLiteral("message: Files are not comparable\nNo report will be created."));
        QVERIFY(QFile::exists(host.Req.DataFile1));
        QVERIFY(QFile::exists(host.Req.DataFile2));
        QCOMPARE(host.OpenReportCount, 0);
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

    // Every text the program takes it writes into a report that opens again
    // with the same rows and header; every other text is refused where it
    // enters, by the one check the tool, the dialogs and the wizard share.
    void acceptedTextsRoundTrip()
    {
        QRandomGenerator random(37);
        int written = 0;
        int refused = 0;
        for (int round = 0; round < 300; ++round) {
            RecordingHost host;
            ReportRequest &req = host.Req;
            QString *const fields[] = {&req.Title, &req.FiberType, &req.Operator, &req.Customer, &req.LocationA, &req.LocationB};
            bool storable = true;
            for (QString *field : fields) {
                *field = RandomText(random);
                const bool accepted = StorableTextProblem(QStringLiteral("Text"), *field).isEmpty();
                QVERIFY2(accepted == FitsAReportLine(*field, TabInText::Allowed), qPrintable(field->toUtf8().toPercentEncoding()));
                storable = storable && accepted;
            }
            // Names as the header editor takes them; values as any field.
            QList<HeaderItem> added;
            for (int i = random.bounded(3); i > 0; --i) {
                const QString name = RandomText(random);
                const QString value = RandomText(random);
                const bool accepted = StorableTextProblem(QStringLiteral("Name"), name, TabInText::Refused).isEmpty()
                    && StorableTextProblem(QStringLiteral("Value"), value).isEmpty();
                QCOMPARE(accepted, FitsAReportLine(name, TabInText::Refused) && FitsAReportLine(value, TabInText::Allowed));
                if (accepted && !name.isEmpty())
                    added.append({To8Bit(name), To8Bit(value)});
                storable = storable && accepted;
            }
            req.LossBudget = random.bounded(2) ? QString::number(random.bounded(0, 2000) / 100.0)
                                               : QStringLiteral("%1/%2").arg(random.bounded(0, 40) / 10.0).arg(random.bounded(0, 40) / 10.0);
            QVERIFY(LossBudgetProblem(req.LossBudget).isEmpty());
            req.LossBudgetFlag = int(random.bounded(2));
            req.Precision = random.bounded(2) ? 101 : 102;
            req.FibersPerConnector = int(random.bounded(1, 49));
            req.Summary = random.bounded(2) == 0;
            if (!storable) {
                ++refused;
                continue;
            }

            // Data file items as a unit writes them: names without a TAB.
            QList<HeaderItem> fileItems;
            for (int i = random.bounded(3); i > 0; --i) {
                QString name = RandomText(random).remove(QLatin1Char('\t'));
                const QString value = RandomText(random);
                if (!name.isEmpty() && FitsAReportLine(name, TabInText::Refused) && FitsAReportLine(value, TabInText::Allowed))
                    fileItems.append({To8Bit(name), To8Bit(value)});
            }
            const int fibers = int(random.bounded(1, 30));
            const bool bidirectional = random.bounded(2) == 0;
            req.KeepDataFiles = true;
            req.DataFile1 = TestFiles::Write(QDir(Dir.path()), "A.DAT", RandomDataFile(random, fibers, fileItems));
            req.DataFile2 = bidirectional ? TestFiles::Write(QDir(Dir.path()), "B.DAT", RandomDataFile(random, fibers, {}))
                                          : QString();
            CQelwinDoc built(host);
            QCOMPARE(built.BuildReport(false, bidirectional), CQelwinDoc::BuildStatus::Built);
            built.HeaderItems += added;

            const QString path = Dir.filePath("round.LLR");
            QString error;
            QVERIFY2(built.Save(path, error), qPrintable(error));
            CQelwinDoc reopened(host);
            QVERIFY2(reopened.Load(path, error), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(error)));
            QCOMPARE(reopened.ReportLines, built.ReportLines);
            QCOMPARE(reopened.HeaderItems, built.HeaderItems);
            ++written;
        }
        // Both sides of the check were taken often enough to mean something.
        QVERIFY2(written > 50 && refused > 50, qPrintable(QStringLiteral("%1 written, %2 refused").arg(written).arg(refused)));
    }

private:
    static constexpr qint64 MaxSize = 64 * 1024 * 1024;
    QTemporaryDir Dir;
};

QTEST_APPLESS_MAIN(TestDocument)
#include "tst_document.moc"
