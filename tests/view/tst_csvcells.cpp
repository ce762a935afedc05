// The cells of the program's CSV files: numbers written bare, text guarded
// where a spreadsheet would run it as a formula, whichever looks alike.
#include "doc/ExactDecimal.h"
#include "view/CsvCell.h"
#include "view/CsvText.h"

#include <QtTest>

namespace {

// The text must be a number that Parse accepts, since its result is dereferenced at once.
ExactDecimal Decimal(const char *text) { return *ExactDecimal::Parse(text); }

} // namespace

class TestCsvCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Field() already runs while the table is built, so the first column holds finished output and
    // fields() only compares two byte arrays.
    void fields_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("failing margin") << CsvCell::Number(Decimal("-0.09"), 2).Field() << QByteArray("-0.09");
        // -0.125 lies exactly between -0.12 and -0.13, so it shows which way a tie goes.
        QTest::newRow("margin rounded half away from zero") << CsvCell::Number(Decimal("-0.125"), 2).Field() << QByteArray("-0.13");
        // The third argument divides: 1.27 / 3 = 0.4233, written with two decimals as 0.42.
        QTest::newRow("mean of three") << CsvCell::Number(Decimal("1.27"), 2, 3).Field() << QByteArray("0.42");
        // Without a number of decimals the value is written in full, but the trailing zero goes.
        QTest::newRow("budget, every digit") << CsvCell::Number(Decimal("0.40")).Field() << QByteArray("0.4");
        QTest::newRow("count") << CsvCell::Number(12).Field() << QByteArray("12");
        QTest::newRow("fiber number") << CsvCell::Fibre("12").Field() << QByteArray("12");
        // Fibre decides by content: "12" above stays bare, while this name gets the apostrophe
        // that keeps a spreadsheet from evaluating it.
        QTest::newRow("fiber named as a formula") << CsvCell::Fibre("=1+2").Field() << QByteArray("'=1+2");
        QTest::newRow("fiber named with a comma") << CsvCell::Fibre("1,2").Field() << QByteArray("\"1,2\"");
        // The single byte E9 comes out as the two bytes C3 A9, its character in UTF-8.
        QTest::newRow("fiber of 8-bit text") << CsvCell::Fibre("12\xe9").Field() << QByteArray("12\xc3\xa9");
        QTest::newRow("empty") << CsvCell().Field() << QByteArray();
        // Text is guarded as before: a number with its unit is text.
        QTest::newRow("text: margin with its unit") << CsvCell(QStringLiteral("-0.09 dB (fiber 12)")).Field()
                                                    << QByteArray("'-0.09 dB (fiber 12)");
        QTest::newRow("text: sum") << CsvCell(QStringLiteral("-1+2")).Field() << QByteArray("'-1+2");
        // Both rules apply at once: the apostrophe goes inside the quotes, and the quotes in the
        // text are doubled.
        QTest::newRow("text: link") << CsvCell(QStringLiteral("=HYPERLINK(\"http://x\")")).Field()
                                    << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
    }
    void fields()
    {
        QFETCH(QByteArray, field);
        QTEST(field, "expected");
    }

    void lineOfTextAndNumbers()
    {
        // Plain strings become text cells, so "@x" is guarded while the number -0.05 stays bare.
        // The empty cell still takes its place between two commas, and the line ends with CR LF.
        const QList<CsvCell> cells = {QStringLiteral("1550nm"), CsvCell::Number(Decimal("-0.05"), 2), CsvCell::Fibre("1"),
                                      CsvCell(), QStringLiteral("@x")};
        QCOMPARE(CsvText::Line(cells), QByteArray("1550nm,-0.05,1,,'@x\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestCsvCells)
#include "tst_csvcells.moc"
