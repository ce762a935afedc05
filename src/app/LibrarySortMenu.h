#pragma once

#include <QMenu>

class AccessibleAnnouncer;
class QTableView;

// Sorting the library without the mouse: a menu of the columns in the order
// shown, the sort column checked, opened from the window's "Sort by" button,
// from the header's context menu and from the table's (Shift+F10, the Menu
// key). A new order is announced to a screen reader.
class LibrarySortMenu : public QMenu
{
    Q_OBJECT

public:
    LibrarySortMenu(QTableView &view, QWidget *parent);

    // Sorts by model column `column`: ascending, or the other way round
    // when the table is sorted by it already.
    void SortBy(int column);
    const AccessibleAnnouncer &Announcements() const { return *Speaker; }

private:
    void Refill();

    QTableView &View;
    AccessibleAnnouncer *Speaker; // a child of the table it speaks for
};
