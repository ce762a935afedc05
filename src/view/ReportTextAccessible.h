#pragma once

#include <QAccessibleInterface>

class ReportViewAccessible;

// One line of a report read as text: the title, a header line, a summary
// line or the result.
class ReportTextAccessible : public QAccessibleInterface
{
public:
    ReportTextAccessible(ReportViewAccessible *report, int index);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

private:
    ReportViewAccessible *Report;
    int Index;
};
