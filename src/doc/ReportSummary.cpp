#include "doc/ReportSummary.h"

#include "doc/HeaderBlock.h"

namespace {

// Cells are handled in working copies of 31 characters, as the view draws them.
constexpr qsizetype CellLimit = 31;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsLowValue(const std::optional<ExactDecimal> &value)
{
    static const ExactDecimal low = ExactDecimal::FromInt(-99);
    return value && *value <= low;
}

QByteArray Db(const ExactDecimal &value) { return value.Rounded(2) + " dB"; }

QByteArray AtFibre(const ExactDecimal &value, const QByteArray &fibre)
{
    return Db(value) + " (fibre " + fibre + ')';
}

QByteArray FibresText(const WavelengthSummary &w)
{
    QByteArray text = QByteArray::number(w.Fibres);
    if (w.Low > 0)
        text += " (" + QByteArray::number(w.Low) + " LOW)";
    return text;
}

} // namespace

std::optional<std::array<ExactDecimal, 2>> ReadLossBudget(QByteArrayView text)
{
    qsizetype end = 0;
    const std::optional<ExactDecimal> first = ExactDecimal::Leading(text, &end);
    if (!first)
        return std::nullopt;
    while (end < text.size() && IsBlank(text[end]))
        ++end;
    if (end == text.size() || text[end] != '/')
        return std::array{*first, *first};
    const std::optional<ExactDecimal> second = ExactDecimal::Leading(text.sliced(end + 1));
    if (!second)
        return std::nullopt;
    return std::array{*first, *second};
}

bool CheckCell::IsOver(const ExactDecimal &budget, bool lowIsOver) const
{
    if (Low && lowIsOver)
        return true;
    return Value && budget.Abs() < Value->Abs();
}

std::optional<ExactDecimal> CheckCell::Margin(const ExactDecimal &budget) const
{
    if (Low || !Value)
        return std::nullopt;
    return budget.Abs() - Value->Abs();
}

std::array<CheckCell, 2> CheckCellsOf(const QByteArray &row)
{
    const QByteArrayList cells = ShownCells(row);
    const qsizetype first = cells.size() > 5 ? 5 : 1;
    std::array<CheckCell, 2> check;
    for (qsizetype w = 0; w < 2; ++w) {
        const qsizetype at = first + w;
        if (at >= cells.size())
            continue;
        CheckCell &cell = check[size_t(w)];
        cell.Text = cells[at].left(CellLimit);
        cell.Value = ExactDecimal::Leading(cell.Text);
        // An average is "LOW" also when either of its own directions is.
        cell.Low = IsLowValue(cell.Value);
        for (qsizetype own = 1 + w; own < at && own <= 3 + w; own += 2)
            cell.Low = cell.Low || IsLowValue(ExactDecimal::Leading(cells[own].left(CellLimit)));
    }
    return check;
}

QByteArray WavelengthSummary::MeanText() const
{
    return Measured > 0 ? Sum.Rounded(2, Measured) + " dB" : QByteArray();
}

LinkVerdict ReportSummary::Verdict() const
{
    if (!BudgetApplies || Fibres == 0)
        return LinkVerdict::NotChecked;
    return FibresOver > 0 ? LinkVerdict::Fail : LinkVerdict::Pass;
}

QByteArray ReportSummary::ResultLine() const
{
    switch (Verdict()) {
    case LinkVerdict::Pass:
        return "Result: PASS";
    case LinkVerdict::Fail:
        return "Result: FAIL - " + QByteArray::number(FibresOver) + " of " + QByteArray::number(Fibres)
            + " fibres over budget";
    case LinkVerdict::NotChecked:
        break;
    }
    return BudgetApplies ? "Result: no fibre values to check" : "Result: no loss budget applied";
}

QList<QByteArrayList> ReportSummary::Table() const
{
    QByteArrayList heading = {"Wavelength", "Fibres", "Largest loss", "Mean loss"};
    if (BudgetApplies)
        heading << "Budget" << "Over budget" << "Smallest margin";
    QList<QByteArrayList> table = {heading};
    for (const WavelengthSummary &w : Wavelengths) {
        QByteArrayList row = {w.Name, FibresText(w), w.Largest ? AtFibre(*w.Largest, w.LargestFibre) : QByteArray(),
                              w.MeanText()};
        if (BudgetApplies) {
            row << w.Budget->Text() + " dB" << QByteArray::number(w.Over)
                << (w.SmallestMargin ? AtFibre(*w.SmallestMargin, w.SmallestMarginFibre) : QByteArray());
        }
        table << row;
    }
    return table;
}

