// Saving and opening a report gives back exactly its lists, for every report
// the format can carry: rows under a heading row, each row neither empty nor
// holding a CR, LF or NUL, no row after the heading starting with "[", the
// first two rows as the reader leaves them (units on their number cells);
// header item names without TAB, CR, LF or NUL, values without CR, LF or NUL.
// The input holds the rows, FileSeparator, then the "name<TAB>value" items,
// each a line of its own.
#include "FuzzChecks.h"

#include "doc/CellRewrite.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"

namespace {

QByteArray Without(QByteArray text, const char *bytes)
{
    for (const char *b = bytes; *b; ++b)
        text.replace(*b, QByteArray());
    return text;
}

QByteArray WithoutNul(QByteArray text)
{
    text.replace('\0', QByteArray());
    return text;
}

QByteArray Rewritten(const QByteArray &row, void (*rewrite)(QByteArray &, QByteArrayView))
{
    QByteArray out;
    rewrite(out, row);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const qsizetype split = bytes.indexOf(FileSeparator);
    const QByteArray rowPart = split < 0 ? bytes : bytes.left(split);
    const QByteArray itemPart = split < 0 ? QByteArray() : bytes.mid(split + 1);

    ReportRows lines;
    for (const QByteArray &raw : rowPart.split('\n')) {
        const QByteArray row = WithoutNul(Without(raw, "\r"));
        if (row.isEmpty())
            continue;
        if (lines.isEmpty()) {
            const QByteArray heading = row.startsWith("\tLoss") ? row : UniHeading;
            lines.append({Rewritten(heading, AppendWavelengthCells)});
            if (heading == row)
                continue;
        }
        if (row.startsWith('['))
            continue;
        if (lines.size() == 1 && row.startsWith('R')) {
            // Kept only when the reader's rewrite leaves it as it is.
            const QByteArray rewritten = Rewritten(row, AppendReferenceCells);
            if (rewritten.isEmpty() || Rewritten(rewritten, AppendReferenceCells) != rewritten)
                continue;
            lines.append({rewritten});
            continue;
        }
        lines.append({row});
    }
    FUZZ_CHECK(lines.isEmpty() || lines.first().startsWith("\tLoss"));

    QList<HeaderItem> items;
    for (const QByteArray &raw : itemPart.split('\n')) {
        const QByteArray line = WithoutNul(Without(raw, "\r"));
        if (!line.contains('\t'))
            continue;
        items.append(HeaderItem::FromLine(line));
    }

    ReportRows readLines;
    HeaderItemList readItems;
    ReadReportFile(WriteReportFile(lines, items), readLines, readItems);
    FUZZ_CHECK(readLines == lines);
    FUZZ_CHECK(readItems == items);
    return 0;
}
