#pragma once

#include "doc/ByteSearch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Splits file content into lines the way every reader of data and report
// files does: any run of CR and LF is one line break (so empty lines vanish,
// but for a first line that a file starts with), a NUL ends a line's text,
// and the last line counts whatever ends it (CR LF, CR, LF or nothing) when
// it has any text. Files from other systems end lines with LF or CR alone,
// or leave the last one unended: its fibre must not be lost. A Ctrl+Z
// ending the file, the old end-of-file mark, is not text.
//
// Lines are views into the content, which the reader shares (no copy): they
// stay valid while the reader or the caller's array lives.
class LineReader
{
public:
    explicit LineReader(const QByteArray &bytes);

    // Takes the next used line; false when there is none.
    bool Next(QByteArrayView &line);
    // For a caller that finds a line's end itself: the bytes from the reading
    // position to the end of the content, and TakeLine, which takes the line
    // whose text is the first `size` of them. The caller must have seen that
    // byte `size` is a CR or LF and that no CR, LF or NUL comes before it;
    // the result is then what Next would give.
    QByteArrayView Rest() const { return QByteArrayView(Bytes).first(Size).sliced(Done ? Size : Pos); }
    bool TakeLine(qsizetype size, QByteArrayView &line)
    {
        return !Done && Take(Pos + size, Pos + size, line);
    }

    // True once no line is left.
    bool AtEnd() const { return Done; }

    // About the number of lines left, for reserving room for them: the LF
    // bytes from the reading position on, or the CR bytes when there is none
    // (one less than the lines when the last is not ended);
    // in a large file, estimated from its first 64 KB with an eighth more.
    qsizetype CountHint() const;

private:
    // Takes the line from the reading position to `text` (its text's end)
    // whose line break starts at `brk`.
    bool Take(qsizetype text, qsizetype brk, QByteArrayView &line)
    {
        const char *const data = Bytes.constData();
        const qsizetype last = Size - 1;
        if (brk >= last) {
            // The last line, its break a single byte or none: used when
            // it has text.
            Done = true;
            if (text == Pos)
                return false;
            line = QByteArrayView(data + Pos, text - Pos);
            return true;
        }
        line = QByteArrayView(data + Pos, text - Pos);
        do {
            ++brk;
        } while (ByteSearch::IsBreak(data[brk]) && brk != last);
        Pos = brk;
        Done = (brk == last && ByteSearch::IsBreak(data[brk]));
        return true;
    }

    const QByteArray Bytes; // implicitly shared: no copy of the content
    qsizetype Size = 0;     // the content read: all but a final Ctrl+Z
    qsizetype Pos = 0;
    bool Done = false;
};

QList<QByteArray> SplitLines(const QByteArray &bytes);
