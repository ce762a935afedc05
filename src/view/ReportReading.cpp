#include "view/ReportReading.h"

#include "doc/CQelwinDoc.h"
#include "doc/HeaderBlock.h"
#include "doc/ReportSummary.h"
#include "doc/Text8.h"
#include "view/DrawReport.h"
#include "view/ReportRowIndex.h"

#include <algorithm>

namespace {

// "Loss A => B" read as "Loss A to B".
QString Direction(const QByteArray &caption)
{
    return From8Bit(caption).replace(QStringLiteral("=>"), QStringLiteral("to")).simplified();
}

// The loss group caption over each value column (1 and on), as the heading
// row draws them: each caption of row 0 over the columns of its group.
std::vector<QString> Directions(const ReportRows &lines, int columns)
{
    // Indexed by value column, so entry 0, the fibre's place, stays empty.
    std::vector<QString> shown(size_t(columns) + 1);
    if (lines.isEmpty())
        return shown;
    const QByteArrayList captions = ShownCells(lines[0]);
    const QList<int> spans = LossGroupColumns(lines, columns);
    qsizetype group = 0;
    int column = 1;
    for (qsizetype i = 1; i < captions.size() && column <= columns; ++i) {
        // Captions of at most one character are skipped without using up a span. With "Loss A =>
        // B" and "Loss B => A", spans of 2 and 2 and four columns, columns 1 and 2 get the first
        // caption, 3 and 4 the second.
        if (captions[i].size() <= 1)
            continue;
        // A caption with no span left for it covers two columns.
        const int span = group < spans.size() ? spans[group++] : 2;
        for (int c = 0; c < span && column <= columns; ++c)
            shown[size_t(column++)] = Direction(captions[i]);
    }
    return shown;
}

} // namespace

ReportReading::ReportReading(CQelwinDoc &doc, ReportRowIndex &rows)
{
    RefreshDisplaySettings(doc);
    const ReportRows &lines = doc.ReportLines;
    // The index must take in the current lines before its widths, connector starts and summary are
    // used below.
    rows.Update(lines, doc.FibersPerConnector);

    TitleText = From8Bit(doc.Title).trimmed();
    for (const HeaderItemList::Item item : doc.HeaderItems) {
        if (!IsHiddenItem(item.Name))
            HeaderLines << From8Bit(item.Name).trimmed() + QStringLiteral(": ") + From8Bit(item.Value).trimmed();
    }

    // The columns as drawn: the connector's when connectors group the
    // fibres, the fibre's, a value column per tab of the widest row and the
    // loss budget's.
    const int columns = rows.WidestTabs();
    const bool connectors = rows.ConnectorSize() != 1;
    const bool budgetColumn = doc.LossBudgetFlag != 0;
    const std::vector<QString> directions = Directions(lines, columns);
    const QByteArrayList wavelengths = lines.size() > 1 ? ShownCells(lines[1]) : QByteArrayList();
    // The third line adds to the headings only when the index counts dBr lines.
    const QByteArrayList thirdHeading = lines.size() > 2 && rows.DbrLines() > 0 ? ShownCells(lines[2]) : QByteArrayList();
    auto heading = [&](qsizetype c, const QString &caption) {
        QStringList parts{caption};
        for (const QByteArrayList *row : {&wavelengths, &thirdHeading}) {
            if (c < row->size())
                parts << From8Bit(row->at(c)).trimmed();
        }
        // Empty parts go before joining, so that a column without a caption or a third heading
        // gets no stray blanks.
        parts.removeAll(QString());
        return parts.join(QLatin1Char(' '));
    };
    if (connectors)
        ColumnHeadings << QStringLiteral("Connector");
    // The position depends on the column before it: 0 without connectors, 1 with them.
    Fibre = int(ColumnHeadings.size());
    ColumnHeadings << heading(0, QStringLiteral("Fiber"));
    for (int c = 1; c <= columns; ++c)
        ColumnHeadings << heading(c, directions[size_t(c)]);
    const QByteArray budgetText = doc.LossBudget.left(BudgetTextLimit);
    const std::optional<std::array<ExactDecimal, 2>> budget = ReadLossBudget(budgetText);
    if (budgetColumn) {
        // The budget comes last: with a connector column and four value columns its index is 6.
        Check = int(ColumnHeadings.size());
        ColumnHeadings << QStringLiteral("Loss Budget ") + From8Bit(ShownBudget(budgetText, budget));
    }

    const CheckLayout checks(lines);
    const bool lowIsOver = doc.Summary != 0;
    int connector = 0;
    int connectorRowsLeft = 0;
    qsizetype line = 3;
    // The size is tested first, since stepping three lines into a shorter list would run past its
    // end.
    for (auto row = lines.size() > 3 ? std::next(lines.begin(), 3) : lines.end(); row != lines.end(); ++row, ++line) {
        const QByteArrayList cells = ShownCells(*row);
        const std::array<CheckCell, 2> checked = checks.CellsOf(*row);
        Row read{line, {}};
        if (connectors) {
            if (const ReportRowIndex::Cell *start = rows.StartingOn(line)) {
                connector = start->Span.Number;
                connectorRowsLeft = start->Span.Rows;
            }
            // The number is repeated on every row its connector spans, so each row can be read
            // alone. A span of 3 fills the starting row and the next two; rows after that stay
            // blank until another connector starts.
            read.Cells << (connectorRowsLeft-- > 0 ? QString::number(connector) : QString());
        }
        QString fibre = From8Bit(ShownLossCell(cells[0], 0, checks, checked, doc.Precision)).trimmed();
        if (fibre.startsWith(QStringLiteral("dBr")) && rows.DbrLines() > 0)
            fibre.clear();
        read.Cells << fibre;
        // Rows shorter than the widest are filled up with empty cells, which keeps the budget cell
        // under its heading.
        for (qsizetype c = 1; c <= columns; ++c) {
            read.Cells << (c < cells.size()
                               ? From8Bit(ShownLossCell(cells[c], c, checks, checked, doc.Precision)).trimmed()
                               : QString());
        }
        if (budgetColumn) {
            // One of the two checked cells over the budget is enough to mark the row.
            const bool over = OverBudget(checked, 0, budget, lowIsOver) || OverBudget(checked, 1, budget, lowIsOver);
            read.Cells << (over ? QStringLiteral("Check!") : QString());
        }
        TableRows.push_back(std::move(read));
    }

    if (doc.Summary != 0) {
        const ReportSummary summary = rows.Summary(lines, budgetText, budgetColumn);
        for (const QByteArray &text : summary.TextLines())
            SummaryLines << From8Bit(text);
        // The result line closes the text lines: it is read on its own.
        if (!SummaryLines.isEmpty())
            ResultLine = SummaryLines.takeLast();
    }
}

int ReportReading::RowOf(qsizetype line) const
{
    return line >= 3 && line - 3 < qsizetype(TableRows.size()) ? int(line - 3) : -1;
}
