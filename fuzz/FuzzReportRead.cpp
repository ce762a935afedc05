// The report file reader on any bytes, and what it reads saved and read
// again. The header items come back unchanged; the rows come back unchanged
// except for what the format cannot carry or the reader rewrites: empty rows
// vanish (a run of line ends is one line break), and a second row starting
// with "R" is read as a reference row, with units added to its cells.
#include "FuzzChecks.h"

#include "doc/CellRewrite.h"
#include "doc/ReportFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    ReportRows lines;
    HeaderItemList items;
    ReadReportFile(bytes, lines, items);
    for (const QByteArrayView line : lines)
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
    for (const HeaderItemList::Item item : items)
        FUZZ_CHECK(!item.Name.contains('\t') && !item.Value.contains('\r') && !item.Value.contains('\n'));
    if (!lines.isEmpty())
        FUZZ_CHECK(lines.first().startsWith("\tLoss"));

    ReportRows again;
    HeaderItemList againItems;
    ReadReportFile(WriteReportFile(lines, items), again, againItems);
    FUZZ_CHECK(againItems == items);

    ReportRows expected;
    for (const QByteArrayView line : lines) {
        if (!line.isEmpty())
            expected.append(line);
    }
    if (expected.size() > 1 && expected[1].startsWith('R')) {
        QByteArray row;
        AppendReferenceCells(row, expected[1]);
        expected.replace(1, row);
    }
    FUZZ_CHECK(again == expected);
    return 0;
}
