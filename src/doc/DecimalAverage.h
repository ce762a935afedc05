#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Loss values are decimal text written by the units ("0.35", "-7.25"). Binary
// floating point turns most decimal halves into near-halves (0.35 is stored as
// 0.3499999...), so rounding them for display or averaging them through float
// or double gives results a technician checking by hand would not get. These
// functions work on the decimal digits themselves.

// Rounds a cell holding plain decimal text (surrounding spaces, an optional
// "+" or "-", digits with an optional decimal point and at least one digit) to
// `decimals` places, halves away from zero: "0.25" to 1 place is "0.3",
// "-0.25" is "-0.3". The text looks like C's "%.*f" of that value: at least
// one digit before the point, and a "-" on every negative value, also when it
// rounds to zero ("-0.04" gives "-0.0"). nullopt when the cell is not plain
// decimal text (empty, a word, an exponent form). `decimals` must be >= 0.
std::optional<QByteArray> RoundDecimalText(QByteArrayView cell, int decimals);

// The bidirectional loss of two value cells: (a + b) / 2 to two decimals,
// halves away from zero, formatted like "%3.2f" ("0.63", "-0.00"). Exact when
// both cells are plain decimal text; a cell that is a number in another form
// (an exponent, say) makes the pair go through single precision, as the
// values were read before, still rounding exact halves away from zero.
// nullopt when either cell is empty or not a number.
std::optional<QByteArray> AverageLossCells(QByteArrayView a, QByteArrayView b);
// The same average appended to `out`, for building a report row without a
// text of its own per value; false, with nothing appended, instead of nullopt.
bool AppendAverageLoss(QByteArray &out, QByteArrayView a, QByteArrayView b);

// The room WriteUnitAverageLoss needs at most.
constexpr qsizetype UnitAverageRoom = 24;
// The same average for cells as the units write them (an optional sign,
// digits, at most two decimals, no spaces, at most 15 characters each),
// written at `out` with no allocation: the builders' path for nearly every
// row. Returns the end of the text, or nullptr, with nothing written, for
// any other cells, which AppendAverageLoss then takes.
char *WriteUnitAverageLoss(char *out, QByteArrayView a, QByteArrayView b);
