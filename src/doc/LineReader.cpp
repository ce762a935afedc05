#include "doc/LineReader.h"

#include <algorithm>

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

// The first byte from `at` on that is a CR or LF, or with `nul` also a NUL;
// `end` when there is none. Lines are short, so one pass looking for all of
// them, 16 bytes at a time, beats a library search for each.
const char *FindStop(const char *at, const char *const end, bool nul)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // A NUL is looked for as itself, or else as a CR that cannot match.
    const __m128i zero = _mm_set1_epi8(nul ? '\0' : '\r');
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                           _mm_cmpeq_epi8(bytes, zero));
        if (const int hits = _mm_movemask_epi8(stops); hits != 0)
            return at + __builtin_ctz(unsigned(hits));
    }
#endif
    while (at != end && !IsBreak(*at) && !(nul && *at == '\0'))
        ++at;
    return at;
}

} // namespace

LineReader::LineReader(const QByteArray &bytes)
    : Bytes(bytes), Done(bytes.isEmpty())
{
}

bool LineReader::Next(QByteArrayView &line)
{
    if (Done)
        return false;
    const char *const data = Bytes.constData();
    const char *const end = data + Bytes.size();
    const char *const text = FindStop(data + Pos, end, true);
    // A NUL ends the line's text; its break comes later.
    const char *const brk = (text != end && *text == '\0') ? FindStop(text, end, false) : text;
    return Take(text - data, brk - data, line);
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
