#pragma once

#include <QAccessibleInterface>

// An accessible object with no children and no widget of its own: a line of
// text, a table cell, a spoken notice. Subclasses say what it is, where it
// is and what it reads.
class LeafAccessible : public QAccessibleInterface
{
public:
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
};
