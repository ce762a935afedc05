#pragma once

#include <QByteArray>
#include <QString>

class CQelwinDoc;

// The loss table as the report window shows it, for spreadsheets: one row
// per drawn report line, the cells as displayed ("LOW", the chosen
// precision, the connector numbers, the budget check as a column), as
// comma-separated UTF-8 text with CR LF line ends.
namespace CsvExport {

QByteArray Table(CQelwinDoc &doc);
bool Write(CQelwinDoc &doc, const QString &path, QString &error);

} // namespace CsvExport
