// Exact decimal rounding and the bidirectional average of two loss cells.
#include "doc/DecimalAverage.h"

#include <QtTest>

using Text = std::optional<QByteArray>;
Q_DECLARE_METATYPE(Text)

class TestDecimalAverage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void average_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<Text>("average");

        // Halves away from zero, from the cells' decimal text.
        QTest::newRow("0.625") << QByteArray("0.50") << QByteArray("0.75") << Text("0.63");
        QTest::newRow("0.285") << QByteArray("0.35") << QByteArray("0.22") << Text("0.29");
        QTest::newRow("0.295") << QByteArray("0.29") << QByteArray("0.30") << Text("0.30");
        QTest::newRow("0.005") << QByteArray("0.01") << QByteArray("0.00") << Text("0.01");
        QTest::newRow("-0.005") << QByteArray("-0.01") << QByteArray("0.00") << Text("-0.01");
        QTest::newRow("-7.575") << QByteArray("-7.25") << QByteArray("-7.90") << Text("-7.58");
        QTest::newRow("ordinary") << QByteArray("0.30") << QByteArray("0.40") << Text("0.35");
        QTest::newRow("below a half") << QByteArray("12.3456") << QByteArray("0.0004") << Text("6.17");
        QTest::newRow("integers") << QByteArray("1") << QByteArray("2") << Text("1.50");
        QTest::newRow("LOW values") << QByteArray("-99.5") << QByteArray("-100") << Text("-99.75");
        QTest::newRow("signs, spaces, bare points") << QByteArray("+.5") << QByteArray(" 5. ") << Text("2.75");
        QTest::newRow("mixed signs") << QByteArray("-0.30") << QByteArray("0.10") << Text("-0.10");
        // The sign where C prints one: a negative value that rounds to zero.
        QTest::newRow("-0.002") << QByteArray("-0.004") << QByteArray("0.000") << Text("-0.00");
        QTest::newRow("-0 and -0") << QByteArray("-0") << QByteArray("-0.00") << Text("-0.00");
        QTest::newRow("x and -x") << QByteArray("0.004") << QByteArray("-0.004") << Text("0.00");
        // Exact for any length: these sum to exactly 0.01, a half.
        QTest::newRow("long digits")
            << QByteArray("0.0049999999999999999999") << QByteArray("0.0050000000000000000001") << Text("0.01");
        QTest::newRow("carry through")
            << QByteArray("99999999999999999999.995") << QByteArray("0") << Text("50000000000000000000.00");
        QTest::newRow("too long for 64 bits once aligned")
            << QByteArray("12345678901234567") << QByteArray("0.5") << Text("6172839450617283.75");
        // No average against something that is not plain decimal text: a
        // number read some other way could be a misreading.
        QTest::newRow("exponent") << QByteArray("5e-1") << QByteArray("0.75") << Text();
        QTest::newRow("exponent, both") << QByteArray("-1e-3") << QByteArray("-1e-3") << Text();
        QTest::newRow("decimal comma") << QByteArray("3,50") << QByteArray("0.5") << Text();
        QTest::newRow("hexadecimal") << QByteArray("0x10") << QByteArray("0.5") << Text();
        QTest::newRow("double sign") << QByteArray("--3.5") << QByteArray("0.5") << Text();
        QTest::newRow("empty") << QByteArray("") << QByteArray("0.5") << Text();
        QTest::newRow("blank") << QByteArray("0.5") << QByteArray(" ") << Text();
        QTest::newRow("word") << QByteArray("LOW") << QByteArray("0.5") << Text();
        QTest::newRow("unit") << QByteArray("0.5dB") << QByteArray("0.5") << Text();
        QTest::newRow("two points") << QByteArray("1.2.3") << QByteArray("0") << Text();
        QTest::newRow("sign only") << QByteArray("-") << QByteArray("0") << Text();
        QTest::newRow("point only") << QByteArray(".") << QByteArray("0") << Text();
        QTest::newRow("infinity") << QByteArray("inf") << QByteArray("0") << Text();
        QTest::newRow("nan") << QByteArray("0") << QByteArray("nan") << Text();
        QTest::newRow("two cells") << QByteArray("0.1\t0.2") << QByteArray("0") << Text();
    }
    void average()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(Text, average);
        QCOMPARE(AverageLossCells(a, b), average);
        QCOMPARE(AverageLossCells(b, a), average);
    }

    // The allocation-free path for cells as the units write them against the
    // general path, which takes any cell with a space: every pair of values
    // from -2.50 to 2.50 in the forms with no, one and two decimals.
    void unitCellsMatchTheGeneralPath()
    {
        QList<QByteArray> cells;
        for (int hundredths = -250; hundredths <= 250; hundredths += 7) {
            const QByteArray sign = hundredths < 0 ? "-" : "";
            const int magnitude = std::abs(hundredths);
            cells << sign + QByteArray::number(magnitude / 100) + '.'
                    + QByteArray::number(magnitude % 100).rightJustified(2, '0');
            cells << sign + QByteArray::number(magnitude / 10) + '.' + QByteArray::number(magnitude % 10);
            cells << sign + QByteArray::number(magnitude / 100);
        }
        cells << "+1.5" << ".25" << "7." << "-0" << "123456789012.34";
        QByteArray written(UnitAverageRoom, '\0');
        for (const QByteArray &a : cells) {
            for (const QByteArray &b : cells) {
                const char *end = WriteUnitAverageLoss(written.data(), a, b);
                QVERIFY2(end, (a + " and " + b).constData());
                QCOMPARE(QByteArray(written.constData(), end - written.constData()), AverageLossCells(' ' + a, b).value());
            }
        }
        // Others are left to the general path.
        for (const char *other : {"", " 1.5", "1.234", "5e-1", "-", ".", "1234567890123.45", "LOW"})
            QVERIFY2(!WriteUnitAverageLoss(written.data(), other, "0.5"), other);
    }

    void round_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<Text>("rounded");
        QTest::newRow("half up") << QByteArray("0.25") << 1 << Text("0.3");
        QTest::newRow("negative half") << QByteArray("-0.25") << 1 << Text("-0.3");
        QTest::newRow("below half") << QByteArray("0.24") << 1 << Text("0.2");
        QTest::newRow("negative to zero") << QByteArray("-0.04") << 1 << Text("-0.0");
        QTest::newRow("padded") << QByteArray("7") << 1 << Text("7.0");
        QTest::newRow("carry") << QByteArray("9.96") << 1 << Text("10.0");
        QTest::newRow("carry negative") << QByteArray("-99.95") << 1 << Text("-100.0");
        QTest::newRow("leading zeros") << QByteArray("007.50") << 1 << Text("7.5");
        QTest::newRow("two places") << QByteArray("0.125") << 2 << Text("0.13");
        QTest::newRow("no places") << QByteArray("12.5") << 0 << Text("13");
        QTest::newRow("long, below half") << QByteArray("0.04999999999999999999") << 1 << Text("0.0");
        QTest::newRow("long, half") << QByteArray("-0.05000000000000000000") << 1 << Text("-0.1");
        QTest::newRow("word") << QByteArray("abc") << 1 << Text();
        QTest::newRow("exponent") << QByteArray("1e2") << 1 << Text();
    }
    void round()
    {
        QFETCH(QByteArray, cell);
        QFETCH(int, decimals);
        QFETCH(Text, rounded);
        QCOMPARE(RoundDecimalText(cell, decimals), rounded);
    }
};

QTEST_APPLESS_MAIN(TestDecimalAverage)
#include "tst_decimalaverage.moc"
