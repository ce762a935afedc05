#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Append the cells of `input` to `row`, adding a unit to the numeric cells:
// "nm" to wavelength cells, "dBm" to reference power cells. Cells of fewer
// than two characters are dropped, but their TAB stays.
void AppendWavelengthCells(QByteArray &row, QByteArrayView input);
void AppendReferenceCells(QByteArray &row, QByteArrayView input);
// How many wavelength cells (non-empty cells after the first) the first line
// of a data file carries.
int WavelengthColumns(QByteArrayView file);