QByteArrayList ReportSummary::TextLines() const
{
    QByteArrayList lines = {"Summary"};
    for (const WavelengthSummary &w : Wavelengths) {
        QByteArray line = w.Name + ": " + QByteArray::number(w.Fibres) + " fibres";
        if (w.Low > 0)
            line += " (" + QByteArray::number(w.Low) + " LOW)";
        if (w.Largest)
            line += ", largest loss " + AtFibre(*w.Largest, w.LargestFibre) + ", mean loss " + w.MeanText();
        if (BudgetApplies) {
            line += "; budget " + w.Budget->Text() + " dB, " + QByteArray::number(w.Over) + " over budget";
            if (w.SmallestMargin)
                line += ", smallest margin " + AtFibre(*w.SmallestMargin, w.SmallestMarginFibre);
        }
        lines << line;
    }
    lines << ResultLine();
    return lines;
}

ReportSummary SummariseReport(const QList<ReportLine> &lines, const QByteArray &budgetText, bool budgetApplied)
{
    const std::optional<std::array<ExactDecimal, 2>> budgets =
        budgetApplied ? ReadLossBudget(budgetText.left(BudgetTextLimit)) : std::nullopt;

    ReportSummary summary;
    summary.BudgetApplies = budgets.has_value();
    std::array<WavelengthSummary, 2> w;
    std::array<bool, 2> present = {false, false};
    if (lines.size() > 1) {
        const QByteArrayList heading = ShownCells(lines[1].Text);
        const qsizetype first = heading.size() > 5 ? 5 : 1;
        for (size_t k = 0; k < 2; ++k) {
            if (first + qsizetype(k) < heading.size())
                w[k].Name = heading[first + qsizetype(k)].trimmed();
            present[k] = !w[k].Name.isEmpty();
        }
    }

    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QByteArray &text = lines[i].Text;
        if (text.isEmpty() || text[0] < '0' || text[0] > '9')
            continue;
        const QByteArray fibre = text.left(text.indexOf('\t')).trimmed();
        const std::array<CheckCell, 2> cells = CheckCellsOf(text);
        bool counted = false;
        bool over = false;
        for (size_t k = 0; k < 2; ++k) {
            const CheckCell &cell = cells[k];
            if (!cell.HasValue())
                continue;
            present[k] = true;
            counted = true;
            WavelengthSummary &s = w[k];
            ++s.Fibres;
            if (cell.Low) {
                ++s.Low;
            } else {
                const ExactDecimal loss = cell.Value->Abs();
                if (!s.Largest || *s.Largest < loss) {
                    s.Largest = loss;
                    s.LargestFibre = fibre;
                }
                s.Sum = s.Sum + loss;
                ++s.Measured;
            }
            if (budgets) {
                const ExactDecimal &budget = (*budgets)[k];
                if (cell.IsOver(budget, true)) {
                    ++s.Over;
                    over = true;
                }
                const std::optional<ExactDecimal> margin = cell.Margin(budget);
                if (margin && (!s.SmallestMargin || *margin < *s.SmallestMargin)) {
                    s.SmallestMargin = margin;
                    s.SmallestMarginFibre = fibre;
                }
            }
        }
        summary.Fibres += counted ? 1 : 0;
        summary.FibresOver += over ? 1 : 0;
    }

    for (size_t k = 0; k < 2; ++k) {
        if (!present[k])
            continue;
        w[k].Position = int(k);
        if (w[k].Name.isEmpty())
            w[k].Name = k == 0 ? "First wavelength" : "Second wavelength";
        if (budgets)
            w[k].Budget = (*budgets)[k].Abs();
        summary.Wavelengths.push_back(w[k]);
    }
    return summary;
}

SummarySettings SummarySettingsOf(const QList<HeaderItem> &items)
{
    SummarySettings settings;
    for (const HeaderItem &item : items) {
        if (item.Name == HiddenItem::LossBudget)
            settings.LossBudget = item.Value;
        else if (item.Name == HiddenItem::LossBudgetFlag && (item.Value == "1" || item.Value == "0"))
            settings.LossBudgetFlag = item.Value == "1";
        else if (item.Name == HiddenItem::Summary && (item.Value == "1" || item.Value == "0"))
            settings.Summary = item.Value == "1";
    }
    return settings;
}

ReportSummary SummariseReport(const QList<ReportLine> &lines, const QList<HeaderItem> &items)
{
    const SummarySettings settings = SummarySettingsOf(items);
    return SummariseReport(lines, settings.LossBudget, settings.LossBudgetFlag);
}

int SummaryBlockRows(const QList<HeaderItem> &items)
{
    // Room for two wavelengths, the most a report has: sizing the window
    // must not take a pass over every row.
    return SummarySettingsOf(items).Summary ? 4 + 2 : 0;
}
