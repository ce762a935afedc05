#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class CQelwinDoc;
class ReportRowIndex;

// A report as a screen reader reads it: the title, the header lines, the
// loss table as the screen draws it (a row per drawn row under the headings,
// a column per drawn column, headed by the captions drawn over it), the
// summary and the result. Taken from the document's rows and settings as the
// drawing pass takes them, never from drawn text.
class ReportReading
{
public:
    struct Row
    {
        qsizetype Line; // the report line it comes from
        QStringList Cells; // one per column
    };

    // Refreshes the document's display settings, as a drawing pass does.
    ReportReading(CQelwinDoc &doc, ReportRowIndex &rows);

    const QString &Title() const { return TitleText; }
    const QStringList &Header() const { return HeaderLines; }
    // The table's column headings: the captions drawn over each column, the
    // group's, the wavelength's and the third heading row's, in one.
    const QStringList &Columns() const { return ColumnHeadings; }
    const std::vector<Row> &Rows() const { return TableRows; }
    // The column of the fibre numbers, and of the loss budget's "Check!"
    // (-1 when the report draws none).
    int FibreColumn() const { return Fibre; }
    int CheckColumn() const { return Check; }
    // Empty when the report shows no summary block.
    const QStringList &Summary() const { return SummaryLines; }
    const QString &Result() const { return ResultLine; }

    // The table row of report line `line`; -1 when it has none.
    int RowOf(qsizetype line) const;

private:
    QString TitleText;
    QStringList HeaderLines;
    QStringList ColumnHeadings;
    std::vector<Row> TableRows;
    int Fibre = 0;
    int Check = -1;
    QStringList SummaryLines;
    QString ResultLine;
};
