#pragma once

#include "doc/HeaderItem.h"
#include "doc/ReportLine.h"

#include <QIODevice>
#include <QList>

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
