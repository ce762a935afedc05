#pragma once

#include <QByteArray>

// One name/value pair of the header block. Names read from a file never
// contain a TAB (a line is split at its first TAB); values may.
struct HeaderItem
{
    QByteArray Name;
    QByteArray Value;

    bool operator==(const HeaderItem &) const = default;

    // Splits a header line at its first TAB; the line must contain one.
    static HeaderItem FromLine(const QByteArray &line)
    {
        const qsizetype tab = line.indexOf('\t');
        return {line.left(tab), line.mid(tab + 1)};
    }
};
