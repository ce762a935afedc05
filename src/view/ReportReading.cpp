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
    std::vector<QString> shown(size_t(columns) + 1);
    if (lines.isEmpty())
        return shown;
    const QByteArrayList captions = ShownCells(lines[0]);
    const QList<int> spans = LossGroupColumns(lines, columns);
    qsizetype group = 0;
    int column = 1;
    for (qsizetype i = 1; i < captions.size() && column <= columns; ++i) {
        if (captions[i].size() <= 1)
            continue;
        const int span = group < spans.size() ? spans[group++] : 2;
        for (int c = 0; c < span && column <= columns; ++c)
            shown[size_t(column++)] = Direction(captions[i]);
    }
    return shown;
}

} // namespace

const std::array<QString, ReportReading::ColumnCount> &ReportReading::ColumnNames()
{
    static const std::array<QString, ColumnCount> names = {
        QStringLiteral("Fiber"), QStringLiteral("Wavelength"), QStringLiteral("Direction"), QStringLiteral("Value"),
        QStringLiteral("Check!")};
    return names;
}

ReportReading::ReportReading(CQelwinDoc &doc, ReportRowIndex &rows)
{
    RefreshDisplaySettings(doc);
    const ReportRows &lines = doc.ReportLines;
    rows.Update(lines, doc.FibersPerConnector);

    TitleText = From8Bit(doc.Title).trimmed();
    for (const HeaderItemList::Item item : doc.HeaderItems) {
        if (!IsHiddenItem(item.Name))
            HeaderLines << From8Bit(item.Name).trimmed() + QStringLiteral(": ") + From8Bit(item.Value).trimmed();
    }

    const int columns = rows.WidestTabs();
    const std::vector<QString> directions = Directions(lines, columns);
    const QByteArrayList wavelengths = lines.size() > 1 ? ShownCells(lines[1]) : QByteArrayList();
    const CheckLayout checks(lines);
    const std::optional<std::array<ExactDecimal, 2>> budget =
        doc.LossBudgetFlag != 0 ? ReadLossBudget(doc.LossBudget.left(BudgetTextLimit)) : std::nullopt;
    const bool lowIsOver = doc.Summary != 0;
    qsizetype line = 3;
    for (auto row = lines.size() > 3 ? std::next(lines.begin(), 3) : lines.end(); row != lines.end(); ++row, ++line) {
        const QByteArrayList cells = ShownCells(*row);
        const std::array<CheckCell, 2> checked = checks.CellsOf(*row);
        QString fibre = From8Bit(cells[0]).trimmed();
        if (fibre.startsWith(QStringLiteral("dBr")) && rows.DbrLines() > 0)
            fibre.clear();
        for (qsizetype c = 1; c < cells.size() && c <= columns; ++c) {
            const QString value = From8Bit(ShownLossCell(cells[c], c, checks, checked, doc.Precision)).trimmed();
            if (value.isEmpty())
                continue;
            QString check;
            for (int k = 0; k < 2; ++k) {
                if (c == checks.HeadingCell(k) && OverBudget(checked, k, budget, lowIsOver))
                    check = QStringLiteral("Check!");
            }
            const QString wavelength = c < wavelengths.size() ? From8Bit(wavelengths[c]).trimmed() : QString();
            TableRows.push_back({line, {fibre, wavelength, directions[size_t(c)], value, check}});
        }
    }

    if (doc.Summary != 0) {
        const ReportSummary summary = rows.Summary(lines, doc.LossBudget.left(BudgetTextLimit), doc.LossBudgetFlag != 0);
        for (const QByteArray &text : summary.TextLines())
            SummaryLines << From8Bit(text);
        // The result line closes the text lines: it is read on its own.
        if (!SummaryLines.isEmpty())
            ResultLine = SummaryLines.takeLast();
    }
}

int ReportReading::FirstRowOf(qsizetype line) const
{
    const auto found = std::lower_bound(TableRows.begin(), TableRows.end(), line,
                                        [](const Row &row, qsizetype wanted) { return row.Line < wanted; });
    return found != TableRows.end() && found->Line == line ? int(found - TableRows.begin()) : -1;
}
