// Line splitting against a second, plain reading of its rule: any run of CR
// and LF is one line break, a NUL ends a line's text, and a line counts only
// when its line break does not start on the last byte.
#include "FuzzChecks.h"

#include "doc/LineReader.h"

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

QList<QByteArray> PlainSplit(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    const qsizetype last = bytes.size() - 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < last; ++i) {
        if (!IsBreak(bytes[i]))
            continue;
        QByteArray line = bytes.mid(start, i - start);
        if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
            line.truncate(nul);
        lines.append(line);
        while (i < last && IsBreak(bytes[i]))
            ++i;
        start = i;
        --i;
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
        total += line.size() + 1; // each took at least its text and one break
    }
    FUZZ_CHECK(total <= bytes.size());

    LineReader reader(bytes);
    QByteArrayView line;
    qsizetype count = 0;
    while (reader.Next(line))
        ++count;
    FUZZ_CHECK(count == lines.size() && reader.AtEnd());
    FUZZ_CHECK(!reader.Next(line)); // stays at its end
    return 0;
}
