#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class CQelwinDoc;
class ReportRowIndex;

// A report as a screen reader reads it: the title, the header lines, the
// loss table as one row per value (fibre, wavelength, direction, value and
// the "Check!" mark of a value over the budget), the summary and the result.
// Taken from the document's rows and settings as the drawing pass takes
// them, never from drawn text.
class ReportReading
{
public:
    enum Column { FibreColumn, WavelengthColumn, DirectionColumn, ValueColumn, CheckColumn, ColumnCount };
    static const std::array<QString, ColumnCount> &ColumnNames();

    struct Row
    {
        qsizetype Line; // the report line it comes from
        std::array<QString, ColumnCount> Cells;
    };

    // Refreshes the document's display settings, as a drawing pass does.
    ReportReading(CQelwinDoc &doc, ReportRowIndex &rows);

    const QString &Title() const { return TitleText; }
    const QStringList &Header() const { return HeaderLines; }
    const std::vector<Row> &Rows() const { return TableRows; }
    // Empty when the report shows no summary block.
    const QStringList &Summary() const { return SummaryLines; }
    const QString &Result() const { return ResultLine; }

    // The first table row of report line `line`; -1 when it has none.
    int FirstRowOf(qsizetype line) const;

private:
    QString TitleText;
    QStringList HeaderLines;
    std::vector<Row> TableRows;
    QStringList SummaryLines;
    QString ResultLine;
};
