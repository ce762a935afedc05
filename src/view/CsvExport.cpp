#include "view/CsvExport.h"

#include "doc/CQelwinDoc.h"
#include "doc/ReportSummary.h"
#include "doc/SafeWrite.h"
#include "doc/Text8.h"
#include "view/DrawReport.h"
#include "view/ReportSurface.h"

#include <QByteArrayList>

#include <algorithm>

#include <map>
#include <set>
#include <vector>

namespace {

struct DrawnCell
{
    QRect Rect;
    QByteArray Text;
};

// Collects the loss table's cells from a screen pass: they are the centred
// texts (the header table's are left-aligned, the title is drawn at a point).
class TableRecorder : public ReportSurface
{
public:
    std::vector<DrawnCell> Cells;

    int ResolutionY() const override { return 72; }
    QSize PageSize() const override { return {2000, 2000}; }
    void SelectFont(const ReportFont &) override {}
    void RestoreFont() override {}
    int TextHeight() const override { return 10; }
    int AverageCharWidth() const override { return 4; }
    void DrawText(const QRect &rect, const QByteArray &text, Align align) override
    {
        if (align == Align::Centre)
            Cells.push_back({rect, text});
    }
    void DrawTextAt(const QPoint &, const QByteArray &) override {}
    void DrawLine(const QPoint &, const QPoint &) override {}
};

// With the summary on: a margin column per checked wavelength beside the
// drawn rows (budget minus loss, "LOW" for no light), and the summary block
// under the table.
void AddSummary(const CQelwinDoc &doc, std::vector<std::vector<QByteArray>> &table)
{
    const SummarySettings settings = SummarySettingsOf(doc.HeaderItems);
    if (!settings.Summary)
        return;
    const ReportSummary summary = SummariseReport(doc.ReportLines, doc.HeaderItems);
    const auto budgets = summary.BudgetApplies ? ReadLossBudget(settings.LossBudget.left(BudgetTextLimit)) : std::nullopt;
    if (budgets) {
        // The drawn rows are the report lines, less line 2 when no line begins with "dBr".
        std::vector<qsizetype> drawn;
        const bool reference = std::any_of(doc.ReportLines.begin(), doc.ReportLines.end(),
                                           [](const ReportLine &line) { return line.Text.startsWith("dBr"); });
        for (qsizetype i = 0; i < doc.ReportLines.size(); ++i) {
            if (i != 2 || reference)
                drawn.push_back(i);
        }
        for (size_t row = 0; row < table.size() && row < drawn.size(); ++row) {
            const qsizetype line = drawn[row];
            const std::array<CheckCell, 2> cells = CheckCellsOf(doc.ReportLines[line].Text);
            for (const WavelengthSummary &w : summary.Wavelengths) {
                QByteArray text;
                if (line == 0) {
                    text = "Margin";
                } else if (line == 1) {
                    text = w.Name;
                } else if (line >= 3) {
                    const CheckCell &cell = cells[size_t(w.Position)];
                    const auto margin = cell.Margin((*budgets)[size_t(w.Position)]);
                    text = cell.Low ? QByteArray("LOW") : (margin ? margin->Rounded(2) : QByteArray());
                }
                table[row].push_back(text);
            }
        }
    }
    table.emplace_back();
    for (const QByteArrayList &row : summary.Table())
        table.emplace_back(row.begin(), row.end());
    table.push_back({summary.ResultLine()});
}

QByteArray Field(const QByteArray &text)
{
    const QByteArray utf8 = From8Bit(text.trimmed()).toUtf8();
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    QByteArray quoted = utf8;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

} // namespace

QByteArray CsvExport::Table(CQelwinDoc &doc)
{
    TableRecorder recorder;
    const int L = DrawReport(doc, recorder, {false, {}}).LineHeight;

    // Rows by their top edge, columns by their left edge; a connector cell
    // spanning several rows gives its number to each of them.
    std::set<int> tops;
    std::set<int> lefts;
    for (const DrawnCell &cell : recorder.Cells) {
        tops.insert(cell.Rect.top());
        lefts.insert(cell.Rect.left());
    }
    const std::vector<int> rows(tops.begin(), tops.end());
    const std::vector<int> columns(lefts.begin(), lefts.end());
    std::map<int, size_t> rowOf;
    std::map<int, size_t> columnOf;
    for (size_t i = 0; i < rows.size(); ++i)
        rowOf[rows[i]] = i;
    for (size_t i = 0; i < columns.size(); ++i)
        columnOf[columns[i]] = i;

    std::vector<std::vector<QByteArray>> table(rows.size(), std::vector<QByteArray>(columns.size()));
    for (const DrawnCell &cell : recorder.Cells) {
        const size_t column = columnOf[cell.Rect.left()];
        const int bottom = cell.Rect.top() + std::max(L, cell.Rect.height());
        for (size_t row = rowOf[cell.Rect.top()]; row < rows.size() && rows[row] < bottom; ++row)
            table[row][column] = cell.Text;
    }

    AddSummary(doc, table);

    QByteArray csv;
    for (const auto &row : table) {
        QByteArrayList fields;
        for (const QByteArray &text : row)
            fields << Field(text);
        csv += fields.join(',') + "\r\n";
    }
    return csv;
}

bool CsvExport::Write(CQelwinDoc &doc, const QString &path, QString &error)
{
    QString reason;
    if (!WriteFileSafely(path, Table(doc), reason)) {
        error = QStringLiteral("Cannot write the CSV file %1:\n%2").arg(path, reason);
        return false;
    }
    return true;
}
