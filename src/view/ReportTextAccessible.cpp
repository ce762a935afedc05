/*
 * Presents one line of the report's text, known by its index in Report->Texts(). Name and area are
 * looked up through Report on demand, so nothing is cached here.
 */
#include "view/ReportTextAccessible.h"

#include "view/CQelwinView.h"
#include "view/ReportViewAccessible.h"

ReportTextAccessible::ReportTextAccessible(ReportViewAccessible *report, int index)
    : Report(report), Index(index)
{
}

bool ReportTextAccessible::isValid() const
{
    // The list of texts can get shorter when the report changes, which leaves a high index without
    // a line.
    return Report->isValid() && Index < Report->Texts().size();
}

QWindow *ReportTextAccessible::window() const
{
    return Report->window();
}

QAccessibleInterface *ReportTextAccessible::parent() const
{
    return Report;
}

QString ReportTextAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? Report->TextAt(Index) : QString();
}

QRect ReportTextAccessible::rect() const
{
    return Report->TextRect(Index);
}

QAccessible::State ReportTextAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    // The result takes the focus of its own (Ctrl+End).
    if (Report->ResultLine() == this) {
        state.focusable = true;
        state.focused = Report->View()->ResultFocused() && Report->View()->hasFocus();
    }
    return state;
}
