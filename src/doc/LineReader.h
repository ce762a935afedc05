#pragma once

#include <QByteArray>
#include <QList>

// Splits file content into lines the way every reader of data and report
// files does: any run of CR and LF is one line break, a NUL ends a line's
// text, and a line counts only when its line break does not start on the
// file's last byte (so text after the last line break is ignored).
class LineReader
{
public:
    explicit LineReader(const QByteArray &bytes);

    // Takes the next used line; false when there is none.
    bool Next(QByteArray &line);
    // True once the reading position has reached the last byte.
    bool AtEnd() const { return Done; }

private:
    const QByteArray Bytes; // implicitly shared: no copy of the content
    qsizetype Pos = 0;
    bool Done = false;
};

QList<QByteArray> SplitLines(const QByteArray &bytes);
