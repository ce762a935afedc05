/*
 * Turns report rows, fed in one at a time, into figures for each of two wavelengths and for the
 * whole report. The first two rows are held until a later row or a request for the result needs
 * the column layout, which is then worked out once; both must therefore be in before a result is
 * asked for if more rows are to follow. Later rows are cut into two cells that update the running
 * figures, and a result is a copy of those figures with names and budgets filled in.
 */
#include "doc/SummaryTally.h"

#include <algorithm>

// Without budgetApplied the text is not read at all. When no budget comes out of it, BudgetApplies
// is false and the over and margin figures stay unset.
SummaryTally::SummaryTally(const QByteArray &budgetText, bool budgetApplied)
    : Budgets(budgetApplied ? ReadLossBudget(budgetText.left(BudgetTextLimit)) : std::nullopt)
{
    Summary.BudgetApplies = Budgets.has_value();
}

void SummaryTally::Begin()
{
    Layout.emplace(Top);
    Summary.TooManyWavelengths = !Layout->Checkable();
    if (Top.size() > 1) {
        const QByteArrayList heading = ShownCells(Top[1]);
        for (size_t k = 0; k < 2; ++k) {
            const qsizetype at = Layout->HeadingCell(int(k));
            if (at >= 0 && at < heading.size())
                W[k].Name = heading[at].trimmed();
            // A wavelength named in the heading is reported even if it never gets a value; an
            // unnamed one becomes present at its first value in Add.
            Present[k] = !W[k].Name.isEmpty();
        }
    }
    Top.clear();
}

void SummaryTally::Add(QByteArrayView row)
{
    // The row's index in the report: 0 and 1 are kept for Begin, 2 is passed over, and tallying
    // starts at 3.
    const qsizetype i = Rows++;
    if (i < 2) {
        Top.append(row);
        return;
    }
    if (!Layout)
        Begin();
    if (i < 3 || row.isEmpty())
        return;
    // Not a copy: the row is read only during this call.
    const QByteArray text = QByteArray::fromRawData(row.data(), row.size());
    const QByteArray fibre = text.left(text.indexOf('\t')).trimmed();
    const std::array<CheckCell, 2> cells = Layout->CellsOf(text);
    if (row[0] < '0' || row[0] > '9') {
        // Not a fibre row; but one with losses has lost its fibre number
        // (" 12", "-12"), and its losses must not go unchecked.
        const bool losses = std::any_of(cells.cbegin(), cells.cend(), [](const CheckCell &cell) {
            return cell.NotANumber || !cell.Text.trimmed().isEmpty();
        });
        // Unreadable keeps the first problem met, here and in the loop below; later ones do not
        // replace it.
        if (losses && !Summary.Unreadable)
            Summary.Unreadable = "the row \"" + text.left(text.indexOf('\t')).left(31) + "\" holds losses but no fiber number";
        return;
    }
    bool counted = false;
    bool over = false;
    bool low = false;
    for (size_t k = 0; k < 2; ++k) {
        const CheckCell &cell = cells[k];
        if (cell.NotANumber && !Summary.Unreadable) {
            QByteArray name = W[k].Name;
            if (name.isEmpty())
                name = k == 0 ? "the first wavelength" : "the second wavelength";
            Summary.Unreadable = "fiber " + fibre + " at " + name + " holds \"" + *cell.NotANumber + "\", which is not a number";
        }
        if (!cell.HasValue())
            continue;
        Present[k] = true;
        counted = true;
        WavelengthSummary &s = W[k];
        ++s.Fibres;
        // A LOW cell counts in Fibres but not in Measured, Sum or Largest, so an average must
        // divide by Measured.
        if (cell.Low) {
            if (s.Low++ == 0)
                s.LowFibre = fibre;
            low = true;
        } else {
            const ExactDecimal loss = cell.Value->Abs();
            // The strict comparison leaves a tie with the earlier fibre: losses of -0.31, 0.40 and
            // 0.40 on fibres 1 to 3 give a Largest of 0.40 at fibre 2 and a Sum of 1.11.
            if (!s.Largest || *s.Largest < loss) {
                s.Largest = loss;
                s.LargestFibre = fibre;
            }
            s.Sum = s.Sum + loss;
            ++s.Measured;
        }
        if (Budgets) {
            const ExactDecimal &budget = (*Budgets)[k];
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
    // A fibre counts once here even when both wavelengths have values, while the counts in W rise
    // for each wavelength.
    Summary.Fibres += counted ? 1 : 0;
    Summary.FibresOver += over ? 1 : 0;
    Summary.FibresLow += low ? 1 : 0;
}

ReportSummary SummaryTally::Result()
{
    if (!Layout)
        Begin();
    // The list of wavelengths grows in a copy, so asking again after more rows does not list them
    // twice.
    ReportSummary summary = Summary;
    for (size_t k = 0; k < 2; ++k) {
        if (!Present[k])
            continue;
        WavelengthSummary w = W[k];
        // Position keeps the original index when the other wavelength is skipped: if only the
        // second is present, the list has one entry with Position 1.
        w.Position = int(k);
        if (w.Name.isEmpty())
            w.Name = k == 0 ? "First wavelength" : "Second wavelength";
        if (Budgets)
            w.Budget = (*Budgets)[k].Abs();
        summary.Wavelengths.push_back(w);
    }
    return summary;
}
