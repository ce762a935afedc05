// The summary block's figures: exact decimals, per-wavelength budgets, LOW
// rows, margins and the result line.
#include "doc/ExactDecimal.h"
#include "doc/ReportSummary.h"

#include <QtTest>

namespace {

// Follows a loss report's figures from single decimals to the finished summary. Numbers are read,
// combined and rounded; a budget text is turned into one limit for each of two wavelengths; then
// SummariseReport takes the rows, the budget text and a flag, and its result is checked as text
// lines, verdict and table. The input reports are put together by Report, with one of two captions
// for one-way and two-way measurements. Expected figures are written out as text, so digits, signs
// and wording count as much as the values.
const QByteArray Uni = "\tLoss A => B";
// The two-way caption covers three groups of columns: A to B, B to A, and the averages of both.
const QByteArray Bidir = "\tLoss A => B\t\tLoss B => A\t\tBiDirectional Loss";

// Builds the rows in the order SummariseReport is given them: caption, wavelength heading,
// reference row, then the fibres. Cells are separated by TABs, and the first cell of a fibre row
// is its number.
ReportRows Report(const QByteArray &caption, const QByteArray &heading, const QByteArrayList &rows)
{
    // The reference row has the same two values in every case, also under a heading with one
    // wavelength or several. Its negative dBm values must not turn up in the losses.
    ReportRows lines = {{caption}, {heading}, {"Ref\t-7.25dBm\t-7.90dBm"}};
    for (const QByteArray &row : rows)
        lines.append({row});
    return lines;
}

} // namespace

