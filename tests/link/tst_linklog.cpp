// The link log: how bytes read, the access word kept out, and the file kept
// to its last few MB.
#include "DiskSpace.h"

#include "link/LinkLog.h"

#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, so a log that was never written fails the content
// checks below instead of stopping the test here.
QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data only supplies the rows for the
// slot it is named after.
class TestLinkLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("text") << QByteArray("dir odd") << QByteArray("dir odd");
        QTest::newRow("line ends and tab") << QByteArray("a\tb\r\n") << QByteArray("a<09>b<0D><0A>");
        // The '<' opens an escape, so it must be escaped itself: a literal "<0D>" in the data
        // would otherwise read like a real CR. The '>' needs no such care and stays.
        QTest::newRow("prompt and a literal <") << QByteArray("<>") << QByteArray("<3C>>");
        // The length is given because a QByteArray made from the bare literal would stop at the
        // NUL and hold two bytes.
        QTest::newRow("high and NUL") << QByteArray("\xE9\xFF\0", 3) << QByteArray("<E9><FF><00>");
    }
    void printable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, shown);
        QCOMPARE(LinkLog::Printable(bytes), shown);
    }

    void secretIsHiddenHoweverItArrives_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::newRow("one piece") << QList<QByteArray>{"priveledge amber(3)\r\n>"};
        QTest::newRow("split in the word") << QList<QByteArray>{"priveledge am", "ber(3)\r", "\n>"};
        QTest::newRow("byte by byte") << [] {
            QList<QByteArray> bytes;
            for (const char c : QByteArray("priveledge amber(3)\r\n>"))
                bytes.append(QByteArray(1, c));
            return bytes;
        }();
        // A line without an end is written in pieces; the word may straddle one.
        QTest::newRow("across a long line's piece") << QList<QByteArray>{QByteArray(250, 'x') + "amber(3)" + QByteArray(300, 'y')};
    }
    void secretIsHiddenHoweverItArrives()
    {
        QFETCH(QList<QByteArray>, pieces);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("link.log"));
        LinkLog log(path);
        // The word is registered before anything is logged, so the sent line and the received
        // pieces are both covered.
        log.Withhold("amber(3)");
        log.Begin(QStringLiteral("configuration upload on COM1"));
        log.Sent("priveledge amber(3)\r\n\r");
        for (const QByteArray &piece : pieces)
            log.Received(piece);
        log.Event(QStringLiteral("outcome: saved"));
        QString error;
        QVERIFY2(log.Save(error), qPrintable(error));
        const QByteArray text = Content(path);
        QVERIFY(text.contains("configuration upload on COM1"));
        QVERIFY(text.contains("sent  priveledge ********<0D><0A><0D>"));
        QVERIFY(text.contains("********"));
        QVERIFY(!text.contains("amber"));
        // The long-line row receives no line end at all, so this also shows that unfinished text
        // is written ahead of the event, not after it.
        QVERIFY(text.endsWith("outcome: saved\n"));
    }

    void fileKeepsItsLastPart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("link.log"));
        const QByteArray line = QByteArray(99, 'o') + '\n';
        {
            // The inner block closes the file, which flushes it before the log opens the same
            // path.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Whole 100-byte lines leave less than 100 bytes below FileLimit, so the short entry
            // logged next is enough to bring on the cut.
            old.write(line.repeated(LinkLog::FileLimit / line.size()));
        }
        LinkLog log(path);
        log.Begin(QStringLiteral("list"));
        log.Event(QStringLiteral("outcome: done"));
        QString error;
        QVERIFY(log.Save(error));
        const QByteArray text = Content(path);
        // The two bounds allow the cut to lose less than one line beyond FileKeep. If it fell 30
        // bytes into a line, the other 70 would go too; kept, they would leave 69 letters before
        // the first line end and fail the startsWith check.
        QVERIFY(text.size() <= LinkLog::FileKeep);
        QVERIFY(text.size() > LinkLog::FileKeep - line.size());
        QVERIFY(text.startsWith(line)); // cut at a whole line
        QVERIFY(text.endsWith("outcome: done\n"));

        // Appended, not replaced, while below the limit.
        LinkLog next(path);
        next.Begin(QStringLiteral("format"));
        QVERIFY(next.Save(error));
        QCOMPARE(Content(path).left(text.size()), text);
    }

    void failedWriteLeavesTheOldLog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("link.log"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier\n");
        }
        LinkLog log(path);
        log.Begin(QStringLiteral("list"));
        log.Sent(QByteArray(200, 'x'));
        QString error;
        {
            // The limit lasts for this block only, and the 200 bytes logged above exceed it.
            DiskSpace full(64);
            QVERIFY(!log.Save(error));
        }
        QVERIFY(!error.isEmpty());
        // An exact match also rules out a fragment of the new entry appended to the old text.
        QCOMPARE(Content(path), QByteArray("earlier\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"link.log"}); // no temporary file left
    }

    void offWithoutAPath()
    {
        LinkLog log;
        QVERIFY(!log.IsOn());
        log.Begin(QStringLiteral("list"));
        log.Sent("dir\r");
        QString error;
        // With no path there is nothing to write, and that counts as success, so callers can log
        // and save without asking IsOn first.
        QVERIFY(log.Save(error));
    }
};

QTEST_GUILESS_MAIN(TestLinkLog)
#include "tst_linklog.moc"
