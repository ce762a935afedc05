#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QStringList>
#include <functional>

class CQelwinView;

// The report window as a screen reader sees it: a document whose parts are
// the title and header lines, the loss table (ReportTableAccessible) and the
// summary and result lines. The parts' interfaces are made on first use,
// kept registered while the window's content stays, and deleted with it.
class ReportViewAccessible : public QAccessibleWidget
{
public:
    explicit ReportViewAccessible(CQelwinView *view);
    ~ReportViewAccessible() override;

    // Registers the factory that gives every report window this interface.
    static void Install();

    CQelwinView *View() const;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

    // The lines read as text, in order: the title, the header lines, then
    // (after the table) the summary lines and the result.
    QStringList Texts() const;
    QString TextAt(int index) const;
    // Where line `index` of Texts() is drawn, on the screen.
    QRect TextRect(int index) const;
    // The result line's part; null when the report shows none.
    QAccessibleInterface *ResultLine() const;
    // The parts: the table, a cell (row -1 for a column heading), a line.
    QAccessibleInterface *Table() const;
    QAccessibleInterface *Cell(int row, int column) const;
    QAccessibleInterface *Line(int index) const;

    // The content changed: the parts made so far are dropped.
    void Reset();

private:
    int LinesBeforeTable() const;
    QAccessibleInterface *Kept(quint64 key, const std::function<QAccessibleInterface *()> &make) const;

    mutable QHash<quint64, QAccessible::Id> Parts;
};
