#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class ExactDecimal;

// One cell of the program's CSV files, written as a text or as a number.
// Text goes through CsvText::Field, made inert where a spreadsheet would
// take it for a formula. A number is written bare: it holds no formula, and
// a guarding quote would make a spreadsheet read it as text, so it could not
// be sorted or summed.
class CsvCell
{
public:
    CsvCell() = default;
    // Most cells are text.
    CsvCell(const QString &text);

    // All its digits: "2.6", "1".
    static CsvCell Number(const ExactDecimal &value);
    // value / divisor at `decimals` places, halves away from zero: "-0.09".
    static CsvCell Number(const ExactDecimal &value, int decimals, int divisor = 1);
    static CsvCell Number(qint64 value);
    // A fibre as a report row names it: a number where it is a whole number
    // ("12"), text otherwise (a hand-edited report may name it anything).
    static CsvCell Fibre(QByteArrayView name);

    const QByteArray &Field() const { return Written; }

private:
    QByteArray Written;
};
