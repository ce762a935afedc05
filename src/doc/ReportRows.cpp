/*
 * Keeps the text, the marks and the counts in step as rows are added, replaced or cut. Text is
 * held resized to its capacity, so Used alone tells where the rows end and what lies behind it is
 * scratch room. A row is added by Start, then writing, then Finish, and counts only after Finish.
 */
#include "doc/ReportRows.h"

#include <limits>
#include <new>

ReportRows::ReportRows(std::initializer_list<QByteArrayView> rows)
{
    for (const QByteArrayView row : rows)
        append(row);
}

void ReportRows::append(std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    char *at = Start(size);
    for (const QByteArrayView part : parts)
        at = CopyText(at, part);
    Finish(at);
}

void ReportRows::CheckSize(qsizetype bytes)
{
    // Report files are far smaller; an array this large could not be
    // addressed by the offsets, and is not memory there is.
    if (bytes > qsizetype(std::numeric_limits<quint32>::max()))
        throw std::bad_alloc();
}

void ReportRows::Grow(qsizetype bytes)
{
    CheckSize(Used + bytes);
    Text.resize(Used + bytes); // grows the capacity in steps, as append does
    Text.resize(Text.capacity());
}

void ReportRows::Finish(char *end)
{
    // With Open at 10, the text "ab", NUL, "cd" ends at 12 and Used becomes 13: what follows the
    // NUL is dropped.
    const qsizetype stop = UpToNul(QByteArrayView(Text.constData() + Open, end)).size() + Open;
    Text.data()[stop] = '\0';
    Used = stop + 1;
    if (Count % Stride == 0)
        Marks.append(quint32(Open));
    ++Count;
    Open = -1;
}

qsizetype ReportRows::Offset(qsizetype i) const
{
    Q_ASSERT(i >= 0 && i < Count);
    const char *const data = Text.constData();
    const qsizetype mark = Marks[i / Stride];
    const char *at = data + mark;
    // Row 19 starts from the mark of row 16 and skips three rows.
    for (qsizetype k = i % Stride; k > 0; --k)
        at += std::strlen(at) + 1;
    return at - data;
}

void ReportRows::replace(qsizetype i, QByteArrayView row)
{
    row = UpToNul(row);
    const qsizetype at = Offset(i);
    const qsizetype old = qsizetype(std::strlen(Text.constData() + at));
    const qsizetype grows = row.size() - old;
    CheckSize(Used + grows);
    Text.truncate(Used); // the room after the rows need not move
    Text.replace(at, old, row);
    Used += grows;
    // Only later strides move: replacing row 9 leaves the marks of rows 0 and 8 alone.
    for (qsizetype m = i / Stride + 1; m < Marks.size(); ++m)
        Marks[m] = quint32(Marks[m] + grows);
}

void ReportRows::truncate(qsizetype rows)
{
    if (rows >= Count)
        return;
    if (rows <= 0) {
        clear();
        return;
    }
    Used = Offset(rows);
    // Rounded up, so that 9 rows keep two marks, for rows 0 and 8.
    Marks.resize((rows + Stride - 1) / Stride);
    Count = rows;
}

void ReportRows::reserve(qsizetype rows, qsizetype bytes)
{
    if (Text.size() - Used < bytes) {
        CheckSize(Used + bytes);
        Text.reserve(Used + bytes);
        // Start measures the room by size(), not by capacity.
        Text.resize(Text.capacity());
    }
    Marks.reserve(Marks.size() + rows / Stride + 1);
}
