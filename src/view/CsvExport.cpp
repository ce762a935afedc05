#include "view/CsvExport.h"

#include "doc/CQelwinDoc.h"
#include "doc/HeaderBlock.h"
#include "doc/ReportSummary.h"
#include "doc/SafeWrite.h"
#include "doc/Text8.h"
#include "view/CsvCell.h"
#include "view/CsvText.h"
#include "view/DrawReport.h"
#include "view/ReportRowIndex.h"
#include "view/ReportSurface.h"

#include <QBuffer>
#include <QByteArrayList>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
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
class SummaryCells
{
public:
    // `reference`: the report has a "dBr" line, so line 2 is drawn.
    SummaryCells(const CQelwinDoc &doc, bool reference)
        : Doc(doc), Lines(doc.ReportLines), Checks(doc.ReportLines), Reference(reference)
    {
        const SummarySettings settings = SummarySettingsOf(doc.HeaderItems);
        Shown = settings.Summary;
        if (!Shown)
            return;
        Summary = SummariseReport(doc.ReportLines, doc.HeaderItems);
        if (Summary.BudgetApplies)
            Budgets = ReadLossBudget(settings.LossBudget.left(BudgetTextLimit));
    }

    // The margins of the table's row `row`. The drawn rows are the report
    // lines, less line 2 when there is no reference line.
    void AppendMargins(qsizetype row, std::vector<QByteArray> &cells) const
    {
        const qsizetype line = Reference || row < 2 ? row : row + 1;
        if (!Budgets || line >= Doc.ReportLines.size())
            return;
        const std::array<CheckCell, 2> checked = Checks.CellsOf(Lines[line]);
        for (const WavelengthSummary &w : Summary.Wavelengths) {
            QByteArray text;
            if (line == 0) {
                text = "Margin";
            } else if (line == 1) {
                text = w.Name;
            } else if (line >= 3) {
                const CheckCell &cell = checked[size_t(w.Position)];
                const auto margin = cell.Margin((*Budgets)[size_t(w.Position)]);
                text = cell.Low ? QByteArray("LOW") : (margin ? margin->Rounded(2) : QByteArray());
            }
            cells.push_back(text);
        }
    }

    // The rows under the table: a blank one, the block, the result. The
    // figures are numbers in their own columns, each fibre beside its figure,
    // so that a spreadsheet sorts and sums them.
    std::vector<QList<CsvCell>> Block() const
    {
        std::vector<QList<CsvCell>> rows;
        if (!Shown)
            return rows;
        rows.emplace_back();
        QStringList heading = {QStringLiteral("Wavelength"), QStringLiteral("Fibers"), QStringLiteral("LOW fibers"),
                               QStringLiteral("Largest loss (dB)"), QStringLiteral("Largest loss fiber"),
                               QStringLiteral("Mean loss (dB)")};
        if (Summary.BudgetApplies) {
            heading << QStringLiteral("Budget (dB)") << QStringLiteral("Over budget")
                    << QStringLiteral("Smallest margin (dB)") << QStringLiteral("Smallest margin fiber");
        }
        rows.emplace_back(heading.begin(), heading.end());
        for (const WavelengthSummary &w : Summary.Wavelengths) {
            QList<CsvCell> row = {From8Bit(w.Name), CsvCell::Number(w.Fibres), CsvCell::Number(w.Low)};
            if (w.Largest)
                row << CsvCell::Number(*w.Largest, 2) << CsvCell::Fibre(w.LargestFibre);
            else
                row << CsvCell() << CsvCell();
            row << (w.Measured > 0 ? CsvCell::Number(w.Sum, 2, w.Measured) : CsvCell());
            if (Summary.BudgetApplies) {
                row << (w.Budget ? CsvCell::Number(*w.Budget) : CsvCell()) << CsvCell::Number(w.Over);
                if (w.SmallestMargin)
                    row << CsvCell::Number(*w.SmallestMargin, 2) << CsvCell::Fibre(w.SmallestMarginFibre);
            }
            rows.push_back(row);
        }
        rows.push_back({From8Bit(Summary.ResultLine())});
        return rows;
    }

private:
    const CQelwinDoc &Doc;
    mutable ReportRows::Cursor Lines; // the table asks row after row
    const CheckLayout Checks;
    bool Shown = false;
    ReportSummary Summary;
    std::optional<std::array<ExactDecimal, 2>> Budgets;
    const bool Reference;
};

