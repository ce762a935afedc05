/*
 * Rewrites TAB-separated heading and reference cells for a report, adding units to numeric ones,
 * and counts the wavelengths a data file declares. Both append functions share one cell loop and
 * differ only in their numeric test and unit.
 */
#include "doc/CellRewrite.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWavelength(QByteArrayView cell)
{
    // Reading two characters relies on AppendCells passing no shorter cell.
    return IsDigit(cell[0]) || (cell[0] == ' ' && IsDigit(cell[1]));
}

bool IsReferenceValue(QByteArrayView cell)
{
    return IsDigit(cell[0]) || cell[0] == '-' || cell[0] == '+';
}

template <typename IsNumeric>
void AppendCells(QByteArray &row, QByteArrayView input, IsNumeric isNumeric, const char *unit)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = input.indexOf('\t', start);
        const QByteArrayView cell = input.sliced(start, (tab < 0 ? input.size() : tab) - start);
        if (cell.size() >= 2) {
            row.append(cell);
            // A final 'm' counts as a unit already there: "850" becomes "850nm", while "850nm"
            // stays as it is.
            if (isNumeric(cell) && cell.back() != 'm')
                row.append(unit);
        }
        if (tab < 0)
            return;
        // Added even after a dropped cell, so later cells keep their column.
        row.append('\t');
        start = tab + 1;
    }
}
} // namespace

void AppendWavelengthCells(QByteArray &row, QByteArrayView input)
{
    AppendCells(row, input, IsWavelength, "nm");
}

void AppendReferenceCells(QByteArray &row, QByteArrayView input)
{
    AppendCells(row, input, IsReferenceValue, "dBm");
}

int WavelengthColumns(QByteArrayView file)
{
    qsizetype end = 0;
    while (end < file.size() && file[end] != '\r' && file[end] != '\n' && file[end] != '\0')
        ++end;
    int columns = 0;
    qsizetype from = file.first(end).indexOf('\t');
    while (from >= 0) {
        const qsizetype next = file.first(end).indexOf('\t', from + 1);
        const qsizetype stop = next < 0 ? end : next;
        // Blank cells don't count: "Fiber\t850\t \t1300" gives 2.
        if (!file.sliced(from + 1, stop - from - 1).trimmed().isEmpty())
            ++columns;
        from = next;
    }
    return columns;
}
