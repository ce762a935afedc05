// Every fibre of a data file counts: whatever ends its lines, whatever its
// loss cells hold, wherever a binary byte lies. A fibre over the budget is
// found, or the report says why it cannot be checked; never a PASS for data
// that was not read.
#include "TestFiles.h"
#include "ToolRun.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"
#include "doc/ReportSummary.h"
#include "library/LibraryRow.h"
#include "view/DrawReport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A one-wavelength data file of `fibres` fibres of 0.30 dB, but for fibre
// `odd` (when > 0), which holds `oddCell`; lines ended by `lineEnd`, the last
// one too when `lastEnded`.
QByteArray DataFile(int fibres, int odd, const QByteArray &oddCell, const QByteArray &lineEnd = "\r\n",
                    bool lastEnded = true, const QByteArray &value = "0.30")
{
    QByteArrayList lines = {"Wavelength\t1310", "Ref\t-7.25"};
    for (int fibre = 1; fibre <= fibres; ++fibre)
        lines << QByteArray::number(fibre) + '\t' + (fibre == odd ? oddCell : value);
    QByteArray file = lines.join(lineEnd);
    if (lastEnded)
        file += lineEnd;
    return file;
}

ToolRun Report(const QStringList &args) { return ToolRun::Of(QStringLiteral(REPORT_TOOL), args); }

QByteArray ResultLine(const ToolRun &run) { return run.Out.trimmed().split('\n').last(); }

ReportSummary UniSummary(const QByteArray &file, const QByteArray &budget = "3.2")
{
    const BuildOutcome built = BuildUniReport(file);
    return SummariseReport(built.Lines, budget, true);
}

} // namespace

