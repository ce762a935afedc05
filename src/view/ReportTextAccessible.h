#pragma once

#include "res/LeafAccessible.h"

class ReportViewAccessible;

// One line of a report read as text: the title, a header line, a summary
// line or the result.
class ReportTextAccessible : public LeafAccessible
{
public:
    ReportTextAccessible(ReportViewAccessible *report, int index);

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

private:
    ReportViewAccessible *Report;
    int Index;
};
