#pragma once

#include <QByteArray>
#include <QString>

class CQelwinDoc;
class QIODevice;

// The loss table as the report window shows it, for spreadsheets: one row
// per drawn report line, the cells as displayed ("LOW", the chosen
// precision, the connector numbers, the budget check as a column), the
// captions over their columns, as the program's CSV files are written
// (CsvText: UTF-8 with a byte order mark, formulas made inert).
namespace CsvExport {

QByteArray Table(CQelwinDoc &doc);
// To an open device (standard output): false when a write came short.
bool Write(CQelwinDoc &doc, QIODevice &out);
bool Write(CQelwinDoc &doc, const QString &path, QString &error);

} // namespace CsvExport
