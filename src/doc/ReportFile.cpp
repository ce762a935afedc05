#include "doc/ReportFile.h"

#include "doc/ByteSearch.h"

#include <QBuffer>
#include <algorithm>
#include <initializer_list>

namespace {

// Collects the file's lines in chunks of about this size, so a large report
// is written without a copy of its whole text.
constexpr qsizetype ChunkSize = 64 * 1024;

class ChunkWriter
{
public:
    explicit ChunkWriter(QIODevice &device) : Device(device) { Chunk.reserve(ChunkSize + 256); }

    // One line of the file: the parts, then CR LF.
    void Line(std::initializer_list<QByteArrayView> parts)
    {
        for (const QByteArrayView part : parts)
            Chunk.append(part);
        Chunk.append("\r\n");
        if (Chunk.size() >= ChunkSize)
            Flush();
    }

    // False once any write came short.
    bool Flush()
    {
        if (!Chunk.isEmpty()) {
            Ok = Ok && Device.write(Chunk) == Chunk.size();
            Chunk.resize(0);
        }
        return Ok;
    }

private:
    QIODevice &Device;
    QByteArray Chunk;
    bool Ok = true;
};

} // namespace

bool WriteReportFile(QIODevice &device, const ReportRows &lines, const HeaderItemList &items)
{
    ChunkWriter out(device);
    for (const QByteArrayView line : lines)
        out.Line({line});
    if (!items.isEmpty()) {
        out.Line({"[HEADER]"});
        for (const HeaderItemList::Item item : items)
            out.Line({item.Name, "\t", item.Value});
    }
    return out.Flush();
}

QByteArray WriteReportFile(const ReportRows &lines, const HeaderItemList &items)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteReportFile(buffer, lines, items);
    return bytes;
}

qint64 ReportFileSize(const ReportRows &lines, const HeaderItemList &items)
{
    qint64 size = 0;
    for (const QByteArrayView line : lines)
        size += line.size() + 2;
    if (!items.isEmpty()) {
        size += QByteArrayView("[HEADER]\r\n").size();
        for (const HeaderItemList::Item item : items)
            size += item.Name.size() + 1 + item.Value.size() + 2;
    }
    return size;
}

void ReadReportFile(const QByteArray &bytes, ReportRows &lines, HeaderItemList &items)
{
    // A row takes no more than its line and line break, but for the
    // rewritten caption and heading rows.
    lines.reserve(1 + LineReader(bytes).CountHint(), bytes.size() + 256);
    ForEachReportRow(bytes, items, [&](QByteArrayView row) {
        lines.append(row);
        return true;
    });
}

bool HoldsReport(QByteArrayView bytes, const ReportRows &lines, const HeaderItemList &items)
{
    // Row 0 is the caption, which every reading gives.
    const bool table = !lines.isEmpty() && std::any_of(std::next(lines.begin()), lines.end(),
                                                       [](QByteArrayView line) { return line.contains('\t'); });
    return HoldsReport(bytes, table, !items.isEmpty());
}

bool HoldsReport(QByteArrayView bytes, bool tableRows, bool hasItems)
{
    if (bytes.isEmpty())
        return true;
    return BinaryByteAt(bytes) < 0 && (tableRows || hasItems);
}

qsizetype BinaryByteAt(QByteArrayView bytes)
{
    const QByteArrayView text = bytes.endsWith('\x1a') ? bytes.chopped(1) : bytes; // Ctrl+Z, an end-of-file mark
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    qsizetype found = -1;
    for (const char *at = ByteSearch::FindControl(begin, end); at != end; at = ByteSearch::FindControl(at + 1, end)) {
        if (*at != '\t' && !ByteSearch::IsBreak(*at)) {
            found = at - begin;
            break;
        }
    }
    // DEL is no text either; searched apart, as the control bytes' search
    // is the one that runs on every line.
    const qsizetype del = text.first(found < 0 ? text.size() : found).indexOf('\x7f');
    return del >= 0 ? del : found;
}

QString BinaryByteReason(QByteArrayView bytes, qsizetype offset)
{
    return QStringLiteral("it has a binary byte (0x%1) at offset %2")
        .arg(uint(static_cast<unsigned char>(bytes[offset])), 2, 16, QLatin1Char('0'))
        .arg(offset);
}

QString NoReportReason(QByteArrayView bytes)
{
    const qsizetype binary = BinaryByteAt(bytes);
    if (binary < 0)
        return NoReportMessage;
    return QStringLiteral("The file holds no report: %1.").arg(BinaryByteReason(bytes, binary));
}

bool HasReportLayout(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    LineReader reader(bytes);
    QByteArrayView first;
    return reader.Next(first) && first.startsWith("\tLoss");
}
