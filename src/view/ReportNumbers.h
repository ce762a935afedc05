#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Numbers in report cells, read the way the report has always read them:
// leading blanks skipped, then a number at the start of the text, the rest
// ignored. Reading never depends on the process locale.

// The whole number at the start of `text` ("%d"); clamped to the int range.
std::optional<int> LeadingInt(QByteArrayView text);
// The decimal number at the start of `text` ("%f"), in single precision.
std::optional<float> LeadingFloat(const QByteArray &text);

// A loss shown to one decimal as "% .1f" shows it (a blank before a
// non-negative number), with the halves of the cell's decimal text rounded
// away from zero: "0.35" shows " 0.4", "-0.25" shows "-0.3". Cells in another
// form (an exponent, trailing text) go through single precision instead.
QByteArray OneDecimalLoss(const QByteArray &cell);
