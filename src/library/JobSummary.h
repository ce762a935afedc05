#pragma once

#include "library/LibraryRow.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The totals of a job: a folder of link reports as the library lists them.
struct JobTotals
{
    int Links = 0;        // report files read
    int Fibres = 0;
    int PassedLinks = 0;
    int FailedLinks = 0;
    int FailedFibres = 0;
    int FailedLowFibres = 0; // of them "LOW"
    int UncheckedLinks = 0; // no budget applies, or no values to check
    int Unreadable = 0;

    static JobTotals Of(const QList<LibraryRow> &rows);
    // The totals as name and value, in the order the summary prints them.
    QList<QPair<QString, QString>> Lines() const;
};

namespace JobSummary {

// The rows as one table for spreadsheets: the headings, then one row per
// report in the order given, written as the report's own CSV (CsvText):
// dates in ISO form, the fibre count and the worst margin as numbers, the
// worst margin's fibre in a column of its own.
// The totals are not in it: they are the PDF's and --summary's.
QByteArray Csv(const QList<LibraryRow> &rows);
bool WriteCsv(const QList<LibraryRow> &rows, const QString &path, QString &error);

} // namespace JobSummary
