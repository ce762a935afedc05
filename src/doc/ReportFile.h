#pragma once

#include "doc/HeaderItem.h"
#include "doc/ReportLine.h"

#include <QIODevice>
#include <QList>
#include <QString>

// The report file: the rows, then "[HEADER]" and one "Name<TAB>Value" line
// per header item, every line ended by CR LF. Written to `device` in chunks;
// false when a write came short.
bool WriteReportFile(QIODevice &device, const QList<ReportLine> &lines, const QList<HeaderItem> &items);
// The same file's bytes.
QByteArray WriteReportFile(const QList<ReportLine> &lines, const QList<HeaderItem> &items);
// The size of that file, without writing it.
qint64 ReportFileSize(const QList<ReportLine> &lines, const QList<HeaderItem> &items);

// Appends what `bytes` hold to the lists. Any text file reads, a test data
// file among them (it becomes a one-file report, without the ORL check).
void ReadReportFile(const QByteArray &bytes, QList<ReportLine> &lines, QList<HeaderItem> &items);

// What every reader says of a file that is not a report.
inline const QString NoReportMessage = QStringLiteral("The file holds no report.");
// Whether read `bytes` hold a report: text (no control byte other than TAB,
// CR and LF in their first 64 KiB: a NUL or binary data is no report) with
// a table row that has cells, or header items. An empty file is an empty
// report.
bool HoldsReport(QByteArrayView bytes, const QList<ReportLine> &lines, const QList<HeaderItem> &items);
