#include "doc/LineReader.h"

namespace {
bool IsBreak(char c) { return c == '\r' || c == '\n'; }
}

LineReader::LineReader(const QByteArray &bytes)
    : Bytes(bytes), Done(bytes.isEmpty())
{
}

bool LineReader::Next(QByteArray &line)
{
    if (Done)
        return false;
    const qsizetype last = Bytes.size() - 1;
    const qsizetype start = Pos;
    qsizetype p = Pos;
    while (!IsBreak(Bytes[p]) && p != last)
        ++p;
    if (p == last) {
        Done = true;
        return false;
    }
    line = Bytes.mid(start, p - start);
    if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
        line.truncate(nul);
    do {
        ++p;
    } while (IsBreak(Bytes[p]) && p != last);
    Pos = p;
    Done = (p == last);
    return true;
}

QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    LineReader reader(bytes);
    QByteArray line;
    while (reader.Next(line))
        lines.append(line);
    return lines;
}
