/*
 * Builds the finished bytes of a CSV field: text passes through CsvText::Field, while numbers are
 * assigned directly and so skip it.
 */
#include "view/CsvCell.h"

#include "doc/ExactDecimal.h"
#include "doc/Text8.h"
#include "view/CsvText.h"

#include <algorithm>

CsvCell::CsvCell(const QString &text) : Written(CsvText::Field(text)) {}

CsvCell CsvCell::Number(const ExactDecimal &value)
{
    CsvCell cell;
    cell.Written = value.Text();
    return cell;
}

CsvCell CsvCell::Number(const ExactDecimal &value, int decimals, int divisor)
{
    CsvCell cell;
    cell.Written = value.Rounded(decimals, divisor);
    return cell;
}

CsvCell CsvCell::Number(qint64 value)
{
    CsvCell cell;
    cell.Written = QByteArray::number(value);
    return cell;
}

CsvCell CsvCell::Fibre(QByteArrayView name)
{
    const QByteArrayView digits = name.trimmed();
    // all_of accepts an empty range, so the isEmpty test is what sends a blank name to the text
    // branch, where "-3" and "1.5" also go.
    const bool whole = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!whole)
        return CsvCell(From8Bit(name));
    CsvCell cell;
    // Leading zeros stay: " 007 " gives 007.
    cell.Written = digits.toByteArray();
    return cell;
}
