/*
 * Splices an author into a finished PDF held in memory, along with the stream length and xref
 * entries that depend on it. Add() first finds its places in the untouched input and records each
 * change as an Edit, whose position counts in that input. The edits are then sorted and applied in
 * one forward copy, and the xref entries are rewritten in that copy. A landmark that isn't found
 * gives an empty result rather than a half-changed file.
 */
#include "view/PdfAuthor.h"

#include <QByteArrayList>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Bytes `Removed` long at `At` give way to `Inserted`.
struct Edit
{
    qsizetype At = 0;
    qsizetype Removed = 0;
    QByteArray Inserted;
};

// A text string any reader takes: UTF-16BE with its mark, in hex, so that
// no character needs escaping.
QByteArray PdfText(const QString &text)
{
    QByteArray bytes("\xFE\xFF", 2);
    // "A" comes out as <FEFF0041>. A character beyond U+FFFF is two QChars, a surrogate pair, and
    // both are written as they stand.
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

// The decimal number at `at`, and where it ends.
std::optional<std::pair<qint64, qsizetype>> NumberAt(const QByteArray &bytes, qsizetype at)
{
    qsizetype end = at;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
        ++end;
    // No digits at `at`, or a number too big for 64 bits, leaves ok false and gives no result.
    bool ok = false;
    const qint64 value = bytes.mid(at, end - at).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::make_pair(value, end);
}

// "D:20261215204240Z" as XMP writes a date: "2026-12-15T20:42:40Z".
std::optional<QByteArray> XmpDate(const QByteArray &pdfDate)
{
    if (pdfDate.size() < 16 || !pdfDate.startsWith("D:"))
        return std::nullopt;
    const QByteArray d = pdfDate.mid(2);
    QByteArray iso = d.mid(0, 4) + '-' + d.mid(4, 2) + '-' + d.mid(6, 2) + 'T' + d.mid(8, 2) + ':' + d.mid(10, 2) + ':'
                     + d.mid(12, 2);
    const QByteArray zone = d.mid(14);
    if (zone == "Z")
        return iso + 'Z';
    // For "+01'00'" left(3) is "+01" and mid(4, 2) steps over the apostrophe to "00", giving
    // "+01:00".
    if (zone.size() >= 6 && (zone[0] == '+' || zone[0] == '-')) // +01'00'
        return iso + zone.left(3) + ':' + zone.mid(4, 2);
    return std::nullopt;
}

} // namespace

