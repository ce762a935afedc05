/*
 * Offers the table's shown columns as a menu, rebuilt from the header each time it is about to
 * open, so hidden, moved or re-sorted columns are picked up then. A pick goes through SortBy to
 * the view. The announcement hangs on the header's sort indicator instead, so it needs no call
 * from the code that changed the order.
 */
#include "app/LibrarySortMenu.h"

#include "res/AccessibleAnnouncer.h"

#include <QHeaderView>
#include <QTableView>

LibrarySortMenu::LibrarySortMenu(QTableView &view, QWidget *parent)
    : QMenu(QStringLiteral("Sort &by"), parent), View(view), Speaker(new AccessibleAnnouncer(&view))
{
    connect(this, &QMenu::aboutToShow, this, &LibrarySortMenu::Refill);
    QHeaderView *header = View.horizontalHeader();
    for (QWidget *opener : {static_cast<QWidget *>(header), static_cast<QWidget *>(&View)}) {
        opener->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(opener, &QWidget::customContextMenuRequested, this,
                [this, opener](const QPoint &at) { popup(opener->mapToGlobal(at)); });
    }
    // However the order changes, a click on a heading too, it is said.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        const QString heading = View.model()->headerData(column, Qt::Horizontal).toString();
        Speaker->Announce(QStringLiteral("Sorted by %1, %2")
                              .arg(heading, order == Qt::AscendingOrder ? QStringLiteral("ascending")
                                                                        : QStringLiteral("descending")));
    });
    // Filled once now as well, so the menu has entries before it is first opened.
    Refill();
}

void LibrarySortMenu::Refill()
{
    clear();
    const QHeaderView *header = View.horizontalHeader();
    for (int shown = 0; shown < header->count(); ++shown) {
        // The walk is by place on screen, but the logical index is kept, as the model and the sort
        // take that.
        const int column = header->logicalIndex(shown);
        if (header->isSectionHidden(column))
            continue;
        const QString heading = View.model()->headerData(column, Qt::Horizontal).toString();
        QAction *action = addAction(heading, this, [this, column] { SortBy(column); });
        action->setCheckable(true);
        action->setChecked(header->sortIndicatorSection() == column);
    }
}

void LibrarySortMenu::SortBy(int column)
{
    const QHeaderView *header = View.horizontalHeader();
    // Only an ascending sort on the same column is turned round: picking column 2 three times
    // gives ascending, descending, ascending.
    const Qt::SortOrder order = header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
        ? Qt::DescendingOrder
        : Qt::AscendingOrder;
    View.sortByColumn(column, order);
}
