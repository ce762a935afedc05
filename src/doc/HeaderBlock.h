#pragma once

#include "doc/HeaderItemList.h"
#include "doc/ReportRequest.h"

#include <QDate>
#include <QList>
#include <optional>

// The names of the hidden header items that carry a report's settings.
namespace HiddenItem {
inline const QByteArray Title = QByteArrayLiteral("Title");
inline const QByteArray Connector = QByteArrayLiteral("Connector");
inline const QByteArray LossBudget = QByteArrayLiteral("LossBudget");
inline const QByteArray LossBudgetFlag = QByteArrayLiteral("LossBudgetFlag");
inline const QByteArray Precision = QByteArrayLiteral("Precision");
// "1" draws the summary block under the loss table; a report without the
// item draws none, as reports always did.
inline const QByteArray Summary = QByteArrayLiteral("Summary");
} // namespace HiddenItem

// The visible item naming who tested the link: the author of its PDF.
inline const QByteArray OperatorItem = QByteArrayLiteral("Operator");
// The visible item holding the day the report was built.
inline const QByteArray CreatedItem = QByteArrayLiteral("Report created");

// True for the setting items; every other item is a visible header line.
bool IsHiddenItem(QByteArrayView name);
int CountVisibleHeaderLines(const HeaderItemList &items);

// "Monday, January 06, 2003": English names whatever the system locale.
QByteArray FormatReportDate(const QDate &date);
// The day a "Report created" text names, as FormatReportDate writes it (a
// day of one digit too); nullopt for any other text, which a report edited
// by hand may hold.
std::optional<QDate> ReadReportDate(const QString &text);
// The file names of the request's data files, joined by ", ".
QByteArray DataFilesUsed(const ReportRequest &request);
// The text after the last "/" or "\" of a path.
QString FileNameOf(const QString &path);
// What a report without a file is called: its title, else "Report".
QString UnsavedReportName(const HeaderItemList &items);

// Puts the seven visible lines of the header block in front of `items` and
// the hidden settings items behind them.
void AddHeaderBlock(HeaderItemList &items, const ReportRequest &request, const QDate &created);