// The loss table is drawn in bands of rows, so that the export holds one
// band's cells at a time whatever the size of the report.
class BandedTable
{
public:
    explicit BandedTable(CQelwinDoc &doc) : Doc(doc)
    {
        TableRecorder probe;
        L = std::max(1, RowHeight(probe.TextHeight()));
        const qsizetype rows = doc.ReportLines.size() + doc.HeaderItems.size() + 12;
        Height = int(std::min<qint64>(qint64(rows) * L, std::numeric_limits<int>::max() / 2));
        // At most about 32 bands: each pass over a band starts with a walk of the rows.
        BandHeight = int(std::min<qint64>(std::max<qsizetype>(4096, rows / 32) * qint64(L), Height + 1));
    }

    // Calls `take` with the cells of each band, top to bottom, and the band's top and height.
    template<typename Take>
    void ForEachBand(Take take)
    {
        for (int top = 0; top < Height; top += BandHeight) {
            TableRecorder recorder;
            ReportPass pass(false);
            pass.Area = QRect(0, top, 1, BandHeight);
            pass.Rows = &Rows;
            DrawReport(Doc, recorder, pass);
            take(recorder.Cells, top, BandHeight);
        }
    }

    int LineHeight() const { return L; }
    // The row index the bands were drawn with: built by the first band.
    const ReportRowIndex &Index() const { return Rows; }

private:
    CQelwinDoc &Doc;
    ReportRowIndex Rows;
    int L = 1;
    int Height = 0;
    int BandHeight = 1;
};

bool WriteLine(QIODevice &out, const QByteArray &line)
{
    return out.write(line) == line.size();
}

bool WriteRow(QIODevice &out, const std::vector<QByteArray> &row)
{
    QStringList texts;
    for (const QByteArray &text : row)
        texts << From8Bit(text);
    return WriteLine(out, CsvText::Line(texts));
}

// What names the link, above the table: the title and each visible header
// line as the report shows them, a name and a value a row, then a blank row.
// The date created is in ISO form where it reads as a date, as in every CSV.
bool WriteHeader(CQelwinDoc &doc, QIODevice &out)
{
    RefreshDisplaySettings(doc);
    bool ok = true;
    if (!doc.Title.isEmpty())
        ok = WriteLine(out, CsvText::Line(QStringList{QStringLiteral("Title"), From8Bit(doc.Title)}));
    for (const HeaderItemList::Item item : doc.HeaderItems) {
        if (IsHiddenItem(item.Name))
            continue;
        QString value = From8Bit(item.Value);
        if (item.Name == CreatedItem) {
            if (const std::optional<QDate> date = ReadReportDate(value))
                value = date->toString(Qt::ISODate);
        }
        ok = ok && WriteLine(out, CsvText::Line(QStringList{From8Bit(item.Name), value}));
    }
    return ok && WriteLine(out, "\r\n");
}

// The columns of the table by their left edge, and the captions of its
// first row over the columns they are drawn over: each loss group's over
// its group's first column, "Loss Budget" over the budget column.
class TableColumns
{
public:
    // Takes the cells of each band in turn.
    void Add(const std::vector<DrawnCell> &cells)
    {
        for (const DrawnCell &cell : cells) {
            const int top = cell.Rect.top();
            if (Captions.empty() || top < CaptionTop) {
                CaptionTop = top;
                Captions.clear();
            }
            if (top == CaptionTop)
                Captions.push_back(cell);
            auto [lowest, added] = Lowest.try_emplace(cell.Rect.left(), top);
            lowest->second = std::max(lowest->second, top);
        }
    }

    // Once every band was added.
    void Settle()
    {
        std::vector<int> lefts;
        for (const auto &[left, lowest] : Lowest) {
            if (lowest > CaptionTop)
                lefts.push_back(left);
        }
        // A caption over no column of its own (not the shape of a built
        // report) gets a column where it is drawn.
        for (const DrawnCell &caption : Captions)
            lefts.push_back(caption.Rect.left());
        std::sort(lefts.begin(), lefts.end());
        lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
        for (const int left : lefts)
            ColumnOf.emplace(left, ColumnOf.size());
        std::sort(Captions.begin(), Captions.end(), [](const DrawnCell &a, const DrawnCell &b) {
            return a.Rect.left() < b.Rect.left();
        });
        for (const DrawnCell &caption : Captions)
            CaptionRow.emplace_back(ColumnOf.at(caption.Rect.left()), caption.Text);
    }

