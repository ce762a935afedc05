// The CSV export on any report file: a row for the title when there is one
// and for each visible header line, a blank row, one CSV row per drawn
// report row (row 2 is left out when no row begins with "dBr"), then the
// summary block when the report shows it; never more columns than a row can show, and one for
// each caption drawn past the table's last column.
#include "FuzzChecks.h"
#include "FuzzReportDoc.h"

#include "doc/HeaderBlock.h"
#include "doc/ReportSummary.h"
#include "view/CsvExport.h"

#include <algorithm>

namespace {

// Rows of CSV text: a quoted field may hold a line end.
qsizetype CsvRows(const QByteArray &csv, qsizetype &widest)
{
    qsizetype rows = 0;
    qsizetype fields = 1;
    bool quoted = false;
    widest = 0;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            ++fields;
        } else if (!quoted && c == '\n') {
            FUZZ_CHECK(i > 0 && csv[i - 1] == '\r');
            widest = std::max(widest, fields);
            fields = 1;
            ++rows;
        }
    }
    FUZZ_CHECK(!quoted);
    FUZZ_CHECK(csv.isEmpty() || csv.endsWith("\r\n"));
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzReport report(FuzzBytes(data, size));
    CQelwinDoc &doc = report.Doc;
    const ReportRows &lines = doc.ReportLines;

    // UTF-8 with its byte order mark, then the rows.
    const QByteArray table = CsvExport::Table(doc);
    FUZZ_CHECK(table.startsWith("\xEF\xBB\xBF"));
    const QByteArray csv = table.mid(3);

    const bool reference = std::any_of(lines.begin(), lines.end(),
                                       [](QByteArrayView line) { return line.startsWith("dBr"); });
    qsizetype drawn = lines.size() - (!reference && lines.size() > 2 ? 1 : 0);
    drawn += (doc.Title.isEmpty() ? 0 : 1) + CountVisibleHeaderLines(doc.HeaderItems) + 1;
    const SummarySettings settings = SummarySettingsOf(doc.HeaderItems);
    if (settings.Summary) // a blank row, the block, the result
        drawn += qsizetype(SummariseReport(lines, doc.HeaderItems).Table().size()) + 2;

    qsizetype widest = 0;
    FUZZ_CHECK(CsvRows(csv, widest) == drawn);
    // Fibre and shown cells, the connector, the budget check and two margins;
    // captions beyond the loss groups are drawn on past the table.
    const qsizetype captions = lines.isEmpty() ? 0 : ShownCells(lines.first()).size() - 1;
    FUZZ_CHECK(widest <= MaxRowCells + 4 + captions);
    return 0;
}
