#pragma once

#include <QObject>
#include <QPersistentModelIndex>

class QAbstractItemView;

// A list shows its current item framed before anything is chosen (Tab puts
// the frame on the first item). Qt then selects only on a move, so the first
// Down skips the framed item and a list of one file cannot be chosen with
// the arrows at all. Installed on a list, this makes the first arrow key,
// Home, End or page key with nothing selected select the framed item.
class ArrowKeySelection : public QObject
{
    Q_OBJECT

public:
    // Installs itself on `view`, which owns it.
    static void Install(QAbstractItemView &view);
    // Frames the item at `row` with nothing chosen, and lets the next arrow
    // key move from it instead of choosing it: the file already taken for
    // the other end is where the keys start, not what they take.
    static void FrameUnchosen(QAbstractItemView &view, int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ArrowKeySelection(QAbstractItemView &view);

    QAbstractItemView &View;
    QPersistentModelIndex Unchosen;
};
