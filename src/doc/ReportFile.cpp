#include "doc/ReportFile.h"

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
    constexpr qsizetype TextProbe = 64 * 1024;
    const QByteArrayView probe = bytes.first(std::min(bytes.size(), TextProbe));
    const bool binary = std::any_of(probe.begin(), probe.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7f;
    });
    return !binary && (tableRows || hasItems);
}
