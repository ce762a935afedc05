#pragma once

#include <QByteArray>
#include <QByteArrayList>

// One row of the loss table: cells separated by TAB, never a CR or LF.
// Texts are 8-bit, exactly as the files carry them.
struct ReportLine
{
    QByteArray Text;

    bool operator==(const ReportLine &) const = default;
};

// A row shows at most this many cells: the rest of a longer row stays in the
// report and its file, but is neither drawn nor exported, so that a hostile
// file cannot make the table as wide as it likes.
constexpr qsizetype MaxRowCells = 64;

inline bool HasHiddenCells(const QByteArray &row) { return row.count('\t') >= MaxRowCells; }

// The cells of `row` that are shown: the first MaxRowCells of them.
inline QByteArrayList ShownCells(const QByteArray &row)
{
    QByteArrayList cells;
    qsizetype from = 0;
    while (cells.size() < MaxRowCells - 1) {
        const qsizetype tab = row.indexOf('\t', from);
        if (tab < 0)
            break;
        cells.append(row.mid(from, tab - from));
        from = tab + 1;
    }
    const qsizetype tab = row.indexOf('\t', from);
    cells.append(row.mid(from, tab < 0 ? -1 : tab - from));
    return cells;
}
