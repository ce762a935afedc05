#pragma once

#include "doc/CellRewrite.h"
#include "doc/HeaderItemList.h"
#include "doc/LineReader.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportLine.h"
#include "doc/ReportRows.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <utility>

// The report file: the rows, then "[HEADER]" and one "Name<TAB>Value" line
// per header item, every line ended by CR LF. Written to `device` in chunks;
// false when a write came short.
bool WriteReportFile(QIODevice &device, const ReportRows &lines, const HeaderItemList &items);
// The same file's bytes.
QByteArray WriteReportFile(const ReportRows &lines, const HeaderItemList &items);
// The size of that file, without writing it.
qint64 ReportFileSize(const ReportRows &lines, const HeaderItemList &items);

// Appends what `bytes` hold to the lists. Any text file reads, a test data
// file among them (it becomes a one-file report, without the ORL check).
void ReadReportFile(const QByteArray &bytes, ReportRows &lines, HeaderItemList &items);

// Reads `bytes` as ReadReportFile does, but hands each row to `row` (a view
// valid during the call) instead of keeping it: a caller that needs only
// what the rows add up to holds no copy of them. Each header item goes to
// `item` as its name and value (views valid during the call). `row`
// returns false to stop the reading there.
template <typename ItemFn, typename RowFn>
void ForEachReportLine(const QByteArray &bytes, ItemFn &&item, RowFn &&row)
{
    qsizetype k = 0;
    bool headerMode = false;
    LineReader reader(bytes);
    QByteArrayView line;
    QByteArray rewritten;
    while (reader.Next(line)) {
        if (headerMode) {
            if (const qsizetype tab = line.indexOf('\t'); tab >= 0)
                item(line.first(tab), line.sliced(tab + 1));
        } else if (line.startsWith('[')) {
            headerMode = true;
        } else {
            QByteArrayView text = line;
            if (k == 0 || (k == 1 && line.startsWith('R'))) {
                rewritten.clear();
                if (k == 0)
                    AppendWavelengthCells(rewritten, line);
                else
                    AppendReferenceCells(rewritten, line);
                text = rewritten;
            }
            // A report's first row is its group caption; any other text
            // (a data file opened as a report) gets the one-file caption.
            if (k == 0 && !text.startsWith("\tLoss") && !row(QByteArrayView(UniHeading)))
                return;
            if (!row(text))
                return;
            ++k;
        }
    }
}

// Whether `bytes` are laid out as the report writer lays out a report: its
// first line is a group caption ("\tLoss..."), or the file is empty (an empty
// report). A data file read as a report is not: saving it would replace it.
bool HasReportLayout(const QByteArray &bytes);

// The same, appending the header items to `items`.
template <typename RowFn>
void ForEachReportRow(const QByteArray &bytes, HeaderItemList &items, RowFn &&row)
{
    bool reserved = false;
    auto item = [&](QByteArrayView name, QByteArrayView value) {
        if (!reserved) {
            // The items take no more than the rest of the file (a NUL for
            // the TAB, one for the line break): room for them at once, so
            // that millions of items are not copied as their array grows.
            const qsizetype rest = bytes.size() - (name.data() - bytes.constData());
            items.reserve(rest / 8, rest);
            reserved = true;
        }
        items.append(name, value);
    };
    ForEachReportLine(bytes, item, std::forward<RowFn>(row));
}

// What every reader says of a file that is not a report.
inline const QString NoReportMessage = QStringLiteral("The file holds no report.");
// What a reader says of a report some of whose rows have hidden cells.
inline QString HiddenCellsMessage(const QString &path)
{
    return QStringLiteral("Some rows of the report %1 have more than %2 cells.\n"
                          "Only the first %2 cells of a row are shown, printed and exported; "
                          "the file keeps them all.").arg(path).arg(MaxRowCells);
}
// Where the first byte lies that makes `bytes` binary rather than a data or
// report file's text: a control byte other than TAB, CR and LF, or DEL, and
// not a Ctrl+Z ending the file. -1 when there is none. Bytes from 128 on are
// text (Windows code pages use them). A NUL would end a row's text where it
// stands and hide the rest of the row, so the whole file is searched.
qsizetype BinaryByteAt(QByteArrayView bytes);
// Why a file with a binary byte at `offset` holds no report, naming the byte.
QString BinaryByteReason(QByteArrayView bytes, qsizetype offset);
// Whether read `bytes` hold a report: text (no binary byte anywhere, see
// BinaryByteAt) with a table row that has cells, or header items. An empty
// file is an empty report.
bool HoldsReport(QByteArrayView bytes, const ReportRows &lines, const HeaderItemList &items);
// The same for a reader that kept no rows: `tableRows` when a row after
// the caption has a TAB.
bool HoldsReport(QByteArrayView bytes, bool tableRows, bool hasItems);
// What a reader says of `bytes` that hold no report: NoReportMessage, with
// the offset of a binary byte when that is why.
QString NoReportReason(QByteArrayView bytes);
