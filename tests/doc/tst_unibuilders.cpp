// The one-file and odd/even builders: rows, header items and rejections.
#include "ReportTexts.h"
#include "doc/ReportBuilders.h"

#include <QtTest>

namespace {
} // namespace

// Each slot with a matching _data slot runs once per named row of it. The builders take the raw
// bytes of one or two files and hand back a BuildOutcome, so these cases need no file on disk. An
// accepted input is checked by its row texts and header items, a refused one by its message and
// CloseBeforeMessage.
class TestUniBuilders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneFile_data()
    {
        // Each newRow must stream its values in this column order and with exactly these types,
        // and QFETCH finds them by the same names. That is why the empty cases spell out
        // QList<HeaderItem>{}.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<HeaderItem>>("items");

        // The W label becomes an empty first cell, wavelengths gain "nm" and the reference powers
        // "dBm", while the empty last cell of fiber 2 keeps its tab. After [HEADER] a line splits
        // at its first tab only, so Operator holds "J\tK"; the line without a tab and the second
        // [HEADER] give no item.
        QTest::newRow("full file")
            << QByteArray("W\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n1\t0.35\t0.22\r\n2\t0.41\t\r\n[HEADER]\r\nQEL Model\tQ2\r\nno tab\r\n[HEADER]\r\nOperator\tJ\tK\r\n")
            << Rows{"\tLoss A => B", "\t1310nm\t1550nm", "Ref\t-7.25dBm\t-7.90dBm", "1\t0.35\t0.22", "2\t0.41\t"}
            << Items({{"QEL Model", "Q2"}, {"Operator", "J\tK"}});
        // A label other than W stays in the heading row, here Lbl. The dBr line gets no "dBm",
        // although it stands second and holds a power.
        QTest::newRow("second line not a reference")
            << QByteArray("Lbl\t1310\r\ndBr\t-7.25\r\n1\t0.3\r\n")
            << Rows{"\tLoss A => B", "Lbl\t1310nm", "dBr\t-7.25", "1\t0.3"} << QList<HeaderItem>{};
        QTest::newRow("only a header section")
            << QByteArray("[HEADER]\r\nA\tB\r\n") << Rows{"\tLoss A => B"} << Items({{"A", "B"}});
        QTest::newRow("no used line still gets the heading")
            << QByteArray("\n") << Rows{"\tLoss A => B"} << QList<HeaderItem>{};
        QTest::newRow("an unended last line is read")
            << QByteArray("W\t1310") << Rows{"\tLoss A => B", "\t1310nm"} << QList<HeaderItem>{};
        // With no bytes at all even the heading row is absent, whereas a single line end, as in
        // the case above, yields it.
        QTest::newRow("empty file") << QByteArray() << Rows{} << QList<HeaderItem>{};
        // The position counts as well as the letter: R9 on the third line stays as it is, without
        // "dBm".
        QTest::newRow("R only on the second line")
            << QByteArray("W\t1310\r\nx\t1\r\nR9\t-1\r\n") << Rows{"\tLoss A => B", "\t1310nm", "x\t1", "R9\t-1"} << QList<HeaderItem>{};
    }
    void oneFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(Rows, rows);
        QFETCH(QList<HeaderItem>, items);
        const BuildOutcome out = BuildUniReport(file);
        QVERIFY(!out.Rejected);
        QCOMPARE(TextsOf(out.Lines), rows);
        QCOMPARE(out.Items, items);
    }

    void orlFileRejectedBeforeClosing()
    {
        const BuildOutcome out = BuildUniReport("ORL\t1310\r\nR\t-7\r\n");
        // QVERIFY leaves the slot when it fails, so Rejected is dereferenced below only when it is
        // set.
        QVERIFY(out.Rejected);
        QCOMPARE(out.Rejected->Message, QStringLiteral("ORL files are not supported\nNo report will be created."));
        QVERIFY(!out.Rejected->CloseBeforeMessage);
    }

    void oddEven_data()
    {
        QTest::addColumn<QByteArray>("odd");
        QTest::addColumn<QByteArray>("even");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<HeaderItem>>("items");

        // The two Ref values differ on purpose: the expected rows hold -7.1, which shows that the
        // reference row comes from the odd file.
        const QByteArray odd = "W\t1310\r\nRef\t-7.1\r\n1\t0.1\r\n3\t0.3\r\n5\t0.5\r\n";
        const QByteArray even = "W\t1310\r\nRef\t-7.2\r\n2\t0.2\r\n4\t0.4\r\n6\t0.6\r\n";
        QTest::newRow("rows interleave")
            << odd << even
            << Rows{"\tLoss A => B", "\t1310nm", "Ref\t-7.1dBm", "1\t0.1", "2\t0.2", "3\t0.3", "4\t0.4", "5\t0.5", "6\t0.6"}
            << QList<HeaderItem>{};
        // An item is dropped only if name and value both match: Q2 appears once, but serial
        // numbers 11 and 12 both stay, the odd file's first.
        QTest::newRow("same header values once, different twice")
            << odd + "[HEADER]\r\nQEL Model\tQ2\r\nQEL Serial #\t11\r\n"
            << even + "[HEADER]\r\nQEL Model\tQ2\r\nQEL Serial #\t12\r\n"
            << Rows{"\tLoss A => B", "\t1310nm", "Ref\t-7.1dBm", "1\t0.1", "2\t0.2", "3\t0.3", "4\t0.4", "5\t0.5", "6\t0.6"}
            << Items({{"QEL Model", "Q2"}, {"QEL Serial #", "11"}, {"QEL Serial #", "12"}});
        // Five lines against three is accepted, not rejected: fibers 3 and 5 have no partner and
        // are left out.
        QTest::newRow("longer file cut at the shorter")
            << odd << QByteArray("W\t1310\r\nRef\t-7.2\r\n2\t0.2\r\n")
            << Rows{"\tLoss A => B", "\t1310nm", "Ref\t-7.1dBm", "1\t0.1", "2\t0.2"} << QList<HeaderItem>{};
        // An empty partner also counts as accepted, but the outcome has no rows, not even the
        // heading.
        QTest::newRow("one file empty") << odd << QByteArray() << Rows{} << QList<HeaderItem>{};
    }
    void oddEven()
    {
        QFETCH(QByteArray, odd);
        QFETCH(QByteArray, even);
        QFETCH(Rows, rows);
        QFETCH(QList<HeaderItem>, items);
        const BuildOutcome out = BuildUniOddEvenReport(odd, even);
        QVERIFY(!out.Rejected);
        QCOMPARE(TextsOf(out.Lines), rows);
        QCOMPARE(out.Items, items);
    }

    void oddEvenRejections_data()
    {
        QTest::addColumn<QByteArray>("odd");
        QTest::addColumn<QByteArray>("even");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closeFirst");
        // Four lines stand before [HEADER] in the odd file and three in the even one, with equal
        // header sections, so only the bodies differ. This is the one rejection here that expects
        // CloseBeforeMessage to be true.
        QTest::newRow("body lengths differ by one")
            << QByteArray("W\t1310\r\nR\t-7\r\n1\t0.1\r\n3\t0.3\r\n[HEADER]\r\nA\tB\r\nC\tD\r\n")
            << QByteArray("W\t1310\r\nR\t-7\r\n2\t0.2\r\n[HEADER]\r\nA\tB\r\nC\tD\r\n")
            << QStringLiteral("File Sizes Mismatch\nNo Report Will be Created!") << true;
        QTest::newRow("odd file is ORL")
            << QByteArray("ORL\t1310\r\nR\t-7\r\n") << QByteArray("W\t1310\r\nR\t-7\r\n")
            << QStringLiteral("ORL files are not supported\nNo report will be created.") << false;
        // The first file is acceptable here, so the builder has to look at both files' first
        // lines, not just the odd one's.
        QTest::newRow("even file is ORL")
            << QByteArray("W\t1310\r\nR\t-7\r\n") << QByteArray("ORL\t1310\r\nR\t-7\r\n")
            << QStringLiteral("ORL files are not supported\nNo report will be created.") << false;
    }
    void oddEvenRejections()
    {
        QFETCH(QByteArray, odd);
        QFETCH(QByteArray, even);
        QFETCH(QString, message);
        QFETCH(bool, closeFirst);
        const BuildOutcome out = BuildUniOddEvenReport(odd, even);
        QVERIFY(out.Rejected);
        QCOMPARE(out.Rejected->Message, message);
        QCOMPARE(out.Rejected->CloseBeforeMessage, closeFirst);
    }
};

// This main creates no application object, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestUniBuilders)
#include "tst_unibuilders.moc"
