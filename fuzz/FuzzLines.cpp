// Line splitting against a second, plain reading of its rule: any run of CR
// and LF is one line break, so empty lines vanish but for an empty first line
// that the file starts with (when more follows its break), a NUL ends a
// line's text, a last line is read whatever ends it when it has text, and a
// Ctrl+Z ending the file is not part of it.
#include "FuzzChecks.h"

#include "doc/LineReader.h"

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

QList<QByteArray> PlainSplit(QByteArray bytes)
{
    if (bytes.endsWith('\x1a'))
        bytes.chop(1);
    const qsizetype n = bytes.size();
    QList<QByteArray> lines;
    if (n >= 2 && IsBreak(bytes[0]))
        lines.append(QByteArray());
    for (qsizetype i = 0; i < n;) {
        if (IsBreak(bytes[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && !IsBreak(bytes[i]))
            ++i;
        QByteArray line = bytes.mid(start, i - start);
        if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
            line.truncate(nul);
        // The last line (its break a single byte or none) needs text.
        if (i >= n - 1 && line.isEmpty())
            continue;
        lines.append(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QList<QByteArray> lines = SplitLines(bytes);
    FUZZ_CHECK(lines == PlainSplit(bytes));
    qsizetype total = 0;
    for (const QByteArray &line : lines) {
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
        total += line.size() + 1; // each took its text and a break, but for the last
    }
    FUZZ_CHECK(total <= bytes.size() + 1);

    LineReader reader(bytes);
    QByteArrayView line;
    qsizetype count = 0;
    while (reader.Next(line))
        ++count;
    FUZZ_CHECK(count == lines.size() && reader.AtEnd());
    FUZZ_CHECK(!reader.Next(line)); // stays at its end
    return 0;
}
