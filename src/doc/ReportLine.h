#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

// A row of the loss table (kept in ReportRows): cells separated by TAB,
// never a CR, LF or NUL. Texts are 8-bit, exactly as the files carry them.

// A row shows at most this many cells: the rest of a longer row stays in the
// report and its file, but is neither drawn nor exported, so that a hostile
// file cannot make the table as wide as it likes.
constexpr qsizetype MaxRowCells = 64;

inline bool HasHiddenCells(QByteArrayView row) { return row.count('\t') >= MaxRowCells; }

// The cells of `row` that are shown: the first MaxRowCells of them.
inline QByteArrayList ShownCells(QByteArrayView row)
{
    QByteArrayList cells;
    qsizetype from = 0;
    while (cells.size() < MaxRowCells - 1) {
        const qsizetype tab = row.indexOf('\t', from);
        if (tab < 0)
            break;
        cells.append(row.sliced(from, tab - from).toByteArray());
        from = tab + 1;
    }
    const qsizetype tab = row.indexOf('\t', from);
    cells.append((tab < 0 ? row.sliced(from) : row.sliced(from, tab - from)).toByteArray());
    return cells;
}