class TestEveryFibre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fibre 12 is over the 3.2 dB budget whatever ends the file's lines.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<bool>("lastEnded");
        QTest::addColumn<QByteArray>("tail"); // after the file's last byte
        for (const char *end : {"\r\n", "\n", "\r"}) {
            const QByteArray name = QByteArray(end).replace('\r', "CR ").replace('\n', "LF ").trimmed();
            QTest::newRow(name + ", last ended") << QByteArray(end) << true << QByteArray();
            QTest::newRow(name + ", last not ended") << QByteArray(end) << false << QByteArray();
            QTest::newRow(name + ", Ctrl+Z at the end") << QByteArray(end) << true << QByteArray("\x1a");
            QTest::newRow(name + ", last not ended, Ctrl+Z") << QByteArray(end) << false << QByteArray("\x1a");
        }
        QTest::newRow("mixed, CR LF then LF last") << QByteArray("\r\n") << false << QByteArray("\n");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(bool, lastEnded);
        QFETCH(QByteArray, tail);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QStringList verdict = {"--budget", "3.2", "--budget-flag", "1", "--summary", "--verdict", "--keep"};

        // One file.
        const QString uni = TestFiles::Write(folder, "UNI.DAT", DataFile(12, 12, "3.50", lineEnd, lastEnded) + tail);
        const ToolRun one = Report(QStringList{"--file1", uni, "-o", dir.filePath("uni.LLR")} + verdict);
        QCOMPARE(one.Exit, 3);
        QVERIFY2(one.Out.contains("1310nm: 12 fibers"), one.Out.constData());
        QCOMPARE(ResultLine(one), QByteArray("Result: FAIL - 1 of 12 fibers over budget"));
        // The saved report reads back the same.
        QCOMPARE(Report({"--report", dir.filePath("uni.LLR"), "--verdict"}).Exit, 3);

        // Both ends, the same line ends in each file (the averages of the
        // last fibre: (3.50 + 3.60) / 2).
        const QString a = TestFiles::Write(folder, "A.DAT", DataFile(12, 12, "3.50", lineEnd, lastEnded) + tail);
        const QString b = TestFiles::Write(folder, "B.DAT", DataFile(12, 12, "3.60", lineEnd, lastEnded, "0.40") + tail);
        const ToolRun both = Report(QStringList{"--bidir", "--file1", a, "--file2", b, "-o", dir.filePath("bidir.LLR")} + verdict);
        QCOMPARE(both.Exit, 3);
        QVERIFY2(both.Out.contains("1310nm: 12 fibers"), both.Out.constData());
        QCOMPARE(ResultLine(both), QByteArray("Result: FAIL - 1 of 12 fibers over budget"));
        ReportRows rows;
        HeaderItemList items;
        ReadReportFile(TestFiles::ReadAll(dir.filePath("bidir.LLR")), rows, items);
        QCOMPARE(rows[rows.size() - 1], QByteArrayView("12\t3.50\t3.60\t3.55"));
    }

    // What a loss cell's text gives: a plain decimal number is checked, an
    // empty cell is no value, anything else is never read as a number.
    void lossCells_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QByteArray>("result");
        const auto notANumber = [](const QByteArray &cell) {
            return "Result: not checked - fiber 12 at 1310nm holds \"" + cell + "\", which is not a number";
        };
        const int pass = int(LinkVerdict::Pass);
        const int fail = int(LinkVerdict::Fail);
        const int unchecked = int(LinkVerdict::NotChecked);
        const QByteArray over = "Result: FAIL - 1 of 12 fibers over budget";
        QTest::newRow("plain") << QByteArray("3.50") << fail << over;
        QTest::newRow("leading blank") << QByteArray(" 3.5") << fail << over;
        QTest::newRow("plus sign") << QByteArray("+0.5") << pass << QByteArray("Result: PASS");
        QTest::newRow("negative over") << QByteArray("-3.5") << fail << over;
        QTest::newRow("-99 is LOW") << QByteArray("-99") << fail << over + " (1 LOW)";
        QTest::newRow("-99.5 is LOW") << QByteArray("-99.5") << fail << over + " (1 LOW)";
        QTest::newRow("empty: no value") << QByteArray("") << pass << QByteArray("Result: PASS");
        QTest::newRow("decimal comma") << QByteArray("3,50") << unchecked << notANumber("3,50");
        QTest::newRow("hexadecimal") << QByteArray("0x10") << unchecked << notANumber("0x10");
        QTest::newRow("word OVER") << QByteArray("OVER") << unchecked << notANumber("OVER");
        QTest::newRow("word HI") << QByteArray("HI") << unchecked << notANumber("HI");
        QTest::newRow("double sign") << QByteArray("--3.5") << unchecked << notANumber("--3.5");
        QTest::newRow("exponent") << QByteArray("3.5e0") << unchecked << notANumber("3.5e0");
        QTest::newRow("unit after it") << QByteArray("0.5dB") << unchecked << notANumber("0.5dB");
        QTest::newRow("LOW as a word") << QByteArray("LOW") << unchecked << notANumber("LOW");
    }
    void lossCells()
    {
        QFETCH(QByteArray, cell);
        const ReportSummary summary = UniSummary(DataFile(12, 12, cell));
        QTEST(int(summary.Verdict()), "verdict");
        QTEST(summary.ResultLine(), "result");
        // A fibre before the odd one over the budget does not hide it.
        const ReportSummary early = UniSummary(DataFile(12, 12, cell, "\r\n", true, "0.30").replace("\n1\t0.30", "\n1\t9.00"));
        if (summary.Verdict() == LinkVerdict::NotChecked)
            QCOMPARE(early.Verdict(), LinkVerdict::NotChecked);
        else
            QCOMPARE(early.Verdict(), LinkVerdict::Fail);
    }

    // A row with losses but no fibre number has lost it: its losses are not
    // left out. A row without losses is no fibre and passes unseen.
    void rowsWithoutFibreNumber_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QByteArray>("result");
        const auto lost = [](const QByteArray &first) {
            return "Result: not checked - the row \"" + first + "\" holds losses but no fiber number";
        };
        QTest::newRow("leading blank") << QByteArray(" 12\t3.50") << lost(" 12");
        QTest::newRow("minus") << QByteArray("-12\t0.30") << lost("-12");
        QTest::newRow("empty first cell") << QByteArray("\t0.30") << lost("");
        QTest::newRow("text that is not a number") << QByteArray("x\t3,50") << lost("x");
        QTest::newRow("a note without losses") << QByteArray("checked by J.") << QByteArray("Result: PASS");
        QTest::newRow("a note, empty cells") << QByteArray("note\t\t") << QByteArray("Result: PASS");
    }
    void rowsWithoutFibreNumber()
    {
        QFETCH(QByteArray, row);
        QTEST(UniSummary(DataFile(11, 0, {}) + row + "\r\n").ResultLine(), "result");
    }

    // Through the console tool and the library: exit 4, the reason, "not
    // checked"; the table and the averages keep the text as it stands.
    void notANumberEverywhere()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString a = TestFiles::Write(folder, "A.DAT", DataFile(12, 12, "3,50"));
        const QString b = TestFiles::Write(folder, "B.DAT", DataFile(12, 12, "3.60", "\r\n", true, "0.40"));
        const QString report = dir.filePath("r.LLR");
        const ToolRun run = Report({"--bidir", "--keep", "--file1", a, "--file2", b, "--budget", "3.2",
                                    "--budget-flag", "1", "--summary", "--verdict", "-o", report});
        QCOMPARE(run.Exit, 4);
        QCOMPARE(ResultLine(run), QByteArray("Result: not checked - fiber 12 at 1310nm holds \"3,50\", which is not a number"));
        ReportRows rows;
        HeaderItemList items;
        ReadReportFile(TestFiles::ReadAll(report), rows, items);
        QCOMPARE(rows[rows.size() - 1], QByteArrayView("12\t3,50\t3.60\t")); // no average of a misreading
        QCOMPARE(Report({"--report", report, "--verdict"}).Exit, 4);

        const LibraryRow row = ReadLibraryRow(report, dir.path());
        QVERIFY(row.Readable());
        QCOMPARE(row.Verdict, LinkVerdict::NotChecked);
        QCOMPARE(row.Result(), QStringLiteral("not checked"));

        // Shown as it stands, also where losses are shown to one decimal.
        const CheckLayout layout(rows);
        const QByteArray last = rows[rows.size() - 1].toByteArray();
        const std::array<CheckCell, 2> checked = layout.CellsOf(last);
        QCOMPARE(ShownLossCell("3,50", 1, layout, checked, 101), QByteArray("3,50"));
        QCOMPARE(ShownLossCell("-99x", 1, layout, checked, 101), QByteArray("-99x"));
        QCOMPARE(ShownLossCell("3.60", 2, layout, checked, 101), QByteArray(" 3.6"));
    }

    // A binary byte anywhere, past the first 64 KiB too, makes a data file
    // no data file and a report file no report, with the byte's offset.
    void binaryBytes_data()
    {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QByteArray>("where"); // start, fibre 7000 (past 64 KiB), end
        for (const char *where : {"start", "fibre 7000", "end"}) {
            QTest::newRow(QByteArray("NUL at ") + where) << QByteArray(1, '\0') << QByteArray(where);
            QTest::newRow(QByteArray("0x01 at ") + where) << QByteArray("\x01") << QByteArray(where);
            QTest::newRow(QByteArray("ESC at ") + where) << QByteArray("\x1b") << QByteArray(where);
        }
        QTest::newRow("DEL in fibre 7000") << QByteArray("\x7f") << QByteArray("fibre 7000");
        QTest::newRow("Ctrl+Z not at the end") << QByteArray("\x1a") << QByteArray("fibre 7000");
    }
    void binaryBytes()
    {
        QFETCH(QByteArray, byte);
        QFETCH(QByteArray, where);
        QByteArray file = DataFile(7000, 7000, "3.50");
        qsizetype offset = 0;
        if (where == "fibre 7000")
            offset = file.lastIndexOf("\n7000\t") + 5; // a NUL would hide the loss of the failing fibre
        else if (where == "end")
            offset = file.size();
        QVERIFY(offset == 0 || offset > 64 * 1024);
        file.insert(offset, byte);
        const QByteArray hex = "0x" + byte.toHex();
        const QByteArray reason = "it has a binary byte (" + hex + ") at offset " + QByteArray::number(offset);

        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString data = TestFiles::Write(folder, "LINK01A.DAT", file);
        const QString out = dir.filePath("r.LLR");
        const ToolRun built = Report({"--file1", data, "--budget", "3.2", "--budget-flag", "1", "--verdict", "-o", out});
        QCOMPARE(built.Exit, 2);
        QVERIFY2(built.Err.contains("LINK01A.DAT is not a test data file: " + reason), built.Err.constData());
        QVERIFY(!QFile::exists(out));
        QCOMPARE(TestFiles::ReadAll(data), file); // not deleted, not changed

        // The same bytes as a report: no report, wherever the byte lies.
        const ToolRun read = Report({"--report", data, "--verdict"});
        QCOMPARE(read.Exit, 1);
        QVERIFY2(read.Err.contains("The file holds no report: " + reason), read.Err.constData());
        const LibraryRow row = ReadLibraryRow(data, dir.path());
        QVERIFY(!row.Readable());
        QVERIFY2(row.Error.contains(QString::fromLatin1(reason)), qPrintable(row.Error));
    }

    // Text bytes are text: a final Ctrl+Z and bytes from 128 on.
    void textBytes()
    {
        const QByteArray file = DataFile(6000, 6000, "3.50").replace("Wavelength", "Longueur d'onde \xe9") + "\x1a";
        QCOMPARE(BinaryByteAt(file), -1);
        QCOMPARE(UniSummary(file).ResultLine(), QByteArray("Result: FAIL - 1 of 6000 fibers over budget"));
        QCOMPARE(BinaryByteAt("A\tB\r\n\x1a\x1a"), 5); // only the last one marks the end
    }
};

QTEST_APPLESS_MAIN(TestEveryFibre)
#include "tst_everyfibre.moc"
