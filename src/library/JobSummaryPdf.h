#pragma once

#include "library/LibraryRow.h"

#include <QByteArray>
#include <QList>
#include <QString>

class ReportSurface;

// The job summary on paper: a title, the folder and the job's totals, then
// one ruled line per link in the order given, the column headings repeated
// at the top of every page and a footer naming the folder with the page
// number as "n/N", as the reports' pages have. Landscape, so that every
// column fits.
namespace JobSummaryPdf {

// Draws the summary on a paged surface; returns the pages drawn, or -1 when
// a page could not be ended.
int Draw(const QList<LibraryRow> &rows, const QString &folder, ReportSurface &surface);

// The summary as a PDF file's bytes; empty when drawing failed.
QByteArray Render(const QList<LibraryRow> &rows, const QString &folder);
// Writes it through the safe-write path; false with `error` on failure.
bool Write(const QList<LibraryRow> &rows, const QString &folder, const QString &path, QString &error);

} // namespace JobSummaryPdf
