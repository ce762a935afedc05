#include "doc/LineReader.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The bytes equal to `c`, counted in blocks of 255 whose counts fit a byte:
// a loop the compiler turns into wide vector compares, several times faster
// than std::count with its full-width count.
qsizetype CountByte(QByteArrayView text, char c)
{
    const char *const data = text.data();
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = std::min(text.size(), i + 255);
        uchar block = 0;
        for (; i < end; ++i)
            block += data[i] == c;
        count += block;
    }
    return count;
}

} // namespace

LineReader::LineReader(const QByteArray &bytes)
    : Bytes(bytes), Done(bytes.isEmpty())
{
}

inline qsizetype LineReader::Find(char c) const
{
    const void *hit = std::memchr(Bytes.constData() + Pos, c, size_t(Bytes.size() - Pos));
    return hit ? static_cast<const char *>(hit) - Bytes.constData() : Bytes.size();
}

bool LineReader::Next(QByteArrayView &line)
{
    if (Done)
        return false;
    const char *data = Bytes.constData();
    const qsizetype last = Bytes.size() - 1;
    if (NextCr < Pos)
        NextCr = Find('\r');
    if (NextLf < Pos)
        NextLf = Find('\n');
    qsizetype p = std::min(NextCr, NextLf);
    if (p >= last) {
        Done = true;
        return false;
    }
    line = QByteArrayView(data + Pos, p - Pos);
    if (NextNul < Pos)
        NextNul = Find('\0');
    if (NextNul < p)
        line.truncate(NextNul - Pos);
    do {
        ++p;
    } while (IsBreak(data[p]) && p != last);
    Pos = p;
    Done = (p == last);
    return true;
}

qsizetype LineReader::CountHint() const
{
    if (Done)
        return 0;
    const QByteArrayView rest = QByteArrayView(Bytes).sliced(Pos);
    // Every line of a file with LF breaks ends in a run with one; a file
    // without any has CR breaks alone.
    const qsizetype lf = CountByte(rest, '\n');
    return lf != 0 ? lf : CountByte(rest, '\r');
}

QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    LineReader reader(bytes);
    lines.reserve(reader.CountHint());
    QByteArrayView line;
    while (reader.Next(line))
        lines.append(line.toByteArray());
    return lines;
}
