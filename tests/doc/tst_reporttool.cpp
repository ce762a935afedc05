// tarnwell-report from the outside: exit codes, the written file, messages.
#include "DocumentCheck.h"
#include "TestFiles.h"
#include "ToolRun.h"
#include "doc/ReportFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// One wavelength, measured from each end: the averages are 0.60 and 0.25.
const QByteArray OneWavelengthA = "Wavelength\t1310\r\nRef\t-7.25\r\n1\t0.50\r\n2\t0.20\r\n[HEADER]\r\nQEL Model\tQEL-200\r\n";
// Fibre 1 averages (0.50 + 0.70) / 2 = 0.60 and fibre 2 (0.20 + 0.30) / 2 = 0.25. The two files
// must keep different losses, because the tool refuses two ends that hold the same measurements
// unless --allow-identical is given.
const QByteArray OneWavelengthB = "Wavelength\t1310\r\nRef\t-7.31\r\n1\t0.70\r\n2\t0.30\r\n[HEADER]\r\nQEL Model\tQEL-200\r\n";

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data only fills the table
// for the slot of the same name, which then runs once per row and picks its columns up with QFETCH
// or QTEST by their names. Most cases start the tool as a process of its own in a fresh temporary
// folder, so cases share no state except the fixtures. Those are used in place and survive only
// because such runs pass --keep or are refused.
class TestReportTool : public QObject
{
    Q_OBJECT

    static ToolRun Report(const QStringList &args) { return ToolRun::Of(QStringLiteral(REPORT_TOOL), args); }

