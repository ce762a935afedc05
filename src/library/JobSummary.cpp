/*
 * Condenses library rows into a job's totals and writes the same rows as a CSV table. The totals
 * take one pass over the rows. The table's headings and cells are built by two loops over the same
 * column order, and the worst margin takes two places in both, which keeps them aligned. The table
 * is complete in memory before writing begins.
 */
#include "library/JobSummary.h"

#include "doc/SafeWrite.h"
#include "doc/Text8.h"
#include "view/CsvCell.h"
#include "view/CsvText.h"

#include <QDate>

// For a passed link of 12 fibres, a failed one of 24 with 2 over and 1 low, and an unreadable
// file, this gives 2 links, 36 fibres, 2 failed fibres, 1 of them low, and 1 unreadable.
JobTotals JobTotals::Of(const QList<LibraryRow> &rows)
{
    JobTotals totals;
    for (const LibraryRow &row : rows) {
        // An unreadable row adds to this count alone; its fibres and verdict stay out of the
        // others.
        if (!row.Readable()) {
            ++totals.Unreadable;
            continue;
        }
        ++totals.Links;
        totals.Fibres += row.Fibres;
        switch (row.Verdict) {
        case LinkVerdict::Pass:
            ++totals.PassedLinks;
            break;
        case LinkVerdict::Fail:
            ++totals.FailedLinks;
            totals.FailedFibres += row.FibresOver;
            totals.FailedLowFibres += row.FibresLow;
            break;
        case LinkVerdict::NotChecked:
            ++totals.UncheckedLinks;
            break;
        }
    }
    return totals;
}

QList<QPair<QString, QString>> JobTotals::Lines() const
{
    // The PDF sets the lines whose names begin with "Failed" in bold, so renaming one here changes
    // its look there.
    QList<QPair<QString, QString>> lines = {
        {QStringLiteral("Links"), QString::number(Links)},
        {QStringLiteral("Fibers"), QString::number(Fibres)},
        {QStringLiteral("Failed links"), QString::number(FailedLinks)},
        {QStringLiteral("Failed fibers"), QString::number(FailedFibres) + LowNote(FailedLowFibres)},
        {QStringLiteral("Passed links"), QString::number(PassedLinks)},
        {QStringLiteral("Links without a verdict"), QString::number(UncheckedLinks)},
    };
    // This line appears only when there is something to report; the six above are listed even at
    // zero.
    if (Unreadable > 0)
        lines.append({QStringLiteral("Unreadable files"), QString::number(Unreadable)});
    return lines;
}

namespace {

// The cells of a column in the CSV: the window's text, but the date created
// in ISO form where it reads as a date, and the counts and the worst margin
// as numbers, the margin's fibre in a column of its own.
QList<CsvCell> CsvCells(const LibraryRow &row, LibraryColumn column)
{
    // A case that breaks out falls back to the window's text, as for a date that was not
    // understood or the fibre count of an unreadable row.
    switch (column) {
    case LibraryColumn::Created:
        if (row.CreatedDay)
            return {QDate::fromJulianDay(*row.CreatedDay).toString(Qt::ISODate)};
        break;
    case LibraryColumn::Fibres:
        if (row.Readable())
            return {CsvCell::Number(row.Fibres)};
        break;
    // Two cells are returned even when both are empty, because the headings have two columns here;
    // a single cell would shift whatever follows. LOW takes precedence over a numeric margin.
    case LibraryColumn::WorstMargin: {
        const CsvCell margin = row.WorstLow ? CsvCell(QStringLiteral("LOW"))
                             : row.WorstMargin ? CsvCell::Number(*row.WorstMargin, 2) : CsvCell();
        const CsvCell fibre = row.WorstFibre.isEmpty() ? CsvCell() : CsvCell::Fibre(To8Bit(row.WorstFibre));
        return {margin, fibre};
    }
    default:
        break;
    }
    return {row.Text(column)};
}

} // namespace

QByteArray JobSummary::Csv(const QList<LibraryRow> &rows)
{
    QStringList headings;
    for (int c = 0; c < LibraryColumnCount; ++c) {
        if (LibraryColumn(c) == LibraryColumn::WorstMargin)
            headings << QStringLiteral("Worst Margin (dB)") << QStringLiteral("Worst Fiber");
        else
            headings << LibraryHeading(LibraryColumn(c));
    }
    QByteArray csv = CsvText::ByteOrderMark + CsvText::Line(headings);
    for (const LibraryRow &row : rows) {
        QList<CsvCell> cells;
        for (int c = 0; c < LibraryColumnCount; ++c)
            cells << CsvCells(row, LibraryColumn(c));
        csv += CsvText::Line(cells);
    }
    return csv;
}

bool JobSummary::WriteCsv(const QList<LibraryRow> &rows, const QString &path, QString &error)
{
    QString reason;
    // error is set only on failure. Path and reason go into one arg() call, so a "%2" in the path
    // is not replaced.
    if (!WriteFileSafely(path, Csv(rows), reason)) {
        error = QStringLiteral("Cannot write the CSV file %1:\n%2").arg(path, reason);
        return false;
    }
    return true;
}
