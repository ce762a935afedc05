/*
 * Filters key presses on a list or table so that a navigation key pressed with nothing selected
 * takes the current item instead of moving past it. FrameUnchosen stores an exception in the
 * view's filter: from that one item the key goes on to the view and moves as usual.
 */
#include "res/ArrowKeySelection.h"

#include <QAbstractItemView>
#include <QKeyEvent>

void ArrowKeySelection::Install(QAbstractItemView &view)
{
    view.installEventFilter(new ArrowKeySelection(view));
}

void ArrowKeySelection::FrameUnchosen(QAbstractItemView &view, int row)
{
    const QModelIndex index = view.model() ? view.model()->index(row, 0, view.rootIndex()) : QModelIndex();
    if (!index.isValid() || !view.selectionModel())
        return;
    view.selectionModel()->clearSelection();
    view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // The constructor made the filter a direct child of the view, which is how it is found again;
    // on a view without one the loop does nothing.
    for (ArrowKeySelection *filter : view.findChildren<ArrowKeySelection *>(Qt::FindDirectChildrenOnly))
        filter->Unchosen = index;
}

ArrowKeySelection::ArrowKeySelection(QAbstractItemView &view)
    : QObject(&view), View(view)
{
}

bool ArrowKeySelection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &View || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return false;
    }
    if (key->modifiers() != Qt::NoModifier || !View.selectionModel() || View.selectionModel()->hasSelection())
        return false;
    QModelIndex current = View.currentIndex();
    if (current.isValid() && current == Unchosen)
        return false; // the key moves from the framed item
    // With no current item yet the first row is taken; an empty list leaves the index invalid and
    // the key goes through.
    if (!current.isValid() && View.model() && View.model()->rowCount(View.rootIndex()) > 0)
        current = View.model()->index(0, 0, View.rootIndex());
    if (!current.isValid())
        return false;
    const QItemSelectionModel::SelectionFlags rows = View.selectionBehavior() == QAbstractItemView::SelectRows
        ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    View.selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | rows);
    // True stops the key here; otherwise the view would handle it too and move on from the item
    // just selected.
    return true;
}
