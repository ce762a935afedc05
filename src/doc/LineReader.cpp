#include "doc/LineReader.h"

#include <algorithm>

namespace {

using ByteSearch::FindStop;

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

namespace {

constexpr char EndOfFileMark = '\x1a'; // Ctrl+Z

} // namespace

LineReader::LineReader(const QByteArray &bytes)
    : Bytes(bytes), Size(bytes.endsWith(EndOfFileMark) ? bytes.size() - 1 : bytes.size()), Done(Size == 0)
{
}

bool LineReader::Next(QByteArrayView &line)
{
    if (Done)
        return false;
    const char *const data = Bytes.constData();
    const char *const end = data + Size;
    const char *const text = FindStop(data + Pos, end, true);
    // A NUL ends the line's text; its break comes later.
    const char *const brk = (text != end && *text == '\0') ? FindStop(text, end, false) : text;
    return Take(text - data, brk - data, line);
}

qsizetype LineReader::CountHint() const
{
    if (Done)
        return 0;
    const QByteArrayView rest = QByteArrayView(Bytes).first(Size).sliced(Pos);
    // Lines are counted in a sample from the reading position and the count
    // scaled to the rest: a large file is not read once more just for this.
    // An eighth more covers the spread of line lengths in a file's body.
    constexpr qsizetype SampleSize = 64 * 1024;
    const QByteArrayView sample = rest.first(std::min(rest.size(), SampleSize));
    // Every line of a file with LF breaks ends in a run with one; a file
    // without any has CR breaks alone.
    qsizetype count = CountByte(sample, '\n');
    if (count == 0)
        count = CountByte(sample, '\r');
    if (sample.size() == rest.size())
        return count;
    const qsizetype scaled = qsizetype(double(count) * double(rest.size()) / double(sample.size()));
    return scaled + scaled / 8;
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