QByteArray PdfAuthor::Add(const QByteArray &pdf, const QString &author)
{
    if (author.isEmpty())
        return pdf;
    std::vector<Edit> edits;

    // The document information comes first: /Author goes before its date.
    const qsizetype firstEnd = pdf.indexOf("endobj");
    // Without an "endobj" firstEnd is -1, so a date that is found counts as too late and the file
    // is refused.
    const qsizetype created = pdf.indexOf("/CreationDate (");
    if (created < 0 || created > firstEnd)
        return {};
    const qsizetype dateEnd = pdf.indexOf(')', created);
    const std::optional<QByteArray> date = XmpDate(pdf.mid(created + 15, dateEnd - created - 15));
    if (dateEnd < 0 || !date)
        return {};
    edits.push_back({created, 0, "/Author " + PdfText(author) + '\n'});

    // The XMP packet: dc:creator after the title, the information's date
    // for both of its dates, and its stream's new length.
    const qsizetype packet = pdf.indexOf("<?xpacket begin");
    // With no packet the next searches start from -1 and their results mean nothing; the joint
    // test below refuses the file then. /Length is searched backwards because a stream's
    // dictionary stands before its data.
    const qsizetype packetEnd = pdf.indexOf("endstream", packet);
    const qsizetype length = pdf.lastIndexOf("/Length ", packet);
    const qsizetype title = pdf.indexOf("</dc:title>\n", packet);
    if (packet < 0 || packetEnd < 0 || length < 0 || title < 0 || title > packetEnd)
        return {};
    // This copy of the author goes into XML, so characters such as & and < have to be escaped.
    const QByteArray creator = "      <dc:creator>\n        <rdf:Seq>\n          <rdf:li>"
                               + author.toHtmlEscaped().toUtf8()
                               + "</rdf:li>\n        </rdf:Seq>\n      </dc:creator>\n";
    std::vector<Edit> inPacket{{title + 12, 0, creator}};
    for (const QByteArray &attribute : {QByteArrayLiteral("xmp:CreateDate=\""), QByteArrayLiteral("xmp:ModifyDate=\"")}) {
        const qsizetype at = pdf.indexOf(attribute, packet);
        const qsizetype end = at < 0 ? -1 : pdf.indexOf('"', at + attribute.size());
        if (at < 0 || end < 0 || end > packetEnd)
            return {};
        inPacket.push_back({at + attribute.size(), end - at - attribute.size(), *date});
    }
    const auto oldLength = NumberAt(pdf, length + 8);
    if (!oldLength)
        return {};
    // Only edits inside the stream count, not /Author. For the author "Ann" the creator block is
    // 107 bytes, so with dates of unchanged length 1000 becomes 1107.
    qint64 newLength = oldLength->first;
    for (const Edit &edit : inPacket)
        newLength += edit.Inserted.size() - edit.Removed;
    // The number can gain a digit (950 to 1057), so it is an edit like the others.
    edits.push_back({length + 8, oldLength->second - length - 8, QByteArray::number(newLength)});
    edits.insert(edits.end(), inPacket.begin(), inPacket.end());
    // The copy below only moves forward, so the edits must be in ascending order.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.At < b.At; });

    // The one xref table, found through startxref: its offsets move with the edits.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    qsizetype numberAt = startxref + 9;
    while (numberAt < pdf.size() && (pdf[numberAt] == '\n' || pdf[numberAt] == '\r' || pdf[numberAt] == ' '))
        ++numberAt;
    const auto xref = startxref < 0 ? std::nullopt : NumberAt(pdf, numberAt);
    // A table that begins after the last edit is copied whole, so its header and entries can be
    // read back from the output.
    if (!xref || !pdf.mid(xref->first, 5).startsWith("xref") || xref->first <= edits.back().At)
        return {};
    const auto moved = [&edits](qint64 offset) {
        for (const Edit &edit : edits) {
            if (edit.At < offset)
                offset += edit.Inserted.size() - edit.Removed;
        }
        return offset;
    };

    QByteArray out;
    out.reserve(pdf.size() + 1024);
    qsizetype from = 0;
    for (const Edit &edit : edits) {
        out += pdf.mid(from, edit.At - from);
        out += edit.Inserted;
        from = edit.At + edit.Removed;
    }
    out += pdf.mid(from, numberAt - from);
    out += QByteArray::number(moved(xref->first));
    out += pdf.mid(xref->second);

    // Entries of 20 bytes, "0000000015 00000 n \n", after "xref\n0 N\n".
    const qsizetype table = moved(xref->first);
    const qsizetype countLine = out.indexOf('\n', table) + 1;
    const qsizetype entries = out.indexOf('\n', countLine) + 1;
    const QByteArrayList section = out.mid(countLine, entries - countLine - 1).split(' ');
    if (countLine <= 0 || entries <= 0 || section.size() != 2)
        return {};
    const qsizetype count = section[1].toLongLong();
    for (qsizetype e = 0; e < count; ++e) {
        // Byte 17 follows ten digits, a space, five digits and a space. An "f" entry is free and
        // holds an object number, not an offset, so it stays as it is.
        const qsizetype at = entries + e * 20;
        if (at + 20 > out.size() || (out[at + 17] != 'n' && out[at + 17] != 'f'))
            return {};
        if (out[at + 17] == 'n') {
            const qint64 offset = moved(out.mid(at, 10).toLongLong());
            // Padding to ten digits keeps the entry at 20 bytes, which the stepping by e * 20
            // relies on.
            out.replace(at, 10, QByteArray::number(offset).rightJustified(10, '0'));
        }
    }
    return out;
}
