// Line splitting and the two cell rewrites: they decide which rows exist.
#include "doc/CellRewrite.h"
#include "doc/LineReader.h"

#include <QtTest>

class TestLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitting_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("empty file") << QByteArray() << L{};
        QTest::newRow("one byte") << QByteArray("A") << L{};
        QTest::newRow("CRLF after each line") << QByteArray("A\r\nB\r\n") << L{"A", "B"};
        QTest::newRow("last line ended by LF alone") << QByteArray("A\r\nB\n") << L{"A"};
        QTest::newRow("text after last break") << QByteArray("A\r\nB") << L{"A"};
        QTest::newRow("leading break gives empty line") << QByteArray("\r\nA\r\n") << L{"", "A"};
        QTest::newRow("run of breaks is one break") << QByteArray("A\r\n\r\n\r\nB\r\n") << L{"A", "B"};
        QTest::newRow("LF only, last lost") << QByteArray("A\nB\nC\n") << L{"A", "B"};
        QTest::newRow("NUL ends the text") << QByteArray("A\0B\r\nC\r\n", 8) << L{"A", "C"};
        QTest::newRow("only breaks") << QByteArray("\r\n\r\n") << L{""};
        QTest::newRow("single CR") << QByteArray("\r") << L{};
        QTest::newRow("high bytes kept") << QByteArray("\xff\xfe\r\n") << L{"\xff\xfe"};
    }
    void splitting()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(SplitLines(bytes), lines);
    }

    // The search reads 16 bytes at a time: each kind of stop at every place
    // in and across those blocks, also as a file's last bytes.
    void stopsAtEveryPlaceOfALongLine()
    {
        using L = QList<QByteArray>;
        for (int n = 0; n <= 48; ++n) {
            const QByteArray text(n, 'x');
            const QByteArray what = "line of " + QByteArray::number(n);
            QVERIFY2(SplitLines(text + "\r\nB\r\nZ") == (L{text, "B"}), what + ", CR LF");
            QVERIFY2(SplitLines(text + "\nB\nZ") == (L{text, "B"}), what + ", LF");
            QVERIFY2(SplitLines(text + "\rB\rZ") == (L{text, "B"}), what + ", CR");
            QVERIFY2(SplitLines(text + QByteArray("\0\t", 2) + text + "\r\nB\r\nZ") == (L{text, "B"}), what + ", NUL");
            if (n > 0) // else the two breaks are one
                QVERIFY2(SplitLines("A\r\n" + text + "\r\n") == (L{"A", text}), what + ", last");
            QVERIFY2(SplitLines("A\r\n" + text + "\r") == (L{"A"}), what + ", break on the last byte");
        }
    }

    void atEndTracksTheLastByte()
    {
        LineReader reader(QByteArray("A\r\nB\r\n"));
        QByteArrayView line;
        QVERIFY(reader.Next(line));
        QVERIFY(!reader.AtEnd());
        QVERIFY(reader.Next(line));
        QVERIFY(reader.AtEnd());
        QVERIFY(!reader.Next(line));
    }

    void hugeLineWithoutBreak()
    {
        const QByteArray bytes(8 * 1024 * 1024, 'x');
        QVERIFY(SplitLines(bytes).isEmpty());
    }

    void rewrites_data()
    {
        QTest::addColumn<bool>("reference");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("wavelengths") << false << QByteArray("Label\t1310\t1550nm\t 850") << QByteArray("Label\t1310nm\t1550nm\t 850nm");
        QTest::newRow("empty label") << false << QByteArray("\t1310") << QByteArray("\t1310nm");
        QTest::newRow("one-char cell dropped, TAB kept") << false << QByteArray("5\t1310") << QByteArray("\t1310nm");
        QTest::newRow("heading row unchanged") << false << QByteArray("\tLoss A => B") << QByteArray("\tLoss A => B");
        QTest::newRow("trailing empty cell") << false << QByteArray("W\t1310\t") << QByteArray("\t1310nm\t");
        QTest::newRow("references") << true << QByteArray("Rlabel\t-7.25\t+0.5\t3dBm") << QByteArray("Rlabel\t-7.25dBm\t+0.5dBm\t3dBm");
        QTest::newRow("reference text cell") << true << QByteArray("Ref\tn/a") << QByteArray("Ref\tn/a");
        QTest::newRow("empty input") << true << QByteArray() << QByteArray();
    }
    void rewrites()
    {
        QFETCH(bool, reference);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        QByteArray row("prefix:");
        if (reference)
            AppendReferenceCells(row, input);
        else
            AppendWavelengthCells(row, input);
        QCOMPARE(row, "prefix:" + output);
    }
};

QTEST_APPLESS_MAIN(TestLines)
#include "tst_lines.moc"
