// Line splitting and the two cell rewrites: they decide which rows exist.
#include "doc/CellRewrite.h"
#include "doc/LineReader.h"

#include <QtTest>

// Feeds raw bytes to the line splitter and TAB-separated rows to the two cell rewrites, and
// compares what comes out byte for byte. A slot ending in _data fills a table, and the slot of the
// same name without that ending runs once for each row of it. Whole inputs go through SplitLines,
// while one test steps a LineReader by hand to see its state between lines.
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
        QTest::newRow("one byte") << QByteArray("A") << L{"A"};
        QTest::newRow("CRLF after each line") << QByteArray("A\r\nB\r\n") << L{"A", "B"};
        // Whatever ends the last line, it is read when it has text.
        QTest::newRow("last line ended by LF alone") << QByteArray("A\r\nB\n") << L{"A", "B"};
        QTest::newRow("last line ended by CR alone") << QByteArray("A\r\nB\r") << L{"A", "B"};
        QTest::newRow("last line not ended") << QByteArray("A\r\nB") << L{"A", "B"};
        QTest::newRow("LF only") << QByteArray("A\nB\nC\n") << L{"A", "B", "C"};
        QTest::newRow("CR only, last not ended") << QByteArray("A\rB\rC") << L{"A", "B", "C"};
        QTest::newRow("leading break gives empty line") << QByteArray("\r\nA\r\n") << L{"", "A"};
        QTest::newRow("leading break, last not ended") << QByteArray("\nA") << L{"", "A"};
        QTest::newRow("run of breaks is one break") << QByteArray("A\r\n\r\n\r\nB\r\n") << L{"A", "B"};
        QTest::newRow("empty lines vanish at the end") << QByteArray("A\n\n\n") << L{"A"};
        // The size is given because a constructor without it would stop at the NUL. Bytes from the
        // NUL to the next break are dropped, so B is lost but C, after the break, is still read.
        QTest::newRow("NUL ends the text") << QByteArray("A\0B\r\nC\r\n", 8) << L{"A", "C"};
        QTest::newRow("NUL ends an unended last line") << QByteArray("A\r\nB\0C", 7) << L{"A", "B"};
        QTest::newRow("unended last line of a NUL only") << QByteArray("A\r\n\0C", 6) << L{"A"};
        // A break at the start gives one empty line and the rest of the run adds none; a lone CR
        // or LF, below, gives no line at all.
        QTest::newRow("only breaks") << QByteArray("\r\n\r\n") << L{""};
        QTest::newRow("single CR") << QByteArray("\r") << L{};
        QTest::newRow("single LF") << QByteArray("\n") << L{};
        QTest::newRow("high bytes kept") << QByteArray("\xff\xfe\r\n") << L{"\xff\xfe"};
        // Ctrl+Z ending a file marks its end; anywhere else it is text.
        QTest::newRow("Ctrl+Z after the last break") << QByteArray("A\r\nB\r\n\x1a") << L{"A", "B"};
        QTest::newRow("Ctrl+Z ending the last line") << QByteArray("A\r\nB\x1a") << L{"A", "B"};
        QTest::newRow("Ctrl+Z alone") << QByteArray("\x1a") << L{};
        // The literal is in two parts because B is a hexadecimal digit and would be read into the
        // escape before it.
        QTest::newRow("Ctrl+Z inside a line") << QByteArray("A\x1a" "B\r\n") << L{"A\x1a" "B"};
        QTest::newRow("two Ctrl+Z at the end") << QByteArray("A\r\n\x1a\x1a") << L{"A", "\x1a"};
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
        // Lengths 0 to 48 move the stop across offsets 16 and 32 and on to 48. At 0 the text is
        // empty: at the start of the bytes it still counts as a line, but after A it gives none,
        // so only A is expected.
        for (int n = 0; n <= 48; ++n) {
            const QByteArray text(n, 'x');
            const QByteArray what = "line of " + QByteArray::number(n);
            const L last = n > 0 ? L{"A", text} : L{"A"};
            QVERIFY2(SplitLines(text + "\r\nB\r\nZ") == (L{text, "B", "Z"}), what + ", CR LF");
            QVERIFY2(SplitLines(text + "\nB\nZ") == (L{text, "B", "Z"}), what + ", LF");
            QVERIFY2(SplitLines(text + "\rB\rZ") == (L{text, "B", "Z"}), what + ", CR");
            // With n at 16 the NUL sits at offset 16 and the CR at 34; the TAB and the second run
            // of x between them must go, and reading must pick up again at B.
            QVERIFY2(SplitLines(text + QByteArray("\0\t", 2) + text + "\r\nB\r\nZ") == (L{text, "B", "Z"}), what + ", NUL");
            QVERIFY2(SplitLines("A\r\n" + text + "\r\n") == last, what + ", last");
            QVERIFY2(SplitLines("A\r\n" + text + "\r") == last, what + ", break on the last byte");
            QVERIFY2(SplitLines("A\r\n" + text) == last, what + ", no break at the end");
            QVERIFY2(SplitLines("A\r\n" + text + "\x1a") == last, what + ", Ctrl+Z at the end");
        }
    }

    // AtEnd says that no line is left, also before an unended last line.
    void atEndOnceNoLineIsLeft_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF") << QByteArray("A\r\nB\r\n");
        QTest::newRow("LF") << QByteArray("A\nB\n");
        QTest::newRow("no final break") << QByteArray("A\r\nB");
        QTest::newRow("Ctrl+Z") << QByteArray("A\r\nB\r\n\x1a");
    }
    void atEndOnceNoLineIsLeft()
    {
        QFETCH(QByteArray, bytes);
        LineReader reader(bytes);
        QByteArrayView line;
        QVERIFY(reader.Next(line));
        QCOMPARE(line, "A");
        QVERIFY(!reader.AtEnd());
        QVERIFY(reader.Next(line));
        QCOMPARE(line, "B");
        // What may still follow B, a break or a closing Ctrl+Z, holds no line, so this must be
        // true before another Next is tried.
        QVERIFY(reader.AtEnd());
        QVERIFY(!reader.Next(line));
    }

    void hugeLineWithoutBreak()
    {
        // No stop anywhere in 8 MiB: the line must come back whole, not cut at some block or
        // buffer size.
        const QByteArray bytes(8 * 1024 * 1024, 'x');
        QCOMPARE(SplitLines(bytes), QList<QByteArray>{bytes});
    }

    void rewrites_data()
    {
        QTest::addColumn<bool>("reference");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("wavelengths") << false << QByteArray("Label\t1310\t1550nm\t 850") << QByteArray("Label\t1310nm\t1550nm\t 850nm");
        QTest::newRow("empty label") << false << QByteArray("\t1310") << QByteArray("\t1310nm");
        // The TAB has to outlive the dropped label, or 1310nm would move one column to the left.
        QTest::newRow("one-char cell dropped, TAB kept") << false << QByteArray("5\t1310") << QByteArray("\t1310nm");
        QTest::newRow("heading row unchanged") << false << QByteArray("\tLoss A => B") << QByteArray("\tLoss A => B");
        QTest::newRow("trailing empty cell") << false << QByteArray("W\t1310\t") << QByteArray("\t1310nm\t");
        // A signed or unsigned number takes the unit, but 3dBm already has it and must not get it
        // twice.
        QTest::newRow("references") << true << QByteArray("Rlabel\t-7.25\t+0.5\t3dBm") << QByteArray("Rlabel\t-7.25dBm\t+0.5dBm\t3dBm");
        QTest::newRow("reference text cell") << true << QByteArray("Ref\tn/a") << QByteArray("Ref\tn/a");
        QTest::newRow("empty input") << true << QByteArray() << QByteArray();
    }
    void rewrites()
    {
        QFETCH(bool, reference);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        // Text already in the row shows that a rewrite only appends: with empty input the row must
        // still be just this prefix.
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
