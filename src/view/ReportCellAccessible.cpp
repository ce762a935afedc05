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
    return Report->isValid() && Row < int(Report->View()->Reading().Rows().size());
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
    if (t != QAccessible::Name || Column < 0 || Column >= ReportReading::ColumnCount)
        return {};
    if (Row < 0)
        return ReportReading::ColumnNames()[size_t(Column)];
    const std::vector<ReportReading::Row> &rows = Report->View()->Reading().Rows();
    return Row < int(rows.size()) ? rows[size_t(Row)].Cells[size_t(Column)] : QString();
}

QRect ReportCellAccessible::rect() const
{
    return Report->rect();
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
        state.focused = Column == 0 && Report->View()->hasFocus()
            && Row == Report->View()->Reading().FirstRowOf(Report->View()->CurrentLine());
    }
    return state;
}

void *ReportCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

bool ReportCellAccessible::isSelected() const
{
    const std::vector<ReportReading::Row> &rows = Report->View()->Reading().Rows();
    return Row >= 0 && Row < int(rows.size()) && rows[size_t(Row)].Line == Report->View()->CurrentLine();
}

QList<QAccessibleInterface *> ReportCellAccessible::columnHeaderCells() const
{
    return {Report->Cell(-1, Column)};
}

QAccessibleInterface *ReportCellAccessible::table() const
{
    return Report->Table();
}
