/*
 * Joins the general accessible interface, through LeafAccessible, with Qt's table cell interface
 * in one object for a single cell that spans one row and one column.
 */
#pragma once

#include "res/LeafAccessible.h"

class ReportViewAccessible;

// A cell of the report's loss table, or with row -1 the heading of its
// column.
class ReportCellAccessible : public LeafAccessible, public QAccessibleTableCellInterface
{
public:
    ReportCellAccessible(ReportViewAccessible *report, int row, int column);

    // QAccessibleInterface
    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return Column; }
    int rowIndex() const override { return Row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    // Not owned. Nearly every answer goes through it, even isValid, so it must outlive the cell.
    ReportViewAccessible *Report;
    int Row;
    int Column;
};
