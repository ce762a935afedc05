#include "doc/LineReader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first CR or LF from `at` on, or `end`. Lines are short, so one pass
// looking for both, 16 bytes at a time, beats a library search for each.
const char *FindBreak(const char *at, const char *const end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (hits != 0)
            return at + __builtin_ctz(unsigned(hits));
    }
#endif
    while (at != end && !IsBreak(*at))
        ++at;
    return at;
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
    const char *const data = Bytes.constData();
    const qsizetype brk = FindBreak(data + Pos, data + Bytes.size()) - data;
    if (brk >= Bytes.size() - 1) {
        Done = true;
        return false;
    }
    if (NextNul < Pos)
        NextNul = Find('\0');
    return Take(std::min(NextNul, brk), brk, line);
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
