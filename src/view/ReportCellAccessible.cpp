/*
 * Answers assistive technology about one table cell or column heading, looking the facts up at
 * each question: text in the view's ReportReading, position in its Parts and RowArea, selection
 * and focus in its current line and column. The object itself holds just the report, a row and a
 * column. Those numbers can fall out of range when the report changes, which is why isValid, text
 * and rect check them against the current reading.
 */
#include "view/ReportCellAccessible.h"

#include "view/CQelwinView.h"
#include "view/ReportReading.h"
#include "view/ReportViewAccessible.h"

ReportCellAccessible::ReportCellAccessible(ReportViewAccessible *report, int row, int column)
    : Report(report), Row(row), Column(column)
{
}

bool ReportCellAccessible::isValid() const
{
    const ReportReading &reading = Report->View()->Reading();
    // The sizes are cast to int so that heading row -1 compares as smaller; against an unsigned
    // size it would become a huge number and make headings invalid.
    return Report->isValid() && Row < int(reading.Rows().size()) && Column < int(reading.Columns().size());
}

QWindow *ReportCellAccessible::window() const
{
    return Report->window();
}

QAccessibleInterface *ReportCellAccessible::parent() const
{
    return Report->Table();
}

QString ReportCellAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return {};
    const ReportReading &reading = Report->View()->Reading();
    if (Row < 0)
        return reading.Columns().value(Column);
    return Row < int(reading.Rows().size()) ? reading.Rows()[size_t(Row)].Cells.value(Column) : QString();
}

QRect ReportCellAccessible::rect() const
{
    CQelwinView *view = Report->View();
    const ScreenReportParts parts = view->Parts();
    // Column c lies between edges c and c + 1, so five edges bound four columns and column 4
    // already has no rectangle.
    if (Column < 0 || Column + 1 >= qsizetype(parts.ColumnEdges.size()) || Row >= int(view->Reading().Rows().size()))
        return {};
    const QRect band = Row < 0 ? parts.Headings : view->RowArea(view->Reading().Rows()[size_t(Row)].Line);
    const int left = parts.ColumnEdges[size_t(Column)];
    return view->OnScreen(QRect(left, band.top(), parts.ColumnEdges[size_t(Column) + 1] - left, band.height()));
}

QAccessible::Role ReportCellAccessible::role() const
{
    return Row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State ReportCellAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    if (Row >= 0) {
        state.selectable = true;
        state.selected = isSelected();
        state.focusable = true;
        CQelwinView *view = Report->View();
        // Selection covers the whole current row, focus just the cell in the current column, and
        // that only while the view has the keyboard focus.
        state.focused = view->hasFocus() && Column == view->CurrentColumn()
            && Row == view->Reading().RowOf(view->CurrentLine());
    }
    return state;
}

void *ReportCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast is needed because the table cell base has its own address within the object; a
    // plain `this` would hand out the wrong pointer.
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

bool ReportCellAccessible::isSelected() const
{
    CQelwinView *view = Report->View();
    // RowOf gives -1 when the current line is outside the table. Without the test on Row, the
    // headings would then count as selected.
    return Row >= 0 && Row == view->Reading().RowOf(view->CurrentLine());
}

QList<QAccessibleInterface *> ReportCellAccessible::columnHeaderCells() const
{
    return {Report->Cell(-1, Column)};
}

QList<QAccessibleInterface *> ReportCellAccessible::rowHeaderCells() const
{
    // The fibre number heads its row, as the eye takes it from the left.
    const int fibre = Report->View()->Reading().FibreColumn();
    if (Row < 0 || Column == fibre)
        return {};
    return {Report->Cell(Row, fibre)};
}

QAccessibleInterface *ReportCellAccessible::table() const
{
    return Report->Table();
}
