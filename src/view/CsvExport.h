#pragma once

#include <QByteArray>
#include <QString>

class CQelwinDoc;
class QIODevice;

// The report for spreadsheets: the title and the visible header lines (a
// name and a value each) that say which link it is, a blank row, then the
// loss table as the report window shows it: one row per drawn report line,
// the cells as displayed ("LOW", the chosen precision, the connector
// numbers, the budget check as a column), the captions over their columns;
// under it the summary's figures as numbers. Written as the program's CSV
// files are (CsvText: UTF-8 with a byte order mark, formulas made inert).
namespace CsvExport {

QByteArray Table(CQelwinDoc &doc);
// To an open device (standard output): false when a write came short.
bool Write(CQelwinDoc &doc, QIODevice &out);
bool Write(CQelwinDoc &doc, const QString &path, QString &error);

} // namespace CsvExport
