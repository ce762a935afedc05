#include "library/JobSummary.h"

#include "doc/SafeWrite.h"
#include "view/CsvText.h"

JobTotals JobTotals::Of(const QList<LibraryRow> &rows)
{
    JobTotals totals;
    for (const LibraryRow &row : rows) {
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
    QList<QPair<QString, QString>> lines = {
        {QStringLiteral("Links"), QString::number(Links)},
        {QStringLiteral("Fibres"), QString::number(Fibres)},
        {QStringLiteral("Failed links"), QString::number(FailedLinks)},
        {QStringLiteral("Failed fibres"), QString::number(FailedFibres) + LowNote(FailedLowFibres)},
        {QStringLiteral("Passed links"), QString::number(PassedLinks)},
        {QStringLiteral("Links without a verdict"), QString::number(UncheckedLinks)},
    };
    if (Unreadable > 0)
        lines.append({QStringLiteral("Unreadable files"), QString::number(Unreadable)});
    return lines;
}

QByteArray JobSummary::Csv(const QList<LibraryRow> &rows)
{
    QStringList headings;
    for (int c = 0; c < LibraryColumnCount; ++c)
        headings << LibraryHeading(LibraryColumn(c));
    QByteArray csv = CsvText::ByteOrderMark + CsvText::Line(headings);
    for (const LibraryRow &row : rows) {
        QStringList texts;
        for (int c = 0; c < LibraryColumnCount; ++c)
            texts << row.Text(LibraryColumn(c));
        csv += CsvText::Line(texts);
    }
    return csv;
}

bool JobSummary::WriteCsv(const QList<LibraryRow> &rows, const QString &path, QString &error)
{
    QString reason;
    if (!WriteFileSafely(path, Csv(rows), reason)) {
        error = QStringLiteral("Cannot write the CSV file %1:\n%2").arg(path, reason);
        return false;
    }
    return true;
}