    size_t Count() const { return ColumnOf.size(); }
    int CaptionRowTop() const { return CaptionTop; }
    size_t Column(int left) const
    {
        const auto found = ColumnOf.find(left);
        return found == ColumnOf.end() ? 0 : found->second;
    }
    // The first row: a column and its caption each.
    const std::vector<std::pair<size_t, QByteArray>> &Captioned() const { return CaptionRow; }

private:
    int CaptionTop = 0;
    std::vector<DrawnCell> Captions;
    std::map<int, int> Lowest; // the top of the lowest cell at each left edge
    std::map<int, size_t> ColumnOf;
    std::vector<std::pair<size_t, QByteArray>> CaptionRow;
};

// Writes the table as CSV to `out`; false when a write came short.
bool WriteTable(CQelwinDoc &doc, QIODevice &out)
{
    if (!WriteLine(out, CsvText::ByteOrderMark) || !WriteHeader(doc, out))
        return false;
    BandedTable table(doc);
    const int L = table.LineHeight();

    // Columns by their left edge, over the whole table (a row holds at most
    // MaxRowCells cells, so there are few). The pass has refreshed the
    // settings that say which columns there are.
    TableColumns columns;
    table.ForEachBand([&](const std::vector<DrawnCell> &cells, int, int) { columns.Add(cells); });
    columns.Settle();

    // Rows by their top edge: each band gives the rows that begin in it; a
    // connector cell spanning several rows gives its number to each of them.
    const SummaryCells summary(doc, table.Index().DbrLines() > 0);
    qsizetype written = 0;
    bool ok = true;
    table.ForEachBand([&](const std::vector<DrawnCell> &cells, int top, int height) {
        std::set<int> tops;
        for (const DrawnCell &cell : cells) {
            if (cell.Rect.top() >= top && cell.Rect.top() - top < height)
                tops.insert(cell.Rect.top());
        }
        const std::vector<int> rows(tops.begin(), tops.end());
        std::vector<std::vector<QByteArray>> band(rows.size(), std::vector<QByteArray>(columns.Count()));
        for (const DrawnCell &cell : cells) {
            if (cell.Rect.top() == columns.CaptionRowTop())
                continue;
            const size_t column = columns.Column(cell.Rect.left());
            const int bottom = cell.Rect.top() + std::max(L, cell.Rect.height());
            auto row = std::lower_bound(rows.begin(), rows.end(), cell.Rect.top());
            for (; row != rows.end() && *row < bottom; ++row)
                band[size_t(row - rows.begin())][column] = cell.Text;
        }
        const auto captions = std::lower_bound(rows.begin(), rows.end(), columns.CaptionRowTop());
        if (captions != rows.end() && *captions == columns.CaptionRowTop()) {
            for (const auto &[column, text] : columns.Captioned())
                band[size_t(captions - rows.begin())][column] = text;
        }
        for (std::vector<QByteArray> &row : band) {
            summary.AppendMargins(written++, row);
            ok = ok && WriteRow(out, row);
        }
    });
    for (const QList<CsvCell> &row : summary.Block())
        ok = ok && WriteLine(out, CsvText::Line(row));
    return ok;
}

} // namespace

QByteArray CsvExport::Table(CQelwinDoc &doc)
{
    QByteArray csv;
    QBuffer buffer(&csv);
    buffer.open(QIODevice::WriteOnly);
    WriteTable(doc, buffer);
    return csv;
}

bool CsvExport::Write(CQelwinDoc &doc, QIODevice &out)
{
    return WriteTable(doc, out);
}

bool CsvExport::Write(CQelwinDoc &doc, const QString &path, QString &error)
{
    QString reason;
    const auto write = [&doc](QIODevice &file) { return WriteTable(doc, file); };
    if (!WriteFileSafely(path, write, reason)) {
        error = QStringLiteral("Cannot write the CSV file %1:\n%2").arg(path, reason);
        return false;
    }
    return true;
}
