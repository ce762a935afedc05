#pragma once

#include <QByteArray>
#include <QByteArrayView>

// One name/value pair of the header block. Names read from a file never
// contain a TAB (a line is split at its first TAB); values may.
struct HeaderItem
{
    QByteArray Name;
    QByteArray Value;

    bool operator==(const HeaderItem &) const = default;

    // Splits a header line at its first TAB; the line must contain one.
    static HeaderItem FromLine(QByteArrayView line)
    {
        const qsizetype tab = line.indexOf('\t');
        return {line.first(tab).toByteArray(), line.sliced(tab + 1).toByteArray()};
    }
};
