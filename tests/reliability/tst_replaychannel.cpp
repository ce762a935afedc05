// The protocol's readers on a replayed channel (what the fuzzers drive):
// bytes come through the FIFO as from a port, writes go nowhere, and the
// end of the bytes is a hang-up that every reader returns from at once.
#include "RecordingHost.h"

#include "link/HandheldLink.h"

#include <QElapsedTimer>
#include <QtTest>

class TestReplayChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readersOnRecordedBytes_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<int>("last");
        QTest::newRow("a listing") << QByteArray("dir\r\nA.DAT\n\r\nB.DAT\r>") << QList<QByteArray>{"dir", "A.DAT", "B.DAT"} << HandheldLink::PromptCode;
        QTest::newRow("cut off mid-line") << QByteArray("dir\r\nA.D") << QList<QByteArray>{"dir"} << -1;
        QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{} << -1;
        QTest::newRow("a byte with the top bit set") << QByteArray("\x80") << QList<QByteArray>{} << -1;
        QTest::newRow("beyond the FIFO") << QByteArray(5000, 'x') + "\r>" << QList<QByteArray>{QByteArray(2047, 'x')} << HandheldLink::PromptCode;
    }
    void readersOnRecordedBytes()
    {
        QFETCH(QByteArray, received);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(int, last);
        HandheldState state;
        RecordingHost host;
        HandheldLink link(state, host);
        LinkStopFlag = 0;
        link.BeginChannel();
        link.Channel()->OpenReplay(received);
        QCOMPARE(link.SendLine("dir"), qint64(4)); // dropped, but taken

        QElapsedTimer clock;
        clock.start();
        QList<QByteArray> got;
        QByteArray line;
        int code = 0;
        while ((code = link.ReadLine(line, 0)) == 0)
            got.append(line);
        QCOMPARE(got, lines);
        QCOMPARE(code, last);
        // Once the bytes have run out the channel has hung up: no waiting.
        QCOMPARE(link.ReadLine(line, 0), -1);
        QVERIFY(link.Channel()->IsLost());
        QVERIFY(link.Stopped());
        QVERIFY(clock.elapsed() < 1000);
        link.EndChannel();
    }

    void chunksStopAtThePrompt()
    {
        HandheldState state;
        RecordingHost host;
        HandheldLink link(state, host);
        link.BeginChannel();
        link.Channel()->OpenReplay("1\t0.35\r\n2\t0.41\r\n>sum\r\n");
        QByteArray chunk;
        int marker = 0;
        QCOMPARE(link.ReadChunk(chunk, marker, 2048), 16);
        QCOMPARE(chunk, QByteArray("1\t0.35\r\n2\t0.41\r\n"));
        QCOMPARE(marker, HandheldLink::PromptCode);
        QCOMPARE(link.ReadChunk(chunk, marker, 3), 3);
        QCOMPARE(chunk, QByteArray("sum"));
        QCOMPARE(marker, 0);
        link.EndChannel();
    }
};

QTEST_GUILESS_MAIN(TestReplayChannel)
#include "tst_replaychannel.moc"
