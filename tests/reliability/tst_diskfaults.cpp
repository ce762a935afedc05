// A disk that fills up under a download or a Save: the user is told, no
// short file passes for a good one, and files written earlier stay intact.
// The full disk is a file size limit on this process (RLIMIT_FSIZE), which
// also holds for root, unlike a read-only folder.
#include "DiskSpace.h"
#include "RecordingDocumentHost.h"
#include "RecordingHost.h"
#include "SimulatedUnit.h"

#include "doc/CQelwinDoc.h"
#include "doc/ReportFile.h"
#include "link/LinkOperations.h"

#include <QtTest>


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
        QCOMPARE(host.Messages.first().Text, QStringLiteral("Failed to Write Data File."));
        // A file that did not fit is not reported as saved.
        QVERIFY(written.isEmpty());
        QCOMPARE(Content(folder.filePath("PATCH2.DAT")), earlier);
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