    // The fixtures of a case, written into `dir`: "@A1" names the one
    // wavelength file of location A, "@B1" that of location B.
    static QStringList Placed(QStringList args, const QDir &dir)
    {
        // The exact names are compared first, since the last branch takes any other argument that
        // starts with "@" as the name of a fixture: "@BIDIR_A.DAT" becomes the fixture
        // BIDIR_A.DAT. That one is not written into `dir`, so a run that succeeds with it needs
        // --keep. An option value that really starts with "@" must not come through here.
        for (QString &arg : args) {
            if (arg == QLatin1String("@A1"))
                arg = TestFiles::Write(dir, "ONEA.DAT", OneWavelengthA);
            else if (arg == QLatin1String("@W3"))
                arg = TestFiles::Write(dir, "THREE.DAT", "Wavelength\t1310\t1550\t1625\r\nRef\t-7\t-7\t-7\r\n1\t0.5\t0.4\t0.99\r\n");
            else if (arg == QLatin1String("@B1"))
                arg = TestFiles::Write(dir, "ONEB.DAT", OneWavelengthB);
            else if (arg.startsWith(QLatin1Char('@')))
                arg = TestFiles::Fixture(arg.mid(1));
        }
        return args;
    }

private Q_SLOTS:
    // Follows one data file into a saved report and reads it back with ReadReportFile, so the
    // table rows and the header items are checked as a reader of the file gets them and not as raw
    // text.
    void oneFileReport()
    {
        QTemporaryDir dir;
        // The tool deletes its data file after a run without --keep, so it gets a copy here and
        // the fixture stays for the other cases. The name F001 comes back below as the value of
        // "Data Files Used".
        const QString data = TestFiles::Write(QDir(dir.path()), "F001", TestFiles::ReadAll(TestFiles::Fixture("UNI.DAT")));
        const QString out = dir.filePath("r.LLR");
        const ToolRun run = Report({"--file1", data, "--title", "Link 7", "--operator", "Ann", "--connector", "2",
                                "--precision", "101", "--budget", "1.5", "--budget-flag", "1",
                                "--date", "Monday, January 06, 2003", "-o", out});
        QCOMPARE(run.Exit, 0);
        QVERIFY(!QFile::exists(data)); // no --keep: read, then deleted
        ReportRows lines;
        HeaderItemList read;
        ReadReportFile(TestFiles::ReadAll(out), lines, read);
        const QList<HeaderItem> items = read.toList();
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[1], QByteArrayView("Wavelength\t1310nm\t1550nm"));
        // The order of the header items is part of the check: the creation date comes first, the
        // data files second and the summary flag last. The items between them are only looked up.
        QCOMPARE(items.first(), (HeaderItem{"Report created", "Monday, January 06, 2003"}));
        QCOMPARE(items[1], (HeaderItem{"Data Files Used", "F001"}));
        QVERIFY(items.contains(HeaderItem{"Title", "Link 7"}));
        QVERIFY(items.contains(HeaderItem{"Connector", "2"}));
        QVERIFY(items.contains(HeaderItem{"LossBudgetFlag", "1"}));
        QVERIFY(items.contains(HeaderItem{"Precision", "101"}));
        QCOMPARE(items.last(), (HeaderItem{"Summary", "1"})); // new reports show the summary
    }

    // The fibres of an odd file and an even file have to come out as one table in counting order,
    // not one file after the other.
    void oddEvenReportKeepsFiles()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("r.LLR");
        // The fixtures are passed by their own paths, so --keep is what stops the tool from
        // deleting them.
        const ToolRun run = Report({"--odd-even", "--keep", "--file1", TestFiles::Fixture("ODD.DAT"),
                                "--file2", TestFiles::Fixture("EVEN.DAT"), "-o", out});
        QCOMPARE(run.Exit, 0);
        QVERIFY(QFile::exists(TestFiles::Fixture("ODD.DAT")));
        ReportRows lines;
        HeaderItemList items;
        ReadReportFile(TestFiles::ReadAll(out), lines, items);
        // The first three rows are two rows of headings and the reference row; fibres start at
        // index 3. Only the first character of a row is taken, which is the whole fibre number as
        // long as the numbers have one digit.
        QStringList fibres;
        for (qsizetype i = 3; i < lines.size(); ++i)
            fibres << QString::fromLatin1(lines[i].first(1));
        QCOMPARE(fibres, QStringList({"1", "2", "3", "4", "5", "6"}));
    }

    // --verdict sorts reports by their result; --summary prints the block.
    void verdict_data()
    {
        // The exit codes under --verdict are 0 for a pass, 3 for a fibre over budget and 4 when no
        // budget is applied. A budget of two numbers has one for each wavelength, in the order of
        // the columns.
        QTest::addColumn<QStringList>("budget");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("result");
        // The averages are 0.63/0.35, 0.29/0.30 and 0.01/-0.01.
        QTest::newRow("exactly on the budgets") << QStringList{"--budget", "0.63/0.35", "--budget-flag", "1"} << 0
                                                << QByteArray("Result: PASS");
        // Only fibre 1 breaks this budget: 0.63 is over 0.62 at the first wavelength, while 0.35
        // at the second is equal to its budget and equality passes.
        QTest::newRow("first wavelength over") << QStringList{"--budget", "0.62/0.35", "--budget-flag", "1"} << 3
                                               << QByteArray("Result: FAIL - 1 of 3 fibers over budget");
        // At the second wavelength fibre 1 has 0.35 against 0.3 and fails, but fibre 2 has 0.30
        // and just passes. The count is therefore one fibre, not two.
        QTest::newRow("second wavelength over") << QStringList{"--budget", "0.7/0.3", "--budget-flag", "1"} << 3
                                                << QByteArray("Result: FAIL - 1 of 3 fibers over budget");
        // Every average is below 0.7, yet the result is neither pass nor fail: with the flag at 0
        // the budget does not count, and a script can tell that from a pass by the exit code.
        QTest::newRow("budget not applied") << QStringList{"--budget", "0.7", "--budget-flag", "0"} << 4
                                            << QByteArray("Result: no loss budget applied");
        // The same budget as in the first row, written with commas, has to give the same result.
        QTest::newRow("decimal comma") << QStringList{"--budget", "0,63/0,35", "--budget-flag", "1"} << 0
                                       << QByteArray("Result: PASS");
    }
    // Builds the report with the row's budget, then asks for the verdict a second time from the
    // saved file alone. The second run gets no budget options, so it can agree only if the budget
    // and its flag went into the report.
    void verdict()
    {
        QFETCH(QStringList, budget);
        QTemporaryDir dir;
        const QString out = dir.filePath("r.LLR");
        // Both runs of a row and all rows use the same fixtures, so --keep is needed here.
        const QStringList files = {"--bidir", "--keep", "--file1", TestFiles::Fixture("BIDIR_A.DAT"),
                                   "--file2", TestFiles::Fixture("BIDIR_B.DAT")};
        const ToolRun built = Report(files + budget + QStringList{"--summary", "--verdict", "-o", out});
        QTEST(built.Exit, "exit");
        // Trimming drops the final line break; without that the last element of the split would be
        // empty instead of the result line.
        const QByteArrayList lines = built.Out.trimmed().split('\n');
        QCOMPARE(lines.first(), QByteArray("Summary"));
        QTEST(lines.last(), "result");
        // The same verdict from the saved report file.
        QTEST(Report({"--report", out, "--verdict"}).Exit, "exit");
    }

    // One wavelength both ways: the averages decide, in the summary, the
    // verdict and the CSV's marks and margins.
    void oneWavelengthBothWays()
    {
        // Fibre 1 reads 0.70 from B, over the budget of 0.6, but averages 0.60, which is exactly
        // on it. A check of the single directions would fail this link, so a pass shows that the
        // averages are what is compared.
        QTemporaryDir dir;
        const QDir at(dir.path());
        const QString a = TestFiles::Write(at, "A.DAT", "Wavelength\t1310\r\nRef\t-7.25\r\n1\t0.50\r\n2\t0.20\r\n");
        const QString b = TestFiles::Write(at, "B.DAT", "Wavelength\t1310\r\nRef\t-7.00\r\n1\t0.70\r\n2\t0.30\r\n");
        const QString csv = dir.filePath("r.csv");
        const ToolRun run = Report({"--bidir", "--keep", "--file1", a, "--file2", b, "--budget", "0.6", "--budget-flag",
                                    "1", "--summary", "--verdict", "--csv", csv});
        QCOMPARE(run.Exit, 0);
        // The mean is (0.60 + 0.25) / 2 = 0.425, shown as 0.43. The smallest margin is 0.6 - 0.60
        // = 0.00 and belongs to fibre 1, the fibre with the largest loss.
        QCOMPARE(run.Out.trimmed().split('\n'),
                 (QByteArrayList{"Summary",
                                 "1310nm: 2 fibers, largest loss 0.60 dB (fiber 1), mean loss 0.43 dB; budget 0.6 dB, 0 over budget, smallest margin 0.00 dB (fiber 1)",
                                 "Result: PASS"}));
        // "Check!" is the mark a row over budget gets, as fibre 1 does in csvMarginsAndSummary, so
        // it must not be found anywhere in this table.
        const QByteArray table = TestFiles::ReadAll(csv);
        QVERIFY2(!table.contains("Check!"), table.constData());
        // The margins are 0.6 - 0.60 = 0.00 and 0.6 - 0.25 = 0.35. The run of commas lets empty
        // cells stand between the average and the margin without fixing their number. Rows end in
        // "\r\n" and "$" matches before the "\n", so the "\r" has to be spelled out.
        const QRegularExpression margins(QStringLiteral("^1,0.50,0.70,0.60,[,]*0.00\r\n2,0.20,0.30,0.25,[,]*0.35\r$"),
                                         QRegularExpression::MultilineOption);
        QVERIFY2(QString::fromUtf8(table).contains(margins), table.constData());
    }

    // The CSV: the header lines that name the link, the table with its
    // margin columns, and the summary's figures as numbers under it.
    void csvMarginsAndSummary()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath("r.csv");
        const ToolRun run = Report({"--bidir", "--keep", "--file1", TestFiles::Fixture("BIDIR_A.DAT"), "--file2",
                                    TestFiles::Fixture("BIDIR_B.DAT"), "--budget", "0.63/0.3", "--budget-flag", "1",
                                    "--title", "Riser 3", "--customer", "Northgate", "--location-a", "Hall A",
                                    "--date", "Friday, December 18, 2026", "--csv", csv});
        // The run exits 0 although its result line says FAIL: the exit code carries the result
        // only when --verdict is given.
        QCOMPARE(run.Exit, 0);
        // Splitting at "\n" leaves the "\r" on each row and one empty element after the last line
        // break, which is why the expected list ends in an empty string.
        const QByteArrayList rows = TestFiles::ReadAll(csv).split('\n');
        // Fibre 1 averages (0.50 + 0.75) / 2 = 0.625, shown as 0.63, and (0.30 + 0.40) / 2 = 0.35,
        // so its margins are 0.63 - 0.63 = 0.00 and 0.3 - 0.35 = -0.05. A negative loss counts by
        // its size: fibre 3 at 1550nm shows -0.01 and has the margin 0.3 - 0.01 = 0.29, and the
        // mean there is (0.35 + 0.30 + 0.01) / 3 = 0.22. The value with a comma in it is quoted,
        // and the long date comes out as year, month and day in digits.
        const QByteArrayList expected = {
            "\xEF\xBB\xBF" "Title,Riser 3\r",
            "Report created,2026-12-18\r",
            "Data Files Used,\"BIDIR_A.DAT, BIDIR_B.DAT\"\r",
            "Fiber type,\r",
            "Operator,\r",
            "Customer,Northgate\r",
            "Location A,Hall A\r",
            "Location B,\r",
            "QEL Model,QEL-200\r", // the units' own lines, as the report shows them
            "QEL Serial #,1042\r",
            "QEL Serial #,1043\r",
            "\r",
            "Fiber,Loss A => B,,Loss B => A,,BiDirectional Loss,,Loss Budget,Margin,Margin\r",
            "Wavelength,1310nm,1550nm,1310nm,1550nm,1310nm,1550nm,0.63/0.3 dB,1310nm,1550nm\r",
            "1,0.50,0.30,0.75,0.40,0.63,0.35,Check!,0.00,-0.05\r",
            "2,0.35,0.29,0.22,0.30,0.29,0.30,,0.34,0.00\r",
            "3,0.01,-0.01,0.00,0.00,0.01,-0.01,,0.62,0.29\r",
            "\r",
            "Wavelength,Fibers,LOW fibers,Largest loss (dB),Largest loss fiber,Mean loss (dB),Budget (dB),Over budget,"
            "Smallest margin (dB),Smallest margin fiber\r",
            "1310nm,3,0,0.63,1,0.31,0.63,0,0.00,1\r",
            "1550nm,3,0,0.35,1,0.22,0.3,1,-0.05,1\r",
            "Result: FAIL - 1 of 3 fibers over budget\r",
            "",
        };
        QCOMPARE(rows, expected);
    }

    // The CSV as a script or a spreadsheet reads it: the header lines as
    // name and value, every figure a number (a failing margin too, with no
    // guarding quote), and text that would run as a formula still inert,
    // in a header value as in a table cell.
    void csvReadBackAsNumbers()
    {
        // Reads the same kind of file as csvMarginsAndSummary, but through
        // DocumentCheck::CsvValues, where a cell that is a number arrives as a Double. The type of
        // a cell is thus part of what is compared, which a look at the bytes cannot show.
        QTemporaryDir dir;
        const QString csv = dir.filePath("r.csv");
        const ToolRun run = Report({"--bidir", "--keep", "--file1", TestFiles::Fixture("BIDIR_A.DAT"), "--file2",
                                    TestFiles::Fixture("BIDIR_B.DAT"), "--budget", "0.63/0.3", "--budget-flag", "1",
                                    "--title", "=HYPERLINK(\"http://x\")", "--customer", "-1+2", "--location-b", "@B",
                                    "--date", "Friday, December 18, 2026", "--csv", csv});
        QCOMPARE(run.Exit, 0);
        QString error;
        const QList<QVariantList> rows = DocumentCheck::CsvValues(csv, error);
        QVERIFY2(!rows.isEmpty(), qPrintable(error));

        // A map keeps one value for each name, so the two "QEL Serial #" rows, one for each unit,
        // end up as a single key. Its keys come out sorted, which is why the list expected below
        // is alphabetical and not in file order.
        QMap<QString, QVariant> header;
        for (const QVariantList &row : DocumentCheck::CsvHeaderPart(rows)) {
            QCOMPARE(row.size(), 2);
            header.insert(row[0].toString(), row[1]);
        }
        QCOMPARE(header.keys(), (QStringList{"Customer", "Data Files Used", "Fiber type", "Location A", "Location B",
                                             "Operator", "QEL Model", "QEL Serial #", "Report created", "Title"}));
        // A leading apostrophe makes such a text inert for a spreadsheet. "-1+2" gets one as well:
        // it begins like a negative number but is not one.
        QCOMPARE(header.value("Title"), QVariant("'=HYPERLINK(\"http://x\")"));
        QCOMPARE(header.value("Customer"), QVariant("'-1+2"));
        QCOMPARE(header.value("Location B"), QVariant("'@B"));
        QCOMPARE(header.value("Report created"), QVariant("2026-12-18"));

        // The table and the summary under it are separated by an empty row. From that row to the
        // end there are five rows: the blank one, the captions, one for each of the two
        // wavelengths and the result line.
        const QList<QVariantList> table = DocumentCheck::CsvTablePart(rows);
        const qsizetype blank = table.indexOf(QVariantList{});
        QVERIFY(blank > 0 && blank + 5 == table.size());
        // Fibre 1 fails at 1550nm: its margin is a negative number.
        const QVariantList &fibre1 = table[2];
        // Rows 0 and 1 of the table are its headings, so index 2 is fibre 1.
        QCOMPARE(fibre1.first().typeId(), QMetaType::Double);
        QCOMPARE(fibre1.last(), QVariant(-0.05));
        QStringList captions;
        for (const QVariant &caption : table[blank + 1])
            captions << caption.toString();
        // Starts after the blank row and the captions and takes the two wavelength rows. Equal
        // length is checked first because the cells are then looked up by the position of their
        // caption; column 0 is left out of the type check since it holds the wavelength's name, a
        // text such as "1310nm".
        for (const QVariantList &wavelength : table.mid(blank + 2, 2)) {
            QCOMPARE(wavelength.size(), captions.size());
            for (qsizetype c = 1; c < captions.size(); ++c)
                QVERIFY2(wavelength[c].typeId() == QMetaType::Double, qPrintable(captions[c] + ": " + wavelength[c].toString()));
        }
        // The row at blank + 3 is the second wavelength, 1550nm, the one with the fibre over
        // budget.
        QCOMPARE(table[blank + 3][captions.indexOf("Smallest margin (dB)")], QVariant(-0.05));
        QCOMPARE(table[blank + 3][captions.indexOf("Smallest margin fiber")], QVariant(1.0));
        // A negative figure such as -0.05 must not have been guarded like a formula. The search is
        // for an apostrophe before "-0" and not before any minus, because the customer "-1+2" is
        // guarded rightly.
        for (const QVariantList &row : rows) {
            for (const QVariant &cell : row)
                QVERIFY2(cell.typeId() == QMetaType::Double || !cell.toString().startsWith("'-0"), qPrintable(cell.toString()));
        }
    }

    // The report's PDF as an archive and a search take it: PDF/A-1b that
    // qpdf finds sound, the report's title (else its file name) and its
    // operator in the document information and the XMP packet, and the
    // text extracted as typed, "fibre" without a ligature.
    void pdfForArchivesAndSearch_data()
    {
        // "fields" are the options added to the run; "title" and "author" are what the PDF must
        // then carry. An empty author means that no creator entry is expected at all.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::newRow("title and operator") << QStringList{"--title", "Riser fibre 3", "--operator", "J\u00fcrgen M\u00fcller"}
                                            << "Riser fibre 3" << "J\u00fcrgen M\u00fcller";
        // The title falls back to the name of the report given with -o, "r.LLR", and not to that
        // of the PDF, "r.pdf".
        QTest::newRow("neither: the file's name") << QStringList{} << "r.LLR" << "";
        // The characters used here have a meaning in XML, so the XMP packet must hold them escaped
        // while the document information must give them back as typed.
        QTest::newRow("markup in the texts") << QStringList{"--title", "A & <B>", "--operator", "Ann \"QA\" & <Bo>"}
                                             << "A & <B>" << "Ann \"QA\" & <Bo>";
    }
    void pdfForArchivesAndSearch()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, title);
        QFETCH(QString, author);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("r.pdf");
        // One run writes both files. -o has to be there even though only the PDF is examined,
        // because its file name is the fallback title.
        const ToolRun run = Report(QStringList{"--bidir", "--keep", "--file1", TestFiles::Fixture("BIDIR_A.DAT"), "--file2",
                                               TestFiles::Fixture("BIDIR_B.DAT"), "--budget", "0.63/0.3", "--budget-flag", "1",
                                               "-o", dir.filePath("r.LLR"), "--pdf", pdf} + fields);
        QCOMPARE(run.Exit, 0);

        // qpdf is started as a separate program; its output is joined to the failure message so
        // that a log shows what it objected to.
        const DocumentCheck::Run check = DocumentCheck::RunTool("qpdf", {"--check", pdf});
        QVERIFY2(check.Exit == 0, (check.Out + check.Err).constData());
        const QMap<QString, QString> info = DocumentCheck::PdfInfo(pdf);
        QCOMPARE(info.value("Title"), title);
        QCOMPARE(info.value("Author"), author);
        const QString xmp = QString::fromUtf8(DocumentCheck::XmpPacket(pdf));
        QVERIFY2(xmp.contains("pdfaid:part=\"1\"") && xmp.contains("pdfaid:conformance=\"B\""), qPrintable(xmp));
        // toHtmlEscaped() replaces the ampersand, the angle brackets and the double quote, so the
        // comparison expects exactly these to be escaped in the packet. A writer that leaves a
        // double quote as it is would fail the row with markup.
        QVERIFY2(xmp.contains(title.toHtmlEscaped()), qPrintable(xmp));
        QCOMPARE(xmp.contains("<dc:creator>"), !author.isEmpty());
        if (!author.isEmpty())
            QVERIFY2(xmp.contains("<rdf:li>" + author.toHtmlEscaped() + "</rdf:li>"), qPrintable(xmp));

        const QString text = DocumentCheck::PdfText(pdf);
        // This text holds "fi" in "fiber" for every row of the data, including the one without a
        // title, so a ligature in the PDF would already make this search fail.
        QVERIFY2(text.contains("0.63 dB (fiber 1)"), qPrintable(text));
        QVERIFY(text.contains("Fibers"));
        QVERIFY(!text.contains(QChar(0xFB01))); // the "fi" ligature
    }

    // The CSV as a spreadsheet reads it: each caption over the column it
    // heads, for one wavelength as for two, with or without a connector
    // column; the fibre's value under its group.
    void csvCaptionsOverTheirColumns_data()
    {
        // "captioned" is a flat list of pairs. It needs an even number of entries and names only
        // the columns that matter; a caption that occurs twice is found at its first place.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("captioned"); // caption, then the heading under it, ...
        QTest::addColumn<QString>("lastGroupFibre1"); // under the last loss caption, fibre 1
        const QStringList budget{"--budget", "0.6", "--budget-flag", "1"};
        // With one file there is a single loss group, so the value looked up is fibre 1's own loss
        // of 0.50 and not an average.
        QTest::newRow("one wavelength, one file")
            << QStringList{"--file1", "@A1"} + budget
            << QStringList{"Fiber", "Wavelength", "Loss A => B", "1310nm", "Loss Budget", "0.6 dB", "Margin", "1310nm"}
            << "0.50";
        QTest::newRow("one wavelength, both ends")
            << QStringList{"--bidir", "--file1", "@A1", "--file2", "@B1"} + budget
            << QStringList{"Fiber", "Wavelength", "Loss A => B", "1310nm", "Loss B => A", "1310nm",
                           "BiDirectional Loss", "1310nm", "Loss Budget", "0.6 dB"}
            << "0.60";
        // The connector column stands before the fibre column and has nothing in the second
        // heading row. It moves every later column, which would show up if captions and values
        // were not moved together.
        QTest::newRow("one wavelength, connectors, no budget")
            << QStringList{"--bidir", "--connector", "2", "--file1", "@A1", "--file2", "@B1"}
            << QStringList{"Connector", "", "Fiber", "Wavelength", "Loss A => B", "1310nm", "Loss B => A", "1310nm",
                           "BiDirectional Loss", "1310nm"}
            << "0.60";
        // The ends do not measure the same wavelengths here. The group for B and the bidirectional
        // group must both still begin with 1310nm, the wavelength both ends have.
        QTest::newRow("A two wavelengths, B one")
            << QStringList{"--bidir", "--file1", "@BIDIR_A.DAT", "--file2", "@BIDIR_B1310.DAT"} + budget
            << QStringList{"Fiber", "Wavelength", "Loss A => B", "1310nm", "Loss B => A", "1310nm",
                           "BiDirectional Loss", "1310nm", "Loss Budget", "0.6 dB"}
            << "0.63";
        QTest::newRow("two wavelengths, both ends")
            << QStringList{"--bidir", "--file1", "@BIDIR_A.DAT", "--file2", "@BIDIR_B.DAT"} + budget
            << QStringList{"Fiber", "Wavelength", "Loss A => B", "1310nm", "Loss B => A", "1310nm",
                           "BiDirectional Loss", "1310nm", "Loss Budget", "0.6 dB"}
            << "0.63";
    }
    void csvCaptionsOverTheirColumns()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, captioned);
        QFETCH(QString, lastGroupFibre1);
        QTemporaryDir dir;
        const QString csv = dir.filePath("r.csv");
        // The options come after the placed files. --keep is added for all rows because the names
        // of fixtures among them point at the fixtures themselves.
        const ToolRun run = Report(Placed(args, QDir(dir.path())) + QStringList{"--keep", "--csv", csv});
        QCOMPARE(run.Exit, 0);
        QString error;
        const QList<QStringList> rows = DocumentCheck::CsvTablePart(DocumentCheck::CsvRows(csv, error));
        QVERIFY2(rows.size() > 2, qPrintable(error));
        // The two heading rows and the first fibre row must be equally long; otherwise an index
        // found in the captions would mean a different column in the other rows.
        for (const QStringList &row : rows.mid(0, 3))
            QCOMPARE(row.size(), rows[0].size());
        const QStringList &captions = rows[0];
        QString lastGroup;
        // Steps through the pairs: a caption is searched in the first row and its heading is
        // expected in the same column of the second. Since the pairs run from left to right, the
        // last loss caption met is the rightmost group; "Loss Budget" matches neither test and
        // does not count as one.
        for (qsizetype i = 0; i < captioned.size(); i += 2) {
            const qsizetype column = captions.indexOf(captioned[i]);
            QVERIFY2(column >= 0, qPrintable(captions.join('|')));
            QCOMPARE(rows[1][column], captioned[i + 1]);
            if (captioned[i].contains(" => ") || captioned[i].startsWith("BiDirectional"))
                lastGroup = captioned[i];
        }
        // The group's caption stands over its first column, so fibre 1's value is read there. In
        // the case with two ends and budget 0.6 this gives 0.60, the average of 0.50 and 0.70.
        const QStringList fibre1 = rows[2];
        QCOMPARE(fibre1[captions.indexOf(lastGroup)], lastGroupFibre1);
    }

    // Cells a spreadsheet would run as formulas are made inert, numbers
    // stay numbers, 8-bit names read as typed through the byte order mark;
    // "-" writes the same CSV to standard output and no file named "-".
    void csvCellsAsTyped()
    {
        QTemporaryDir dir;
        // The name holds the single byte 0xFC, as an 8-bit report stores it, and must come out as
        // the letter it stands for in Latin-1. The file starts directly with the table, so it has
        // no header lines.
        const QByteArray report = "\tLoss A => B\r\nWavelength\t1310nm\t1550nm\r\ndBr\t@SUM(A1)\tM\xfcller\r\n"
                                  "1\t-0.12\t+1.5\r\n2\t=HYPERLINK(\"http://x\")\t+1-2\r\n3\t-\t\t=1\r\n";
        const QString path = TestFiles::Write(QDir(dir.path()), "F.LLR", report);
        const QString csv = dir.filePath("f.csv");
        QCOMPARE(Report({"--report", path, "--csv", csv}).Exit, 0);
        const QByteArray bytes = TestFiles::ReadAll(csv);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF\r\n")); // the mark is not part of a cell
        QString error;
        // Seven rows: the blank one, two headings, the reference row and three fibres.
        const QList<QStringList> all = DocumentCheck::CsvRows(csv, error);
        // No header lines: the blank row that ends them comes first.
        QVERIFY2(all.size() == 7 && all.first().isEmpty(), qPrintable(error));
        // In the first heading row the empty corner becomes "Fiber", and in the reference row the
        // "dBr" of the report becomes an empty cell. "-0.12" and "+1.5" are numbers and stay as
        // they are, while "+1-2" and a lone "-" are not and get the apostrophe.
        const QList<QStringList> rows = DocumentCheck::CsvTablePart(all);
        QCOMPARE(rows[0].first(), QStringLiteral("Fiber"));
        QCOMPARE(rows[2], (QStringList{"", "'@SUM(A1)", "M\u00fcller", ""}));
        QCOMPARE(rows[3], (QStringList{"1", "-0.12", "+1.5", ""}));
        QCOMPARE(rows[4], (QStringList{"2", "'=HYPERLINK(\"http://x\")", "'+1-2", ""}));
        QCOMPARE(rows[5], (QStringList{"3", "'-", "", "'=1"}));

        // Checked before the run as well as after it, so that a file of that name left in the
        // working directory is not blamed on the tool.
        QVERIFY(!QFile::exists("-"));
        const ToolRun toStdout = Report({"--report", path, "--csv", "-"});
        QCOMPARE(toStdout.Exit, 0);
        // Standard output has to match the file byte for byte, with the byte order mark and the
        // "\r\n" line ends.
        QCOMPARE(toStdout.Out, bytes);
        QVERIFY(!QFile::exists("-"));
    }

    // Rows for failures(), which stands near the end of the class. Exit code 2 is for a request
    // the tool refuses, 1 for an input file it cannot use. The message is a part of what must
    // appear on standard error, and "@" names are replaced only when the row runs.
    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("ORL rejected") << QStringList{"--keep", "--file1", TestFiles::Fixture("ORL.DAT")} << 2
                                      << QByteArray("ORL files are not supported\nNo report will be created.\n");
        QTest::newRow("missing file") << QStringList{"--file1", "/nonexistent/F1"} << 1 << QByteArray("/nonexistent/F1");
        // oneFileReport gives 101 and is accepted, so this checks a value that is refused, not the
        // option as such.
        QTest::newRow("bad precision") << QStringList{"--precision", "103"} << 2 << QByteArray("--precision");
        QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << QByteArray("colour");
        QTest::newRow("random bytes as a report") << QStringList{"--report", TestFiles::Fixture("BROKEN.LLR")} << 1
                                                  << QByteArray("The file holds no report: it has a binary byte (0x0b) at offset 20.");
        // A third wavelength is refused, not left unchecked, and its file kept.
        QTest::newRow("three wavelengths") << QStringList{"--file1", "@W3", "--budget", "0.9", "--budget-flag", "1"} << 2
                                           << QByteArray("THREE.DAT holds more than two wavelengths; a report holds two at most.");
        // The fault is in the second file only, and --keep is missing, so the first file, which is
        // good, must survive too.
        QTest::newRow("three wavelengths at B") << QStringList{"--bidir", "--file1", "@A1", "--file2", "@W3"} << 2
                                                << QByteArray("THREE.DAT holds more than two wavelengths");
        // Texts that would be stored otherwise than given are refused.
        const QStringList uni = {"--keep", "--file1", TestFiles::Fixture("UNI.DAT")};
        QTest::newRow("budget not a number") << uni + QStringList{"--budget", "0x1", "--budget-flag", "1"} << 2
                                             << QByteArray("Loss budget \"0x1\" is not a number of dB.");
        // No --budget-flag is given: the text of a budget is checked even when the budget is not
        // applied.
        QTest::newRow("budget of three numbers") << uni + QStringList{"--budget", "1/2/3"} << 2
                                                 << QByteArray("Loss budget \"1/2/3\" is not a number of dB.");
        // Written out as it stands, this value would end its own line and add a second header line
        // that sets LossBudgetFlag to 0.
        QTest::newRow("budget with a header line") << uni + QStringList{"--budget", "0.5\r\nLossBudgetFlag\t0"} << 2
                                                   << QByteArray("--budget cannot hold a line break.");
        QTest::newRow("title of two lines") << uni + QStringList{"--title", "Two\nlines"} << 2
                                            << QByteArray("--title cannot hold a line break.");
        QTest::newRow("customer beyond 8 bits")
            << uni + QStringList{"--customer", QString::fromUtf8("\u0141ukasz \u017b\u00f3\u0142\u0107 \u20ac")} << 2
            << QString::fromUtf8("--customer cannot hold the characters (\u0141 \u017b \u0142 \u0107 \u20ac)").toUtf8();
        // A control byte in a report makes it unreadable: refused before the
        // data file (not kept) is touched.
        const QStringList downloaded = {"--file1", "@A1"};
        QTest::newRow("title with an escape") << downloaded + QStringList{"--title", "Link\x1b[1m"} << 2
                                              << QByteArray("--title cannot hold the control character (0x1B): "
                                                            "a report stores lines of text only.");
        // 0x7F occurs twice in the name but is listed once, at the place where it is first met.
        QTest::newRow("operator with DEL and backspace") << downloaded + QStringList{"--operator", "Kim\x7f\x08\x7f"} << 2
                                                         << QByteArray("--operator cannot hold the control characters (0x7F 0x08)");
        QTest::newRow("date with 0x01") << downloaded + QStringList{"--date", "Monday\x01"} << 2
                                        << QByteArray("--date cannot hold the control character (0x01)");
    }
    // Every writer of the tool, onto targets it must not or cannot replace:
    // it says so, exits 1, leaves what was there and keeps the data file.
    void failedWritesLoseNothing_data()
    {
        // "target" names one of the objects that failedWritesLoseNothing makes in its scratch
        // folder, or a path in a folder that does not exist. A "fileLimit" of -1 means no limit.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("target"); // in the scratch folder
        QTest::addColumn<qint64>("fileLimit");
        for (const QString option : {"-o", "--csv", "--pdf"}) {
            const QByteArray name = option.toLatin1();
            QTest::addRow("%s into a missing folder", name.constData()) << option << "nodir/out" << qint64(-1);
            QTest::addRow("%s onto a folder", name.constData()) << option << "folder" << qint64(-1);
            QTest::addRow("%s onto a FIFO", name.constData()) << option << "fifo" << qint64(-1);
            QTest::addRow("%s onto a device", name.constData()) << option << "device" << qint64(-1);
            // The limit of 50 stands in for a full disk. The earlier file is 16 * 40 = 640 bytes
            // long, so a writer that cut it short or wrote over it before failing would be
            // noticed.
            QTest::addRow("%s over a file, disk full", name.constData()) << option << "old" << qint64(50);
        }
    }
    void failedWritesLoseNothing()
    {
        QFETCH(QString, option);
        QFETCH(QString, target);
        QFETCH(qint64, fileLimit);
        QTemporaryDir dir;
        const QByteArray data = TestFiles::ReadAll(TestFiles::Fixture("UNI.DAT"));
        // There is no --keep in these runs: the tool would delete this file after a successful
        // write, so finding it unchanged shows that deletion depends on the output being safely
        // written.
        const QString dataPath = TestFiles::Write(QDir(dir.path()), "F001", data);
        const QByteArray old = QByteArray("an earlier file\n").repeated(40);
        // Every kind of target is made for every row, and all of them are checked afterwards, not
        // only the one the run was aimed at.
        TestFiles::Write(QDir(dir.path()), "old", old);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
        // Making a device node fails without the needed rights. That skips only the rows aimed at
        // it; the others go on, and the check on the device further down is left out.
        const bool device = ::mknod(QFile::encodeName(dir.filePath("device")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        if (target == QLatin1String("device") && !device)
            QSKIP("making a device node needs root");
        const QStringList args{"--file1", dataPath, option, dir.filePath(target)};
        // This calls ToolRun::Of directly because Report has no parameter for the limit. A
        // negative value is turned into RLIM_INFINITY before the cast, since rlim_t is unsigned.
        const ToolRun run = ToolRun::Of(QStringLiteral(REPORT_TOOL), args, fileLimit < 0 ? RLIM_INFINITY : rlim_t(fileLimit));
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains("Cannot "), run.Err.constData());
        QCOMPARE(TestFiles::ReadAll(dataPath), data);
        QCOMPARE(TestFiles::ReadAll(dir.filePath("old")), old);
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
        // A writer that puts a finished temporary file in place of its target would leave a
        // regular file here; the FIFO has to be there still and must not have become one.
        QVERIFY(QFileInfo(dir.filePath("fifo")).exists() && !QFileInfo(dir.filePath("fifo")).isFile());
        if (device)
            QVERIFY(QFileInfo(dir.filePath("device")).exists() && !QFileInfo(dir.filePath("device")).isFile());
        // Nothing half-written left behind.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(QStringList({"F001", "old"}).contains(name), qPrintable(name));
    }

    // No output may name a file the run reads, directly, through "./" or a
    // link: refused with exit 2 before anything is read, written or deleted.
    void outputsNeverReplaceInputs_data()
    {
        QTest::addColumn<QStringList>("args"); // "@D": the data file, "@R": a report, "@L": a link to the data file
        QTest::addColumn<QString>("named");    // what the message names
        // Each of the three output options gets the same five rows, because each has its own way
        // to a writer and must refuse an input under any of its names.
        for (const QString option : {"-o", "--pdf", "--csv"}) {
            const QByteArray name = option.toLatin1();
            QTest::addRow("%s names the data file", name.constData()) << QStringList{"--file1", "@D", option, "@D"} << "@D";
            // A relative path, which names the data file only because the tool is started inside
            // the scratch folder.
            QTest::addRow("%s names the data file by ./", name.constData())
                << QStringList{"--file1", "@D", option, "./LINK01A.DAT"} << "@D";
            QTest::addRow("%s names the data file by a link", name.constData())
                << QStringList{"--file1", "@D", option, "@L"} << "@D";
            QTest::addRow("%s names the report read", name.constData()) << QStringList{"--report", "@R", option, "@R"} << "@R";
            // The output is a link to the file of --file2, so the check has to cover all inputs
            // and not just the first. "@R" serves as location A here.
            QTest::addRow("%s names location B's file", name.constData())
                << QStringList{"--bidir", "--file1", "@R", "--file2", "@D", option, "@L"} << "@D";
        }
    }
    void outputsNeverReplaceInputs()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QByteArray data = TestFiles::ReadAll(TestFiles::Fixture("BIDIR_A.DAT"));
        const QString dataPath = TestFiles::Write(QDir(dir.path()), "LINK01A.DAT", data);
        // The file called a report holds measurements, so it can also be used as location A's
        // data. With --report its content makes no difference, as the refusal comes before any
        // reading.
        const QByteArray report = TestFiles::ReadAll(TestFiles::Fixture("BIDIR_B.DAT"));
        const QString reportPath = TestFiles::Write(QDir(dir.path()), "LINK01.LLR", report);
        QVERIFY(QFile::link(dataPath, dir.filePath("latest.DAT")));
        const QMap<QString, QString> placed{{"@D", "LINK01A.DAT"}, {"@R", "LINK01.LLR"}, {"@L", "latest.DAT"}};
        // An argument that is not in the map falls back to itself, so options and "./LINK01A.DAT"
        // pass unchanged. The names put in are relative to the scratch folder.
        for (QString &arg : args)
            arg = placed.value(arg, arg);
        // QProcess is used directly because the relative names need the scratch folder as working
        // directory, which Report does not set.
        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(REPORT_TOOL), args);
        // Gives the tool 60 seconds; a run that hangs fails here instead of blocking the whole
        // test.
        QVERIFY(tool.waitForFinished(60000));
        const QByteArray err = tool.readAllStandardError();
        QCOMPARE(tool.exitCode(), 2);
        // The message has to name the file that is read, not the output as typed: for "@L" it must
        // contain LINK01A.DAT, the file the link leads to.
        QVERIFY2(err.contains("which this run reads") && err.contains(placed[named].toUtf8()), err.constData());
        QCOMPARE(TestFiles::ReadAll(dataPath), data);
        QCOMPARE(TestFiles::ReadAll(reportPath), report);
        // The link itself must still be a link; an output that replaced it would leave a regular
        // file of the same name.
        QVERIFY(QFileInfo(dir.filePath("latest.DAT")).isSymLink());
        // The data file, the report and the link, and nothing else. Hidden and system entries are
        // listed too, so a temporary file left behind would be counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
    }

    // One file cannot be both ends: the same file by its path, by "./", by a
    // link or a second name on disk is refused; two files with the same
    // measurements only with --allow-identical.
    void oneFileIsNotBothEnds_data()
    {
        // "second" is a small notation for how to make LINK01B.DAT: "->" for a symbolic link, "="
        // for a second name of the same file, " copy" for a file of its own. Without one of these
        // it is the argument for --file2 as it stands.
        QTest::addColumn<QString>("second"); // how location B's file is named
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("message"); // "" for a report
        QTest::newRow("same path") << "LINK01A.DAT" << QStringList{}
                                   << QByteArray("LINK01A.DAT is given twice: one file cannot be both ends of a link.");
        QTest::newRow("through ./") << "./LINK01A.DAT" << QStringList{}
                                    << QByteArray("LINK01A.DAT is given twice: one file cannot be both ends of a link.");
        QTest::newRow("through a link") << "LINK01B.DAT -> LINK01A.DAT" << QStringList{}
                                        << QByteArray("LINK01A.DAT and LINK01B.DAT are the same file");
        QTest::newRow("second name on disk") << "LINK01B.DAT = LINK01A.DAT" << QStringList{}
                                             << QByteArray("LINK01A.DAT and LINK01B.DAT are the same file");
        // --allow-identical lifts only the check for equal measurements; two names of one file
        // stay refused.
        QTest::newRow("link, even with --allow-identical") << "LINK01B.DAT -> LINK01A.DAT" << QStringList{"--allow-identical"}
                                                           << QByteArray("are the same file");
        QTest::newRow("a copy") << "LINK01B.DAT copy" << QStringList{}
                                << QByteArray("The two files hold the same measurements: they cannot be both ends of a link.");
        QTest::newRow("a copy with --allow-identical") << "LINK01B.DAT copy" << QStringList{"--allow-identical"}
                                                       << QByteArray();
    }
    void oneFileIsNotBothEnds()
    {
        QFETCH(QString, second);
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const QByteArray data = TestFiles::ReadAll(TestFiles::Fixture("BIDIR_A.DAT"));
        const QString a = TestFiles::Write(QDir(dir.path()), "LINK01A.DAT", data);
        const QString b = dir.filePath("LINK01B.DAT");
        QString bArgument = second;
        // Told apart by the end of the string. If no branch applies, LINK01B.DAT is not made and
        // the text itself, such as "./LINK01A.DAT", goes to the tool.
        if (second.endsWith(" -> LINK01A.DAT")) {
            QVERIFY(QFile::link(a, b));
            bArgument = b;
        } else if (second.endsWith(" = LINK01A.DAT")) {
            // QFile::link makes a symbolic link on Unix, so the second name on disk is made with
            // the standard library. The target comes first, the new name second.
            std::filesystem::create_hard_link(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString());
            bArgument = b;
        } else if (second.endsWith(" copy")) {
            // Other header lines, the same measurements.
            TestFiles::Write(QDir(dir.path()), "LINK01B.DAT", QByteArray(data).replace("1042", "1043"));
            bArgument = b;
        }
        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(REPORT_TOOL), QStringList{"--bidir", "--file1", "LINK01A.DAT", "--file2", bArgument,
                                                            "-o", "r.LLR"} + extra);
        QVERIFY(tool.waitForFinished(60000));
        const QByteArray err = tool.readAllStandardError();
        // The one accepted row ends here: a run without --keep may delete its data files after
        // success, so the checks further down hold for refusals only.
        if (message.isEmpty()) {
            QVERIFY2(tool.exitCode() == 0, err.constData());
            QVERIFY(QFile::exists(dir.filePath("r.LLR")));
            return;
        }
        QCOMPARE(tool.exitCode(), 2);
        QVERIFY2(err.contains(message), err.constData());
        QVERIFY(!QFile::exists(dir.filePath("r.LLR")));
        QCOMPARE(TestFiles::ReadAll(a), data);
        // The file at B must still exist if the row made one. In the two rows that name
        // LINK01A.DAT again there is none, and the first half of the condition lets them pass.
        QVERIFY(bArgument != b || QFileInfo::exists(b));
    }

    // Four files with one of them given twice.
    void oneFileTwiceAmongFour()
    {
        // The first and third names are equal, so the third write puts the same bytes over the
        // first file. The tool gets four arguments but only three files.
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QStringList args{"--bidir", "--odd-even", "-o", dir.filePath("r.LLR")};
        const QStringList names{"BIDIR_AODD.DAT", "BIDIR_AEVEN.DAT", "BIDIR_AODD.DAT", "BIDIR_BEVEN.DAT"};
        for (qsizetype i = 0; i < names.size(); ++i)
            args << QStringLiteral("--file%1").arg(i + 1)
                 << TestFiles::Write(folder, names[i], TestFiles::ReadAll(TestFiles::Fixture(names[i])));
        const ToolRun run = Report(args);
        QCOMPARE(run.Exit, 2);
        QVERIFY2(run.Err.contains("BIDIR_AODD.DAT is given twice"), run.Err.constData());
        // Three files are left: none was deleted although --keep is missing, and r.LLR was not
        // written.
        QCOMPARE(folder.entryList(QDir::Files).size(), 3);
    }

    // An option given twice is refused, naming it, rather than one value
    // silently winning.
    void repeatedOptions_data()
    {
        // "named" is the start of the message with the option spelled as on the command line,
        // including the single dash of -o.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("named");
        // --keep is already among these, so the row "a switch" needs to add it only once more. It
        // also protects the fixture should a run not be refused.
        const QStringList uni{"--file1", TestFiles::Fixture("UNI.DAT"), "--keep", "--verdict"};
        QTest::newRow("--budget") << uni + QStringList{"--budget", "0.1", "--budget-flag", "1", "--budget", "9"}
                                  << QByteArray("--budget is given more than once");
        QTest::newRow("--file1") << uni + QStringList{"--file1", TestFiles::Fixture("EVEN.DAT")}
                                 << QByteArray("--file1 is given more than once");
        QTest::newRow("a switch") << uni + QStringList{"--keep"} << QByteArray("--keep is given more than once");
        QTest::newRow("-o") << uni + QStringList{"-o", "/nonexistent/a.LLR", "-o", "/nonexistent/b.LLR"}
                            << QByteArray("-o is given more than once");
        // The check for repeats has to hold with --library too, and the first --csv would write to
        // standard output, which repeatedOptions expects to be empty.
        QTest::newRow("--library with --csv twice")
            << QStringList{"--library", TestFiles::Fixture(""), "--csv", "-", "--csv", "/nonexistent/b.csv"}
            << QByteArray("--csv is given more than once");
    }
    void repeatedOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, named);
        const ToolRun run = Report(args);
        QCOMPARE(run.Exit, 2);
        // The message must come first on standard error, not merely somewhere in it; nothing else
        // may be reported ahead of it.
        QVERIFY2(run.Err.startsWith("tarnwell-report: " + named), run.Err.constData());
        QVERIFY(run.Out.isEmpty());
    }

    // Opening a FIFO for reading normally blocks until some process opens it for writing, and none
    // does so here. The tool must therefore look at the kind of file before it opens it; a folder
    // given as a report gets the same message.
    void inputsThatAreNotFilesAreRefusedAtOnce()
    {
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
        for (const QStringList &args : {QStringList{"--file1", dir.filePath("fifo"), "-o", dir.filePath("r.LLR")},
                                        QStringList{"--report", dir.filePath("fifo"), "--csv", dir.filePath("r.csv")},
                                        QStringList{"--report", dir.path(), "--csv", dir.filePath("r.csv")}}) {
            const ToolRun run = Report(args);
            QCOMPARE(run.Exit, 1); // not -1: it did not wait for a writer
            QVERIFY2(run.Err.contains("It is not a regular file."), run.Err.constData());
        }
    }

    // A small report file with one row of 20,000 cells and a last row of a
    // million: the tool says the extra cells are not shown, exports the
    // table no wider than a row may be, and prints it, in bounded memory.
    void hostileWideReport()
    {
        QTemporaryDir dir;
        QByteArray report = "\tLoss\r\nFiber\t1310nm\r\n";
        // Fibre 3 gets 20,000 extra tabs, that is 20,000 extra empty cells, in the middle of
        // ordinary rows. The long last row is added after the loop.
        for (int fibre = 1; fibre <= 20000; ++fibre)
            report += QByteArray::number(fibre) + "\t0.5" + (fibre == 3 ? QByteArray(20000, '\t') : QByteArray()) + "\r\n";
        report += "20001" + QByteArray(1000000, '\t') + "\r\n";
        const QString path = TestFiles::Write(QDir(dir.path()), "WIDE.LLR", report);
        const ToolRun run = Report({"--report", path, "--csv", dir.filePath("w.csv"), "--pdf", dir.filePath("w.pdf")});
        QCOMPARE(run.Exit, 0);
        QVERIFY2(run.Err.contains("more than 64 cells"), run.Err.constData());
        // The report has no header lines: the blank row under them first.
        const QByteArrayList rows = TestFiles::ReadAll(dir.filePath("w.csv")).split('\n').mid(1);
        // Rows 0 and 1 head the table; report line 2 (fibre 1) is the
        // reference row's place and not drawn without one.
        QCOMPARE(rows.size(), 20002 + 1);
        // Two headings and fibres 2 to 20001 make 20,002 rows, plus the empty element after the
        // last line break. So index n holds fibre n from 2 on. "2,0.5" has one comma and 62
        // follow, which makes 63 commas or 64 cells, the widest a row may be.
        QCOMPARE(rows[2], QByteArray("2,0.5") + QByteArray(62, ',') + '\r');
        QCOMPARE(rows[3].count(','), 63);
        QVERIFY(rows[20001].startsWith("20001,,"));
        QCOMPARE(rows[20001].count(','), 63);
        QVERIFY(TestFiles::ReadAll(dir.filePath("w.pdf")).startsWith("%PDF-"));
        // ru_maxrss is in kB on Linux, so the limit is 1 GiB. For RUSAGE_CHILDREN it is the
        // largest of all child processes waited for so far, so runs of earlier tests in this
        // process count as well.
        rusage usage{};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        QVERIFY2(usage.ru_maxrss < 1024 * 1024, qPrintable(QString::number(usage.ru_maxrss) + " kB"));
    }

    // Runs the rows of failures_data. An -o is added to each, so that a missing r.LLR shows that
    // nothing was written rather than that nothing was asked for.
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const QStringList placed = Placed(args, QDir(dir.path()));
        const ToolRun run = Report(placed + QStringList{"-o", dir.filePath("r.LLR")});
        QCOMPARE(run.Exit, exit);
        QVERIFY2(run.Err.contains(message), run.Err.constData());
        QVERIFY(!QFile::exists(dir.filePath("r.LLR")));
        // Data files of a refused report are kept.
        for (const QString &arg : placed) {
            // Only arguments inside the scratch folder are looked at: those are the files Placed
            // wrote. Option names, texts and the paths of fixtures are passed over.
            if (arg.startsWith(dir.path()))
                QVERIFY2(QFile::exists(arg), qPrintable(arg));
        }
    }
};

// Starts without a GUI application, so no display is needed. The .moc file has to be included
// after the class, because a Q_OBJECT class that is declared in a .cpp file gets its generated
// code that way.
QTEST_GUILESS_MAIN(TestReportTool)
#include "tst_reporttool.moc"