// Slots ending in _data fill a table, and Qt Test runs the slot of the same name once for each of
// its rows.
class TestReportSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exactDecimal_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("op");
        QTest::addColumn<QByteArray>("b");
        // The divisor is applied inside the rounding, so a mean is rounded once, from the exact
        // sum.
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QByteArray>("rounded");

        QTest::newRow("sum of decimal halves") << QByteArray("0.35") << QByteArray("+") << QByteArray("0.3") << 1 << QByteArray("0.65");
        // The sum 1.07 divided by 2 is 0.535, a half at the second decimal, which goes up to 0.54.
        QTest::newRow("mean, a half") << QByteArray("0.53") << QByteArray("+") << QByteArray("0.54") << 2 << QByteArray("0.54");
        // Here 1.05 divided by 3 is exactly 0.35, so there is nothing to round.
        QTest::newRow("mean, below a half") << QByteArray("0.53") << QByteArray("+") << QByteArray("0.52") << 3 << QByteArray("0.35");
        // The difference is -0.005; a half moves away from zero, giving -0.01 and not 0.00.
        QTest::newRow("negative half away from zero") << QByteArray("-0.004") << QByteArray("-") << QByteArray("0.001") << 1 << QByteArray("-0.01");
        // The exact result is -0.004. It rounds to zero but keeps the minus sign, which tells a
        // value just below zero from a true zero as in the next case.
        QTest::newRow("small negative keeps its sign") << QByteArray("0.5") << QByteArray("-") << QByteArray("0.504") << 1 << QByteArray("-0.00");
        QTest::newRow("exactly zero") << QByteArray("0.50") << QByteArray("-") << QByteArray("0.5") << 1 << QByteArray("0.00");
        QTest::newRow("product") << QByteArray("2000") << QByteArray("*") << QByteArray("0.0035") << 1 << QByteArray("7.00");
        // Both operands have more significant digits than a double can hold, so they have to be
        // added as decimals.
        QTest::newRow("long digits") << QByteArray("0.0049999999999999999999") << QByteArray("+")
                                     << QByteArray("0.0050000000000000000001") << 1 << QByteArray("0.01");
        // Leading reads exponents with either letter case and ignores the text after the number:
        // 0.5 + 12.5 is 13.
        QTest::newRow("exponent") << QByteArray("5e-1 rest") << QByteArray("+") << QByteArray("1.25E1") << 1 << QByteArray("13.00");
    }
    void exactDecimal()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, op);
        QFETCH(QByteArray, b);
        QFETCH(int, divisor);
        // The results are used without a check, so every a and b in the table must begin with a
        // number.
        const ExactDecimal x = *ExactDecimal::Leading(a);
        const ExactDecimal y = *ExactDecimal::Leading(b);
        const ExactDecimal result = op == "+" ? x + y : (op == "-" ? x - y : x * y);
        QTEST(result.Rounded(2, divisor), "rounded");
    }

    // Leading takes the number at the start and stops at the first character that does not belong
    // to it; Parse accepts blanks around the number but nothing else.
    void readsNumbers()
    {
        QVERIFY(!ExactDecimal::Leading(""));
        QVERIFY(!ExactDecimal::Leading("LOW"));
        QVERIFY(!ExactDecimal::Leading("-."));
        // The comma ends the number for Leading. Decimal commas are accepted by ReadLossBudget, as
        // the budget cases show.
        QCOMPARE(ExactDecimal::Leading(" 2,5")->Text(), QByteArray("2"));
        // Text gives the shortest form, so the trailing zero of -0.050 is dropped.
        QCOMPARE(ExactDecimal::Parse(" -0.050 ")->Text(), QByteArray("-0.05"));
        QVERIFY(!ExactDecimal::Parse("0.5dB"));
        // Equality goes by value and not by the number of decimals written.
        QVERIFY(*ExactDecimal::Parse("0.50") == *ExactDecimal::Parse("0.5"));
        QVERIFY(*ExactDecimal::Parse("-99") < *ExactDecimal::Parse("-98.99"));
    }

    void budgets_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("first"); // empty: no check
        QTest::addColumn<QByteArray>("second");
        // A single number serves as the limit for both wavelengths.
        QTest::newRow("one number") << QByteArray("2.0") << QByteArray("2") << QByteArray("2");
        QTest::newRow("per wavelength") << QByteArray("2.6/1.9") << QByteArray("2.6") << QByteArray("1.9");
        QTest::newRow("blanks and dB around the numbers") << QByteArray(" 2.6 dB / 1.9dB ") << QByteArray("2.6") << QByteArray("1.9");
        QTest::newRow("unit after it") << QByteArray("3dB") << QByteArray("3") << QByteArray("3");
        QTest::newRow("decimal comma") << QByteArray("2,5") << QByteArray("2.5") << QByteArray("2.5");
        // The slash separates the two limits and the comma is a decimal sign, so 2,6/1,9 is read
        // as two numbers and not four.
        QTest::newRow("decimal commas per wavelength") << QByteArray("2,6/1,9") << QByteArray("2.6") << QByteArray("1.9");
        QTest::newRow("no leading digit") << QByteArray(".5") << QByteArray("0.5") << QByteArray("0.5");
        QTest::newRow("hexadecimal") << QByteArray("0x1") << QByteArray() << QByteArray();
        QTest::newRow("three numbers") << QByteArray("1/2/3") << QByteArray() << QByteArray();
        // A budget may not have an exponent, although ExactDecimal::Leading reads one.
        QTest::newRow("exponent") << QByteArray("1e1") << QByteArray() << QByteArray();
        QTest::newRow("two commas") << QByteArray("2,5,1") << QByteArray() << QByteArray();
        QTest::newRow("words after it") << QByteArray("2.5 max") << QByteArray() << QByteArray();
        QTest::newRow("not a number") << QByteArray("abc") << QByteArray() << QByteArray();
        QTest::newRow("a point alone") << QByteArray(".") << QByteArray() << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
        // Once there is a slash, both sides must be numbers; the readable 2.6 is not used alone.
        QTest::newRow("slash without a second") << QByteArray("2.6/x") << QByteArray() << QByteArray();
        QTest::newRow("slash at the end") << QByteArray("2.6/") << QByteArray() << QByteArray();
    }
    void budgets()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, first);
        const auto budget = ReadLossBudget(text);
        // An empty first column stands for a text that must be refused, and the second column is
        // then not looked at.
        QCOMPARE(budget.has_value(), !first.isEmpty());
        if (budget) {
            QCOMPARE((*budget)[0].Text(), first);
            QTEST((*budget)[1].Text(), "second");
        }
    }

    // An empty string means the budget can be used; otherwise the message quotes the text as it
    // was typed.
    void budgetProblems()
    {
        QCOMPARE(LossBudgetProblem(QStringLiteral("2,5")), QString());
        QCOMPARE(LossBudgetProblem(QStringLiteral("0x1")), QStringLiteral("Loss budget \"0x1\" is not a number of dB."));
        // A no-break space is not taken as a blank before the unit, unlike the plain space in "
        // 2.6 dB ".
        QCOMPARE(LossBudgetProblem(QStringLiteral("2.5\u00a0dB")), QStringLiteral("Loss budget \"2.5\u00a0dB\" is not a number of dB."));
        // Six characters and 24 blanks make 30, one over the limit. The length is what gets
        // reported, even though the text begins with a usable number.
        const QString longText = QStringLiteral("2.6 dB") + QString(24, QLatin1Char(' '));
        QCOMPARE(LossBudgetProblem(longText), QStringLiteral("Loss budget \"%1\" is longer than 29 characters.").arg(longText));
    }

    // Each case: a report, its budget, and the summary as text lines.
    void summary_data()
    {
        QTest::addColumn<ReportRows>("lines");
        QTest::addColumn<QByteArray>("budget");
        // Whether the budget is to be used at all; the budget text alone does not switch the check
        // on.
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::addColumn<int>("verdict");

        const QByteArray uniHeading = "Wavelength\t1310nm\t1550nm";
        // The three fibres that all show 0.5 at 0.1 dB: two are over 0.5.
        QTest::newRow("uni, the 0.5 budget") << Report(Uni, uniHeading, {"1\t0.53\t0.20", "2\t0.54\t0.21", "3\t0.47\t0.22"})
            << QByteArray("0.5") << true
            << QByteArrayList{"Summary",
                              "1310nm: 3 fibers, largest loss 0.54 dB (fiber 2), mean loss 0.51 dB; budget 0.5 dB, 2 over budget, smallest margin -0.04 dB (fiber 2)",
                              "1550nm: 3 fibers, largest loss 0.22 dB (fiber 3), mean loss 0.21 dB; budget 0.5 dB, 0 over budget, smallest margin 0.28 dB (fiber 3)",
                              "Result: FAIL - 2 of 3 fibers over budget"}
            << int(LinkVerdict::Fail);
        // A loss equal to its limit is within it: 2.00 against 2.0 leaves a margin of 0.00. Losses
        // and margins have two decimals, while the budget is shown in its shortest form, so 2.0
        // appears as 2.
        QTest::newRow("exactly on the budget passes, ties keep the first fibre")
            << Report(Uni, uniHeading, {"1\t2.00\t1.90", "2\t2.0\t1.9"}) << QByteArray("2.0/1.9") << true
            << QByteArrayList{"Summary",
                              "1310nm: 2 fibers, largest loss 2.00 dB (fiber 1), mean loss 2.00 dB; budget 2 dB, 0 over budget, smallest margin 0.00 dB (fiber 1)",
                              "1550nm: 2 fibers, largest loss 1.90 dB (fiber 1), mean loss 1.90 dB; budget 1.9 dB, 0 over budget, smallest margin 0.00 dB (fiber 1)",
                              "Result: PASS"}
            << int(LinkVerdict::Pass);
        // Each column is held to its own limit: 2.5 is under 2.6, but 2.0 is over 1.9. The result
        // line counts fibres, and a fibre over the limit at one wavelength is enough to fail the
        // link.
        QTest::newRow("per-wavelength budget decides") << Report(Uni, uniHeading, {"1\t2.5\t2.0", "2\t1.0\t1.0"})
            << QByteArray("2.6/1.9") << true
            << QByteArrayList{"Summary",
                              "1310nm: 2 fibers, largest loss 2.50 dB (fiber 1), mean loss 1.75 dB; budget 2.6 dB, 0 over budget, smallest margin 0.10 dB (fiber 1)",
                              "1550nm: 2 fibers, largest loss 2.00 dB (fiber 1), mean loss 1.50 dB; budget 1.9 dB, 1 over budget, smallest margin -0.10 dB (fiber 1)",
                              "Result: FAIL - 1 of 2 fibers over budget"}
            << int(LinkVerdict::Fail);
        // Mean of 0.01 and 0.00 is 0.005: a half at the rounding, away from zero.
        QTest::newRow("mean at a half, LOW and an empty cell")
            << Report(Uni, "Wavelength\t1310nm", {"1\t0.01", "2\t0.00", "3\t-99.00", "4\t"}) << QByteArray("1.5") << true
            << QByteArrayList{"Summary",
                              "1310nm: 3 fibers (1 LOW), largest loss 0.01 dB (fiber 1), mean loss 0.01 dB; budget 1.5 dB, 1 over budget, smallest margin 1.49 dB (fiber 1)",
                              "Result: FAIL - 1 of 3 fibers over budget (1 LOW)"}
            << int(LinkVerdict::Fail);
        // The averages are checked; a LOW direction makes its average LOW.
        QTest::newRow("bidirectional averages")
            << Report(Bidir, "Wl\t1310nm\t1550nm\t1310nm\t1550nm\t1310nm\t1550nm",
                      {"1\t0.50\t0.30\t0.75\t0.40\t0.63\t0.35", "2\t9.00\t0.30\t0.10\t-99.50\t4.55\t-49.60",
                       "3\t0.40\t0.40\t0.30\t0.30\t\t"})
            << QByteArray("1.0") << true
            << QByteArrayList{"Summary",
                              "1310nm: 2 fibers, largest loss 4.55 dB (fiber 2), mean loss 2.59 dB; budget 1 dB, 1 over budget, smallest margin -3.55 dB (fiber 2)",
                              "1550nm: 2 fibers (1 LOW), largest loss 0.35 dB (fiber 1), mean loss 0.35 dB; budget 1 dB, 1 over budget, smallest margin 0.65 dB (fiber 1)",
                              "Result: FAIL - 1 of 2 fibers over budget (1 LOW)"}
            << int(LinkVerdict::Fail);
        // One wavelength both ways: the average is the one value checked.
        QTest::newRow("bidirectional, one wavelength")
            << Report(Bidir, "Wavelength\t1310nm\t1310nm\t1310nm", {"1\t0.50\t0.70\t0.60", "2\t0.20\t0.30\t0.25"})
            << QByteArray("0.6") << true
            << QByteArrayList{"Summary",
                              "1310nm: 2 fibers, largest loss 0.60 dB (fiber 1), mean loss 0.43 dB; budget 0.6 dB, 0 over budget, smallest margin 0.00 dB (fiber 1)",
                              "Result: PASS"}
            << int(LinkVerdict::Pass);
        // The average -49.25 would pass any limit as a plain number. The -99.00 in one direction
        // makes it LOW instead: fibre 1 counts as over budget but stays out of the largest loss,
        // the mean and the margin, which come from 0.25 alone.
        QTest::newRow("bidirectional, one wavelength, LOW one way")
            << Report(Bidir, "Wavelength\t1310nm\t1310nm\t1310nm", {"1\t0.50\t-99.00\t-49.25", "2\t0.20\t0.30\t0.25"})
            << QByteArray("2.0") << true
            << QByteArrayList{"Summary",
                              "1310nm: 2 fibers (1 LOW), largest loss 0.25 dB (fiber 2), mean loss 0.25 dB; budget 2 dB, 1 over budget, smallest margin 1.75 dB (fiber 2)",
                              "Result: FAIL - 1 of 2 fibers over budget (1 LOW)"}
            << int(LinkVerdict::Fail);
        // A measured 1310 and 1550, B only 1550: the average is the report's
        // second wavelength and takes the second budget.
        QTest::newRow("bidirectional, the second wavelength common")
            << Report(Bidir, "Wavelength\t1310nm\t1550nm\t1550nm\t1550nm", {"1\t0.90\t0.30\t0.50\t0.40", "2\t0.90\t0.60\t0.70\t0.65"})
            << QByteArray("0.5/0.6") << true
            << QByteArrayList{"Summary",
                              "1550nm: 2 fibers, largest loss 0.65 dB (fiber 2), mean loss 0.53 dB; budget 0.6 dB, 1 over budget, smallest margin -0.05 dB (fiber 2)",
                              "Result: FAIL - 1 of 2 fibers over budget"}
            << int(LinkVerdict::Fail);
        // A only 1550, B 1310 and 1550: A's one wavelength is the report's first.
        QTest::newRow("bidirectional, A one wavelength, B two")
            << Report(Bidir, "Wavelength\t1550nm\t1310nm\t1550nm\t1550nm", {"1\t0.30\t9.00\t0.50\t0.40"})
            << QByteArray("0.5/0.1") << true
            << QByteArrayList{"Summary",
                              "1550nm: 1 fibers, largest loss 0.40 dB (fiber 1), mean loss 0.40 dB; budget 0.5 dB, 0 over budget, smallest margin 0.10 dB (fiber 1)",
                              "Result: PASS"}
            << int(LinkVerdict::Pass);
        // Two of three columns would be a verdict on part of the link.
        QTest::newRow("three wavelengths: not checked")
            << Report(Uni, "Wavelength\t1310nm\t1550nm\t1625nm", {"1\t0.50\t0.40\t0.99"}) << QByteArray("0.9") << true
            << QByteArrayList{"Summary", "Result: not checked - the report has more than two wavelengths"}
            << int(LinkVerdict::NotChecked);
        // There are just two average columns, yet each direction has three wavelengths, so the
        // report is not checked. With the limit at 0.1 the averages of 0.5 and 0.4 would otherwise
        // fail.
        QTest::newRow("bidirectional, three wavelengths: not checked")
            << Report(Bidir, "Wl\t1310nm\t1550nm\t1625nm\t1310nm\t1550nm\t1625nm\t1310nm\t1550nm",
                      {"1\t0.5\t0.4\t0.9\t0.5\t0.4\t0.9\t0.5\t0.4"})
            << QByteArray("0.1") << true
            << QByteArrayList{"Summary", "Result: not checked - the report has more than two wavelengths"}
            << int(LinkVerdict::NotChecked);
        // Fibre 1 is far over 0.1, but with the flag off the budget part is left out of the lines
        // and the verdict stays NotChecked.
        QTest::newRow("budget not applied") << Report(Uni, uniHeading, {"1\t0.53\t0.20"}) << QByteArray("0.1") << false
            << QByteArrayList{"Summary", "1310nm: 1 fibers, largest loss 0.53 dB (fiber 1), mean loss 0.53 dB",
                              "1550nm: 1 fibers, largest loss 0.20 dB (fiber 1), mean loss 0.20 dB",
                              "Result: no loss budget applied"}
            << int(LinkVerdict::NotChecked);
        // A budget that cannot be read ends up like one that was not applied: the losses are still
        // listed, without limit or margin.
        QTest::newRow("budget not a number") << Report(Uni, "Wavelength\t1310nm", {"1\t0.53"}) << QByteArray("n/a") << true
            << QByteArrayList{"Summary", "1310nm: 1 fibers, largest loss 0.53 dB (fiber 1), mean loss 0.53 dB",
                              "Result: no loss budget applied"}
            << int(LinkVerdict::NotChecked);
        // With no values there is no largest loss, mean or margin to show. The verdict is
        // NotChecked, so an empty report cannot come out as a pass.
        QTest::newRow("no fibre rows") << Report(Uni, uniHeading, {}) << QByteArray("1") << true
            << QByteArrayList{"Summary", "1310nm: 0 fibers; budget 1 dB, 0 over budget",
                              "1550nm: 0 fibers; budget 1 dB, 0 over budget", "Result: no fiber values to check"}
            << int(LinkVerdict::NotChecked);
    }
    void summary()
    {
        QFETCH(ReportRows, lines);
        QFETCH(QByteArray, budget);
        QFETCH(bool, applied);
        const ReportSummary summary = SummariseReport(lines, budget, applied);
        // Lines and verdict come from the same summary and are compared separately, so a right
        // text with a wrong verdict still fails.
        QTEST(summary.TextLines(), "expected");
        QTEST(int(summary.Verdict()), "verdict");
    }

    // The table carries the figures of the text lines as cells, one row per wavelength below the
    // headings. Both fibres are over budget, one with 0.53 against 0.5 and one as LOW; the margin
    // of -0.03 comes from fibre 1, as a LOW fibre has none.
    void tableForTheBlock()
    {
        const ReportSummary summary = SummariseReport(
            Report(Uni, "Wavelength\t1310nm", {"1\t0.53", "2\t-99"}), "0.5", true);
        const QList<QByteArrayList> expected = {
            {"Wavelength", "Fibers", "Largest loss", "Mean loss", "Budget", "Over budget", "Smallest margin"},
            {"1310nm", "2 (1 LOW)", "0.53 dB (fiber 1)", "0.53 dB", "0.5 dB", "2", "-0.03 dB (fiber 1)"},
        };
        QCOMPARE(summary.Table(), expected);
    }

    // The settings are read back from the header items stored with a report, and the budget stays
    // text at this stage.
    void settingsFromHeaderItems()
    {
        QCOMPARE(SummarySettingsOf({}).Summary, false); // old reports: no block
        // Summary is given twice; the later x does not undo the 1 before it.
        const SummarySettings s = SummarySettingsOf(
            {{"LossBudget", "2.6/1.9"}, {"LossBudgetFlag", "1"}, {"Summary", "1"}, {"Summary", "x"}});
        QCOMPARE(s.LossBudget, QByteArray("2.6/1.9"));
        QVERIFY(s.LossBudgetFlag);
        QVERIFY(s.Summary);
    }
};

// The tests run without an application object, which this main does not create.
QTEST_APPLESS_MAIN(TestReportSummary)
#include "tst_reportsummary.moc"
