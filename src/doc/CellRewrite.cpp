#include "doc/CellRewrite.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWavelength(QByteArrayView cell)
{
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
            if (isNumeric(cell) && cell.back() != 'm')
                row.append(unit);
        }
        if (tab < 0)
            return;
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
