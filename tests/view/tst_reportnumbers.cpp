// Reading numbers from report cells and the one-decimal display of losses.
#include "view/ReportNumbers.h"

#include <QtTest>
#include <limits>

// Table-driven checks of OneDecimalLoss, LeadingInt and LeadingFloat. Qt Test pairs each slot with
// the slot of the same name ending in _data, and runs it once for each row added there. Inputs and
// results are raw bytes, so a leading blank or a kept minus sign counts in the comparison.
class TestReportNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneDecimal_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("rounds down") << QByteArray("-1.26") << QByteArray("-1.3");
        QTest::newRow("blank before non-negative") << QByteArray("0.47") << QByteArray(" 0.5");
        // The nearest float to 0.35 is about 0.34999999, which would print as 0.3. Expecting 0.4
        // pins rounding to the decimal digits of the text.
        QTest::newRow("half away from zero") << QByteArray("0.35") << QByteArray(" 0.4");
        QTest::newRow("half that C would round to even") << QByteArray("0.25") << QByteArray(" 0.3");
        QTest::newRow("negative half") << QByteArray("-0.25") << QByteArray("-0.3");
        // Only the second decimal decides. Rounding in steps would go 7.249, 7.25, 7.3.
        QTest::newRow("below half") << QByteArray("-7.249") << QByteArray("-7.2");
        QTest::newRow("carry through nines") << QByteArray("99.96") << QByteArray(" 100.0");
        QTest::newRow("negative rounding to zero keeps its sign") << QByteArray("-0.04") << QByteArray("-0.0");
        QTest::newRow("no whole digits") << QByteArray(".05") << QByteArray(" 0.1");
        QTest::newRow("leading zeros and plus") << QByteArray(" +007.25") << QByteArray(" 7.3");
        QTest::newRow("integer") << QByteArray("-99") << QByteArray("-99.0");
        // The same value as "0.25" above, yet 0.2 here: an exponent leaves the digit-wise path,
        // and the exact half 0.25 then rounds to the even digit.
        QTest::newRow("exponent form through single precision") << QByteArray("2.5e-1") << QByteArray(" 0.2");
        QTest::newRow("trailing text through single precision") << QByteArray("-1.26dB") << QByteArray("-1.3");
        QTest::newRow("not a number reads as zero") << QByteArray("n/a") << QByteArray(" 0.0");
    }
    void oneDecimal()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QByteArray, shown);
        QCOMPARE(OneDecimalLoss(cell), shown);
    }

    void leadingNumbers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isInt");
        QTest::addColumn<int>("intValue");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<float>("floatValue");
        QTest::newRow("plain") << QByteArray("12") << true << 12 << true << 12.0f;
        QTest::newRow("blanks and sign") << QByteArray(" \t-4x") << true << -4 << true << -4.0f;
        QTest::newRow("decimal comma stops the number") << QByteArray("2,5") << true << 2 << true << 2.0f;
        QTest::newRow("fraction only") << QByteArray(".5") << false << 0 << true << 0.5f;
        // The integer reading stops at the "e" and gives 1, while the float reading takes the
        // exponent and gives 100.
        QTest::newRow("exponent") << QByteArray("1e2dB") << true << 1 << true << 100.0f;
        QTest::newRow("dangling exponent") << QByteArray("3e") << true << 3 << true << 3.0f;
        QTest::newRow("word") << QByteArray("abc") << false << 0 << false << 0.0f;
        QTest::newRow("empty") << QByteArray() << false << 0 << false << 0.0f;
        // Overflow still counts as a number: the int result is held at INT_MAX, not wrapped or
        // reported as absent.
        QTest::newRow("int overflow clamps") << QByteArray("99999999999999999999") << true << INT_MAX << true << 1e20f;
        QTest::newRow("float overflow is infinite")
            << QByteArray("-1e400") << true << -1 << true << -std::numeric_limits<float>::infinity();
    }
    void leadingNumbers()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isInt);
        QFETCH(int, intValue);
        QFETCH(bool, isFloat);
        QFETCH(float, floatValue);
        // QCOMPARE leaves the function on a mismatch, so the dereference below is reached only
        // when a value is present. For rows with false, the 0 in the value column is a filler that
        // is not compared.
        QCOMPARE(LeadingInt(text).has_value(), isInt);
        if (isInt)
            QCOMPARE(*LeadingInt(text), intValue);
        QCOMPARE(LeadingFloat(text).has_value(), isFloat);
        if (isFloat)
            QCOMPARE(*LeadingFloat(text), floatValue);
    }
};

QTEST_GUILESS_MAIN(TestReportNumbers)
#include "tst_reportnumbers.moc"
