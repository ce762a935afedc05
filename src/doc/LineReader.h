#pragma once

#include "doc/ByteSearch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Splits file content into lines the way every reader of data and report
// files does: any run of CR and LF is one line break, a NUL ends a line's
// text, and a line counts only when its line break does not start on the
// file's last byte (so text after the last line break is ignored).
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
    QByteArrayView Rest() const { return QByteArrayView(Bytes).sliced(Done ? Bytes.size() : Pos); }
    bool TakeLine(qsizetype size, QByteArrayView &line)
    {
        return !Done && Take(Pos + size, Pos + size, line);
    }

    // True once the reading position has reached the last byte.
    bool AtEnd() const { return Done; }

    // About the number of lines left, for reserving room for them: the LF
    // bytes from the reading position on, or the CR bytes when there is none;
    // in a large file, estimated from its first 64 KB with an eighth more.
    qsizetype CountHint() const;

private:
    // Takes the line from the reading position to `text` (its text's end)
    // whose line break starts at `brk`.
    bool Take(qsizetype text, qsizetype brk, QByteArrayView &line)
    {
        const char *const data = Bytes.constData();
        const qsizetype last = Bytes.size() - 1;
        if (brk >= last) {
            Done = true;
            return false;
        }
        line = QByteArrayView(data + Pos, text - Pos);
        do {
            ++brk;
        } while (ByteSearch::IsBreak(data[brk]) && brk != last);
        Pos = brk;
        Done = (brk == last);
        return true;
    }

    const QByteArray Bytes; // implicitly shared: no copy of the content
    qsizetype Pos = 0;
    bool Done = false;
};

QList<QByteArray> SplitLines(const QByteArray &bytes);
