// The header block and the report file's writer and reader.
#include "doc/HeaderBlock.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"

#include <QtTest>

// Takes loss reports through their text form: a request becomes header items, rows and items are
// written as bytes, and bytes are read back into rows and items. The writer is held to exact
// bytes, the reader to its rows, the number of items and the answer of HoldsReport. One slot joins
// both directions by writing a built report and reading it again. The slots share no fixture, but
// one changes the default locale, which belongs to the whole process, and sets it to C at its end.
class TestReportFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // AddHeaderBlock works around what the list already holds: seven items go before the two QEL
    // ones and six after them. Fields left empty, such as Customer, still get their item.
    void headerBlockOrderAndValues()
    {
        ReportRequest request;
        request.Title = QStringLiteral("Link 7");
        request.FiberType = QStringLiteral("SM");
        request.Operator = QStringLiteral("Ann");
        request.LocationA = QStringLiteral("Hall");
        request.FibersPerConnector = 12;
        request.LossBudgetFlag = 1;
        request.LossBudget = QStringLiteral("2.5");
        request.DataFile1 = QStringLiteral("C:\\Data\\F001");
        HeaderItemList items = {{"QEL Model", "Q2"}, {"QEL Serial #", "7"}};
        AddHeaderBlock(items, request, QDate(2003, 1, 6));

        const QList<HeaderItem> expected = {
            {"Report created", "Monday, January 06, 2003"}, {"Data Files Used", "F001"},
            {"Fiber type", "SM"}, {"Operator", "Ann"}, {"Customer", ""},
            {"Location A", "Hall"}, {"Location B", ""},
            {"QEL Model", "Q2"}, {"QEL Serial #", "7"},
            {"Title", "Link 7"}, {"Connector", "12"}, {"LossBudget", "2.5"},
            {"LossBudgetFlag", "1"}, {"Precision", "102"}, {"Summary", "1"}};
        QCOMPARE(items, expected);
        // Nine of the 15 items count as visible, which is the list without the six that follow the
        // QEL items.
        QCOMPARE(CountVisibleHeaderLines(items), 9);
    }

    void dataFilesUsed_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QByteArray>("used");
        // A name starts after the last slash or backslash, whichever comes later, so /t/q\B2 gives
        // B2.
        QTest::newRow("four files") << QStringList{"/t/A1", "C:\\x\\A2", "B1", "/t/q\\B2"} << QByteArray("A1, A2, B1, B2");
        // An empty slot is skipped together with its separator; the result is F2, not ", F2".
        QTest::newRow("first slot empty") << QStringList{"", "/data/F2", "", ""} << QByteArray("F2");
        QTest::newRow("no separator") << QStringList{"F001", "", "", ""} << QByteArray("F001");
        QTest::newRow("none") << QStringList{"", "", "", ""} << QByteArray();
    }
    void dataFilesUsed()
    {
        QFETCH(QStringList, paths);
        QFETCH(QByteArray, used);
        ReportRequest request;
        request.DataFile1 = paths[0];
        request.DataFile2 = paths[1];
        request.DataFile3 = paths[2];
        request.DataFile4 = paths[3];
        QCOMPARE(DataFilesUsed(request), used);
    }

    // Day and month names must not follow the user's locale, so the test runs under a German
    // default.
    void dateIsEnglishWhateverTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(FormatReportDate(QDate(2026, 12, 6)), QByteArray("Sunday, December 06, 2026"));
        QLocale::setDefault(QLocale::c());
    }

    void hiddenItemsAreCaseSensitive()
    {
        QVERIFY(IsHiddenItem("Title"));
        QVERIFY(!IsHiddenItem("title"));
        // The lower-case title is an ordinary item and counts; Precision is hidden, which leaves
        // 1.
        QCOMPARE(CountVisibleHeaderLines({{"title", "x"}, {"Precision", "101"}}), 1);
    }

    // Lines end in CR LF on every platform. The [HEADER] line appears when there are items, and a
    // TAB inside a value is written as it stands.
    void writerLayout()
    {
        QCOMPARE(WriteReportFile({{"\tLoss A => B"}, {"1\t0.3"}}, {{"A", "B\tC"}}),
                 QByteArray("\tLoss A => B\r\n1\t0.3\r\n[HEADER]\r\nA\tB\tC\r\n"));
        QCOMPARE(WriteReportFile({{"\tLoss A => B"}}, {}), QByteArray("\tLoss A => B\r\n"));
        QCOMPARE(WriteReportFile({}, {}), QByteArray());
    }

    void writerStreamsInChunks()
    {
        // Enough rows for several chunks: the device gets the same bytes as
        // the whole text, in pieces, and a short write is reported.
        ReportRows lines{{"\tLoss A => B"}};
        for (int n = 1; n <= 20000; ++n)
            lines.append({QByteArray::number(n) + "\t-0.35\t-0.47"});
        const QList<HeaderItem> items{{"Title", "Link 7"}};
        QByteArray whole;
        for (const QByteArrayView line : lines)
            whole += line.toByteArray() + "\r\n";
        whole += "[HEADER]\r\nTitle\tLink 7\r\n";

        class Recorder : public QIODevice
        {
        public:
            QList<qint64> Writes;
            QByteArray Bytes;
            qint64 FailAt = -1; // the write that comes short
        protected:
            qint64 readData(char *, qint64) override { return -1; }
            qint64 writeData(const char *data, qint64 size) override
            {
                // Writes holds the calls made so far, so FailAt = 1 halves the second write; the
                // default of -1 never matches.
                if (Writes.size() == FailAt)
                    size /= 2;
                Writes << size;
                Bytes.append(data, size);
                return size;
            }
        };
        Recorder device;
        device.open(QIODevice::WriteOnly);
        QVERIFY(WriteReportFile(device, lines, items));
        QCOMPARE(device.Bytes, whole);
        QCOMPARE(ReportFileSize(lines, items), whole.size());
        // Without items the size ends where the [HEADER] line would begin.
        QCOMPARE(ReportFileSize(lines, {}), whole.indexOf("[HEADER]"));
        QVERIFY(device.Writes.size() > 3);
        // The text is about 369,000 bytes, so pieces below 128 KiB need at least three writes; the
        // line above asks for four or more.
        QVERIFY(*std::max_element(device.Writes.begin(), device.Writes.end()) < 128 * 1024);

        Recorder failing;
        failing.FailAt = 1;
        failing.open(QIODevice::WriteOnly);
        QVERIFY(!WriteReportFile(failing, lines, items));
    }

    // An empty last cell and a -99.0 value are among the rows, so the round trip also covers a
    // trailing TAB.
    void builtReportRoundTrips()
    {
        BuildOutcome built = BuildUniReport("W\t1310\t1550\r\nRef\t-7.25\t-7.9\r\n1\t0.35\t\r\n2\t-99.0\t0.2\r\n[HEADER]\r\nQ\tV\r\n");
        ReportRequest request;
        AddHeaderBlock(built.Items, request, QDate(2026, 1, 2));
        ReportRows lines;
        HeaderItemList items;
        ReadReportFile(WriteReportFile(built.Lines, built.Items), lines, items);
        QCOMPARE(lines, built.Lines);
        QCOMPARE(items, built.Items);
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("rows");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("report");
        using R = QList<QByteArray>;
        // A data file has no caption row, so the reader puts one in front and adds the units: 1310
        // becomes 1310nm and -7 becomes -7dBm.
        QTest::newRow("data file gets the heading and rewrites, ORL too")
            << QByteArray("ORL\t1310\r\nRef\t-7\r\n1\t40\r\n") << R{"\tLoss A => B", "ORL\t1310nm", "Ref\t-7dBm", "1\t40"} << 0 << true;
        QTest::newRow("empty file") << QByteArray() << R{} << 0 << true;
        QTest::newRow("LF only")
            << QByteArray("\tLoss A => B\n1\t0.3\n2\t0.4\n") << R{"\tLoss A => B", "1\t0.3", "2\t0.4"} << 0 << true;
        QTest::newRow("no header line, no items") << QByteArray("\tLoss A => B\r\n1\t2\r\n") << R{"\tLoss A => B", "1\t2"} << 0 << true;
        // The length is passed because the literal holds a NUL. A line with just [ ends the rows,
        // and the pair after it is the one item.
        QTest::newRow("binary garbage")
            << QByteArray("\xff\x00\x01[\r\n\r\n\xfe\tx\r\n[\r\n\x80\t\x81\r\n", 21) << R{"\tLoss A => B", "", "\xfe\tx"} << 1 << false;
        QTest::newRow("plain text, no table") << QByteArray("hello world\r\nthis is text\r\n")
                                              << R{"\tLoss A => B", "hello world", "this is text"} << 0 << false;
        // The NUL follows 0.3 in the first fibre row. The 27 bytes stop before the final CR LF, so
        // an unfinished last line is read as a row too.
        QTest::newRow("NUL in the first line") << QByteArray("\tLoss A => B\r\n1\t0.3\0\r\n2\t0.4\r\n", 27)
                                               << R{"\tLoss A => B", "1\t0.3", "2\t0.4"} << 0 << false;
        QTest::newRow("escape byte") << QByteArray("\tLoss A => B\r\n1\t\x1b[0.3\r\n") << R{"\tLoss A => B", "1\t\x1b[0.3"} << 0 << false;
        // With no table lines at all, no caption is added and the rows stay empty.
        QTest::newRow("header items only") << QByteArray("[HEADER]\r\nTitle\tLink\r\n") << R{} << 1 << true;
        QTest::newRow("8-bit text") << QByteArray("\tLoss A => B\r\n1\t0.3\r\n[HEADER]\r\nCustomer\tM\xfcller\r\n") << R{"\tLoss A => B", "1\t0.3"} << 1 << true;
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, rows);
        QFETCH(int, items);
        ReportRows lines;
        HeaderItemList header;
        ReadReportFile(bytes, lines, header);
        QList<QByteArray> texts;
        for (const QByteArrayView line : lines)
            texts.append(line.toByteArray());
        QCOMPARE(texts, rows);
        QCOMPARE(header.size(), items);
        // The raw bytes are passed as well, since a row cut at a NUL looks like any other row
        // afterwards.
        QTEST(HoldsReport(bytes, lines, header), "report");
    }
};

QTEST_APPLESS_MAIN(TestReportFile)
#include "tst_reportfile.moc"
