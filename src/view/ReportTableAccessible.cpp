/*
 * Answers a screen reader's questions about the loss table without holding table data: rows,
 * headings and current line are read from the view when asked for, and the cell objects come from
 * the owning Report, which makes and keeps them. Children are numbered as one grid with the
 * headings as its first row, while the table interface counts from the first data row, so the two
 * differ by one row.
 */
#include "view/ReportTableAccessible.h"

#include "view/CQelwinView.h"
#include "view/ReportReading.h"
#include "view/ReportViewAccessible.h"

ReportTableAccessible::ReportTableAccessible(ReportViewAccessible *report)
    : Report(report)
{
}

bool ReportTableAccessible::isValid() const
{
    return Report->isValid();
}

QWindow *ReportTableAccessible::window() const
{
    return Report->window();
}

QAccessibleInterface *ReportTableAccessible::parent() const
{
    return Report;
}

QAccessibleInterface *ReportTableAccessible::child(int index) const
{
    // With no columns childCount() is 0, so this check also prevents a division by zero below.
    // With 5 columns, index 2 is a heading (row -1, column 2) and index 7 is row 0, column 2.
    if (index < 0 || index >= childCount())
        return nullptr;
    const int columns = columnCount();
    return Report->Cell(index / columns - 1, index % columns);
}

int ReportTableAccessible::childCount() const
{
    return (rowCount() + 1) * columnCount();
}

int ReportTableAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || child->parent() != this)
        return -1;
    // The reverse of child(): with 5 columns, row 0 and column 2 give 7.
    if (const QAccessibleTableCellInterface *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface())
        return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
    return -1;
}

QString ReportTableAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? QStringLiteral("Losses") : QString();
}

QRect ReportTableAccessible::rect() const
{
    return Report->View()->OnScreen(Report->View()->Parts().Table);
}

QAccessible::State ReportTableAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

void *ReportTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast has to name the table base, whose address within the object differs from that of
    // the first base; a void pointer cannot be adjusted later.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return nullptr;
}

QAccessibleInterface *ReportTableAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return Report->Cell(row, column);
}

// Holds at most one row, and none when the current line is outside the table. The other row and
// cell selection methods build on this list.
QList<int> ReportTableAccessible::selectedRows() const
{
    CQelwinView *view = Report->View();
    const int row = view->Reading().RowOf(view->CurrentLine());
    return row >= 0 ? QList<int>{row} : QList<int>{};
}

int ReportTableAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

bool ReportTableAccessible::isRowSelected(int row) const
{
    return selectedRows().contains(row);
}

int ReportTableAccessible::selectedCellCount() const
{
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface *> ReportTableAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    for (int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column)
            cells << Report->Cell(row, column);
    }
    return cells;
}

QString ReportTableAccessible::columnDescription(int column) const
{
    return Report->View()->Reading().Columns().value(column);
}

QString ReportTableAccessible::rowDescription(int row) const
{
    const ReportReading &reading = Report->View()->Reading();
    // This has to come before the lookup, as a negative row cast to size_t would index far past
    // the end.
    if (row < 0 || row >= rowCount())
        return {};
    const QString fibre = reading.Rows()[size_t(row)].Cells.value(reading.FibreColumn());
    return fibre.isEmpty() ? QString() : QStringLiteral("Fiber %1").arg(fibre);
}

int ReportTableAccessible::columnCount() const
{
    return int(Report->View()->Reading().Columns().size());
}

int ReportTableAccessible::rowCount() const
{
    return int(Report->View()->Reading().Rows().size());
}
