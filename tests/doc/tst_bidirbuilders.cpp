// The two-file and four-file bidirectional builders: rows, header items and
// rejections.
#include "ReportTexts.h"
#include "doc/ReportBuilders.h"

#include <QtTest>

namespace {

// Runs the two-file and four-file builders on small files held in memory and compares the complete
// outcome: rows and header items, or the rejection. Each data function supplies the files and what
// to expect, and the test after it does the building. Every case is built twice, as written and
// again after NulBeforeBreaks has changed the input, and both must give the same result. A change
// to one reading path that the other doesn't follow therefore fails here. The constants are the
// rows and messages that many cases share.
const QByteArray Heading = "\tLoss A => B\t\tLoss B => A\t\tBiDirectional Loss";
const QByteArray Orl = "ORL files are not supported\nNo report will be created.";
const QByteArray Mismatch = "File Sizes Mismatch\nNo Report Will be Created!";

// Two-wavelength files: "Wl 1310 1550", a reference line, then the rows.
QByteArray Two(const QByteArray &rows, const QByteArray &ref = "Ref\t-7.1\t-7.8\r\n")
{
    // `ref` is a whole line with its own line break, and so is each of the `rows`, which may also
    // carry a [HEADER] section.
    return "Wl\t1310\t1550\r\n" + ref + rows;
}
// Location A's two columns, then B's two, then the two averages.
const QByteArray TwoHeading = "Wl\t1310nm\t1550nm\t1310nm\t1550nm\t1310nm\t1550nm";
// Fits only when both files use the default reference line of Two. The average columns have no
// reference, hence the two empty cells at the end.
const QByteArray TwoReference = "Ref\t-7.1dBm\t-7.8dBm\t-7.1dBm\t-7.8dBm\t\t";
} // namespace

