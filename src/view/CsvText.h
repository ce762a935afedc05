#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class CsvCell;

// Cells and lines of the program's CSV files: UTF-8 opened by a byte order
// mark, so that a spreadsheet opened by a double click reads names as
// typed; comma separated, CR LF line ends.
namespace CsvText {

inline const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// One cell: trimmed, quoted where it holds a comma, quote or line break.
// Text that a spreadsheet would take for a formula (it begins with "=",
// "+", "-", "@", TAB or CR and is not a number) is made inert with a
// leading "'"; "-0.12" and "+1.5" stay numbers.
QByteArray Field(const QString &text);
// Cells joined into one line, CR LF included.
QByteArray Line(const QStringList &texts);
// Text and number cells joined into one line (CsvCell).
QByteArray Line(const QList<CsvCell> &cells);

} // namespace CsvText