class TestBidirBuilders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoFiles_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<HeaderItem>>("items");

        // Averages round to two decimals with ties away from zero: 0.50 and 0.75 give 0.625, shown
        // as 0.63, and -0.01 and 0.00 give -0.005, shown as -0.01.
        QTest::newRow("both wavelengths common, rounding ties")
            << QByteArray("Wavelength\t1310\t1550\r\nRef\t-7.25\t-7.90\r\n1\t0.50\t0.30\r\n2\t0.35\t0.29\r\n3\t0.01\t-0.01\r\n")
            << QByteArray("Wavelength\t1310\t1550\r\nRef\t-7.10\t-7.80\r\n1\t0.75\t0.40\r\n2\t0.22\t0.30\r\n3\t0.00\t0.00\r\n")
            << Rows{Heading, "Wavelength\t1310nm\t1550nm\t1310nm\t1550nm\t1310nm\t1550nm",
                    "Ref\t-7.25dBm\t-7.90dBm\t-7.10dBm\t-7.80dBm\t\t",
                    "1\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35", "2\t0.35\t0.29\t0.22\t0.30\t0.29\t0.30",
                    "3\t0.01\t-0.01\t0.00\t0.00\t0.01\t-0.01"}
            << QList<HeaderItem>{};
        // Only 1550 is on both sides, so there is one average column: A's 0.30 with B's second
        // value 0.40 gives 0.35. B's 1310 value is shown but not averaged.
        QTest::newRow("A 1550 only, B both: second common")
            << QByteArray("Wl\t1550\r\nRef\t-7.9\r\n1\t0.30\r\n")
            << QByteArray("Wl\t1310\t1550\r\nRef\t-7.1\t-7.8\r\n1\t0.20\t0.40\r\n")
            << Rows{Heading, "Wl\t1550nm\t1310nm\t1550nm\t1550nm", "Ref\t-7.9dBm\t-7.1dBm\t-7.8dBm\t",
                    "1\t0.30\t0.20\t0.40\t0.35"}
            << QList<HeaderItem>{};
        // The mirror case: A's second value 0.40 with B's only value 0.29 gives 0.345, rounded to
        // 0.35.
        QTest::newRow("A both, B 1550 only: second common")
            << QByteArray("Wl\t1310\t1550\r\nRef\t-7.1\t-7.8\r\n1\t0.20\t0.40\r\n")
            << QByteArray("Wl\t1550\r\nRef\t-7.9\r\n1\t0.29\r\n")
            << Rows{Heading, "Wl\t1310nm\t1550nm\t1550nm\t1550nm", "Ref\t-7.1dBm\t-7.8dBm\t-7.9dBm\t",
                    "1\t0.20\t0.40\t0.29\t0.35"}
            << QList<HeaderItem>{};
        QTest::newRow("1310 only on both sides: first common")
            << QByteArray("Wl\t1310\r\nRef\t-7.2\r\n1\t0.01\r\n2\t-0.01\r\n")
            << QByteArray("Wl\t1310\r\nRef\t-7.3\r\n1\t0.00\r\n2\t0.00\r\n")
            << Rows{Heading, "Wl\t1310nm\t1310nm\t1310nm", "Ref\t-7.2dBm\t-7.3dBm\t", "1\t0.01\t0.00\t0.01",
                    "2\t-0.01\t0.00\t-0.01"}
            << QList<HeaderItem>{};
        // With the label "dBr", A's cell stays "-7.2" while B's still gets its unit, "-7.3dBm".
        QTest::newRow("second line not a reference: B's cells still rewritten")
            << QByteArray("Wl\t1310\r\ndBr\t-7.2\r\n") << QByteArray("Wl\t1310\r\ndBr\t-7.3\r\n")
            << Rows{Heading, "Wl\t1310nm\t1310nm\t1310nm", "dBr\t-7.2\t-7.3dBm\t"} << QList<HeaderItem>{};
        // One bad value empties only its own average: in row 2 the "x" leaves 1550 blank while
        // 1310 still gives 0.50. The measured cells are copied as written, so 0.1 isn't padded to
        // 0.10.
        QTest::newRow("empty or non-numeric value: empty average, same cells")
            << Two("1\t\t0.30\r\n2\t0.5\tx\r\n3\t0.1\t-\r\n")
            << Two("1\t0.75\t0.40\r\n2\t0.5\t0.4\r\n3\t0.1\t0.2\r\n")
            << Rows{Heading, TwoHeading, TwoReference, "1\t\t0.30\t0.75\t0.40\t\t0.35",
                    "2\t0.5\tx\t0.5\t0.4\t0.50\t", "3\t0.1\t-\t0.1\t0.2\t0.10\t"}
            << QList<HeaderItem>{};
        // Missing values are filled up so that each row keeps its seven cells. Row 5 has both 1310
        // values, 0.3 and 0.5, and so still gets 0.40.
        QTest::newRow("short rows get empty cells")
            << Two("3\r\n4\t0.1\t0.2\r\n5\t0.3\r\n", "Ref\r\n")
            << Two("3\t0.1\r\n4\r\n5\t0.5\t0.6\r\n", "Ref\r\n")
            << Rows{Heading, TwoHeading, "Ref\t\t\t\t\t\t", "3\t\t\t0.1\t\t\t", "4\t0.1\t0.2\t\t\t\t",
                    "5\t0.3\t\t0.5\t0.6\t0.40\t"}
            << QList<HeaderItem>{};
        // B's extra row gets empty cells for A and for the averages. The [HEADER] line is A's last
        // here; with header lines after it, the same difference in length is a rejection, as in "B
        // longer, both with headers".
        QTest::newRow("B-only row after A's body ends")
            << Two("1\t0.1\t0.2\r\n[HEADER]\r\n")
            << Two("1\t0.3\t0.4\r\n2\t0.5\t0.6\r\n[HEADER]\r\n")
            << Rows{Heading, TwoHeading, TwoReference, "1\t0.1\t0.2\t0.3\t0.4\t0.20\t0.30", "2\t\t\t0.5\t0.6\t\t"}
            << QList<HeaderItem>{};
        // B's heading is treated as a plain row: one empty cell for A, no "nm" and no average
        // column. B's next row has no line of A beside it and is left out.
        QTest::newRow("B-only row before any heading was compared")
            << QByteArray("[HEADER]\r\n") << QByteArray("Wl\t1310\r\n1\t0.5\r\n")
            << Rows{Heading, "Wl\t\t1310"} << QList<HeaderItem>{};
        // The bare label "9" is widened to the heading's four columns.
        QTest::newRow("B-only row without a TAB")
            << QByteArray("Wl\t1310\r\nRef\t-7\r\n[HEADER]\r\n") << QByteArray("Wl\t1310\r\nRef\t-7\r\n9\r\n")
            << Rows{Heading, "Wl\t1310nm\t1310nm\t1310nm", "Ref\t-7dBm\t-7dBm\t", "9\t\t\t"} << QList<HeaderItem>{};
        // Neither file has a [HEADER] line, so A's extra row 3 is dropped without a rejection.
        QTest::newRow("longer file cut at the shorter")
            << Two("1\t0.1\t0.2\r\n3\t0.1\t0.2\r\n") << Two("1\t0.3\t0.4\r\n")
            << Rows{Heading, TwoHeading, TwoReference, "1\t0.1\t0.2\t0.3\t0.4\t0.20\t0.30"} << QList<HeaderItem>{};
        // The model is listed once although B repeats it, and a header line without a TAB gives no
        // item. The two serial numbers differ, so both are kept, A's first.
        QTest::newRow("same header values once, different twice")
            << Two("1\t0.1\t0.2\r\n[HEADER]\r\nQEL Model\tQ2\r\nno tab\r\nQEL Serial #\t11\r\n")
            << Two("1\t0.3\t0.4\r\n[HEADER]\r\nQEL Model\tQ2\r\nQEL Model\tQ2\r\nQEL Serial #\t12\r\n")
            << Rows{Heading, TwoHeading, TwoReference, "1\t0.1\t0.2\t0.3\t0.4\t0.20\t0.30"}
            << Items({{"QEL Model", "Q2"}, {"QEL Serial #", "11"}, {"QEL Serial #", "12"}});
        // Row 3 has a third value in A: it is kept, which makes the row one cell wider, and the
        // 1550 average stays empty. In row 4 "+2" is copied with its sign and still counts as a
        // number: 1.5 and 2 give 1.75. Long labels and control characters in a label don't affect
        // the averages.
        QTest::newRow("rows in the units' form between rows of other forms")
            << Two("1\t0.50\t0.30\r\n2\t0.35\r\n3\t0.10\t0.20\t9\r\n4\t1.5\t-0.25\r\n"
                   "Cable-7-Fibre-000005\t0.50\t0.30\r\nF\x01\t0.50\t0.30\r\n")
            << Two("1\t0.75\t0.40\r\n2\t0.22\t0.30\r\n3\t0.10\t0.40\r\n4\t+2\t0.25\r\n"
                   "Cable-7-Fibre-000005\t0.75\t0.40\r\nF\x01\t0.75\t0.40\r\n")
            << Rows{Heading, TwoHeading, TwoReference, "1\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35",
                    "2\t0.35\t\t0.22\t0.30\t0.29\t", "3\t0.10\t0.20\t9\t0.10\t0.40\t0.10\t",
                    "4\t1.5\t-0.25\t+2\t0.25\t1.75\t0.00",
                    "Cable-7-Fibre-000005\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35",
                    "F\x01\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35"}
            << QList<HeaderItem>{};
        // An empty file gives an empty report, without even the heading, and is not a rejection.
        QTest::newRow("empty B file") << Two("1\t0.1\t0.2\r\n") << QByteArray() << Rows{} << QList<HeaderItem>{};
        // One line break is enough to make a file non-empty, so the heading appears.
        QTest::newRow("no used line still gets the heading")
            << QByteArray("\n") << QByteArray("\n") << Rows{Heading} << QList<HeaderItem>{};
    }
    void twoFiles()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(Rows, rows);
        QFETCH(QList<HeaderItem>, items);
        const BuildOutcome out = BuildBidirReport(a, b);
        // Rejected is read only when it is set; an accepted report has no message to show.
        QVERIFY2(!out.Rejected, out.Rejected ? qPrintable(out.Rejected->Message) : "");
        QCOMPARE(TextsOf(out.Lines), rows);
        QCOMPARE(out.Items, items);
        // Through the line reader's general path, the same report.
        const BuildOutcome general = BuildBidirReport(NulBeforeBreaks(a), NulBeforeBreaks(b));
        QCOMPARE(TextsOf(general.Lines), rows);
        QCOMPARE(general.Items, items);
    }

    void rejections_data()
    {
        QTest::addColumn<QList<QByteArray>>("files"); // two: A, B; four: A odd, A even, B odd, B even
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("closeFirst");

        // Ends after its first data row, so the cases below can append more rows or a [HEADER]
        // section to it.
        const QByteArray w1310 = "Wl\t1310\r\nR\t-7\r\n1\t0.1\r\n";
        const QByteArray comparable = "Files are not comparable\nNo report will be created.";
        // Differs from the two-file message only in its last character, "!" in place of ".".
        const QByteArray comparableFour = "Files are not comparable\nNo report will be created!";
        QTest::newRow("A is ORL") << QList<QByteArray>{"ORL\t1310\r\nR\t-7\r\n", w1310} << Orl << false;
        QTest::newRow("B is ORL") << QList<QByteArray>{w1310, "ORL\t1310\r\nR\t-7\r\n"} << Orl << false;
        QTest::newRow("1310 against 1550")
            << QList<QByteArray>{w1310, "Wl\t1550\r\nR\t-7\r\n"} << comparable << false;
        // Equal wavelengths are not enough; the heading's label has to match too.
        QTest::newRow("labels differ")
            << QList<QByteArray>{w1310, "Xl\t1310\r\nR\t-7\r\n"} << comparable << false;
        QTest::newRow("B heading without wavelengths")
            << QList<QByteArray>{w1310, "Wl\r\nR\t-7\r\n"} << comparable << false;
        // Rejected because header lines follow [HEADER] in both files while A has one more data
        // row. This is the kind of rejection that expects CloseBeforeMessage to be true.
        QTest::newRow("A longer, both with headers")
            << QList<QByteArray>{w1310 + "2\t0.2\r\n[HEADER]\r\nA\tB\r\nC\tD\r\n", w1310 + "[HEADER]\r\nA\tB\r\nC\tD\r\n"}
            << Mismatch << true;
        QTest::newRow("B longer, both with headers")
            << QList<QByteArray>{w1310 + "[HEADER]\r\nA\tB\r\nC\tD\r\n", w1310 + "2\t0.2\r\n[HEADER]\r\nA\tB\r\nC\tD\r\n"}
            << Mismatch << true;

        // The odd pair is the first and third file, the even pair the second and fourth.
        QTest::newRow("four: odd pair not comparable")
            << QList<QByteArray>{w1310, w1310, "Wl\t1550\r\n", w1310} << comparableFour << false;
        QTest::newRow("four: even pair not comparable")
            << QList<QByteArray>{w1310, w1310, w1310, "Wl\t1550\r\n"} << comparableFour << false;
        // Each pair would be accepted by itself, but the odd pair has three wavelength columns and
        // the even pair four, so their rows can't share one heading.
        QTest::newRow("four: pairs with different wavelength cells")
            << QList<QByteArray>{"Wl\t1550\r\nRef\t-7\r\n1\t0.30\r\n", Two("2\t0.1\t0.2\r\n"),
                                 Two("1\t0.20\t0.40\r\n"), Two("2\t0.3\t0.4\r\n")}
            << comparableFour << false;
        QTest::newRow("four: A even is ORL")
            << QList<QByteArray>{w1310, "ORL\t1310\r\n", w1310, w1310} << Orl << false;
        // The files agree within each pair; it is the even pair's missing row, set against the odd
        // pair, that rejects.
        QTest::newRow("four: even pair shorter")
            << QList<QByteArray>{w1310 + "3\t0.3\r\n[HEADER]\r\nA\tB\r\n", w1310 + "[HEADER]\r\nA\tB\r\n",
                                 w1310 + "3\t0.3\r\n[HEADER]\r\nA\tB\r\n", w1310 + "[HEADER]\r\nA\tB\r\n"}
            << Mismatch << true;
        // All four files have six lines: the last one lacks a data row but has an extra header
        // line. An equal line count must not hide the shorter body.
        QTest::newRow("four: one file's body shorter")
            << QList<QByteArray>{w1310 + "3\t0.3\r\n[HEADER]\r\nA\tB\r\n", w1310 + "4\t0.4\r\n[HEADER]\r\nA\tB\r\n",
                                 w1310 + "3\t0.3\r\n[HEADER]\r\nA\tB\r\n", w1310 + "[HEADER]\r\nA\tB\r\nC\tD\r\n"}
            << Mismatch << true;
    }
    void rejections()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QByteArray, message);
        QFETCH(bool, closeFirst);
        // As given, and through the line reader's general path.
        for (const bool general : {false, true}) {
            // A fresh copy for each pass, because the transform below changes the list in place.
            QList<QByteArray> in = files;
            if (general)
                std::transform(in.begin(), in.end(), in.begin(), NulBeforeBreaks);
            // The number of files in the row chooses the builder.
            const BuildOutcome out = in.size() == 2 ? BuildBidirReport(in[0], in[1])
                                                    : BuildBidirOddEvenReport(in[0], in[1], in[2], in[3]);
            // Has to come first: it leaves the test when there is no rejection, before the next
            // lines read through Rejected.
            QVERIFY(out.Rejected);
            QCOMPARE(out.Rejected->Message, QString::fromLatin1(message));
            QCOMPARE(out.Rejected->CloseBeforeMessage, closeFirst);
            // A rejection must not carry a half-built report.
            QVERIFY(out.Lines.isEmpty());
        }
    }

    void fourFiles_data()
    {
        QTest::addColumn<QList<QByteArray>>("files"); // A odd, A even, B odd, B even
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<HeaderItem>>("items");

        // Rows alternate between the pairs, 1, 2, 3, 4, and the even files' "Rev" lines appear
        // nowhere. Header items are taken line by line across the four files, not file by file:
        // the models Q2 and Q3 come first, then the serial numbers 11 and 12.
        QTest::newRow("rows interleave, even heading and reference dropped, headers once")
            << QList<QByteArray>{
                   Two("1\t0.50\t0.30\r\n3\t0.35\t0.29\r\n[HEADER]\r\nQEL Model\tQ2\r\nQEL Serial #\t11\r\n"),
                   Two("2\t0.41\t0.30\r\n4\t0.01\t-0.01\r\n[HEADER]\r\nQEL Model\tQ2\r\nQEL Serial #\t11\r\n", "Rev\t-1\t-2\r\n"),
                   Two("1\t0.75\t0.40\r\n3\t0.22\t0.30\r\n[HEADER]\r\nQEL Model\tQ2\r\nQEL Serial #\t12\r\n"),
                   Two("2\t0.40\t0.31\r\n4\t0.00\t0.00\r\n[HEADER]\r\nQEL Model\tQ3\r\nQEL Serial #\t12\r\n", "Rev\t-3\t-4\r\n")}
            << Rows{Heading, TwoHeading, TwoReference, "1\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35",
                    "2\t0.41\t0.30\t0.40\t0.31\t0.41\t0.31", "3\t0.35\t0.29\t0.22\t0.30\t0.29\t0.30",
                    "4\t0.01\t-0.01\t0.00\t0.00\t0.01\t-0.01"}
            << Items({{"QEL Model", "Q2"}, {"QEL Model", "Q3"}, {"QEL Serial #", "11"}, {"QEL Serial #", "12"}});
        // A even's "y" repeats B odd's and is dropped, but stays A even's most
        // recent item: B even's later "y" is dropped against it.
        QTest::newRow("most recent items count when not added")
            << QList<QByteArray>{Two("[HEADER]\r\nN\tx\r\nN\tp\r\n"), Two("[HEADER]\r\nN\ty\r\nno tab\r\n"),
                                 Two("[HEADER]\r\nN\ty\r\nN\tq\r\n"), Two("[HEADER]\r\nN\tz\r\nN\ty\r\n")}
            << Rows{Heading, TwoHeading, TwoReference}
            << Items({{"N", "x"}, {"N", "y"}, {"N", "z"}, {"N", "p"}, {"N", "q"}});
        // The single common wavelength is averaged in both pairs: 0.285 and 0.3 give 0.2925, shown
        // as 0.29, while the measured 0.285 keeps its three decimals.
        QTest::newRow("one wavelength at location A")
            << QList<QByteArray>{"Wl\t1550\r\nRef\t-7\r\n1\t0.30\r\n", "Wl\t1550\r\nRef\t-7\r\n2\t0.285\r\n",
                                 Two("1\t0.1\t0.40\r\n", "Ref\t-7\t-8\r\n"), Two("2\t0.1\t0.3\r\n", "Ref\t-7\t-8\r\n")}
            << Rows{Heading, "Wl\t1550nm\t1310nm\t1550nm\t1550nm", "Ref\t-7dBm\t-7dBm\t-8dBm\t",
                    "1\t0.30\t0.1\t0.40\t0.35", "2\t0.285\t0.1\t0.3\t0.29"}
            << QList<HeaderItem>{};
        // One empty file among the four empties the whole report, though the other three have a
        // heading and a reference.
        QTest::newRow("a file empty") << QList<QByteArray>{Two(""), Two(""), Two(""), QByteArray()} << Rows{}
                                      << QList<HeaderItem>{};
    }
    void fourFiles()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(Rows, rows);
        QFETCH(QList<HeaderItem>, items);
        // The order matters: both of A's files come first, then both of B's, not odd with odd.
        const BuildOutcome out = BuildBidirOddEvenReport(files[0], files[1], files[2], files[3]);
        QVERIFY2(!out.Rejected, out.Rejected ? qPrintable(out.Rejected->Message) : "");
        QCOMPARE(TextsOf(out.Lines), rows);
        QCOMPARE(out.Items, items);
        const BuildOutcome general = BuildBidirOddEvenReport(NulBeforeBreaks(files[0]), NulBeforeBreaks(files[1]),
                                                             NulBeforeBreaks(files[2]), NulBeforeBreaks(files[3]));
        QCOMPARE(TextsOf(general.Lines), rows);
        QCOMPARE(general.Items, items);
    }
};

// Runs without creating an application object, so code tested here can't rely on one.
QTEST_APPLESS_MAIN(TestBidirBuilders)
#include "tst_bidirbuilders.moc"
