/*
 * Gives a table header a keyboard position of its own, apart from the table's current cell.
 * Current holds it as a visual index, so the arrows follow the order on screen, and it is turned
 * into a logical index where the model or a listener needs one. Moves go through Choose, which
 * repaints, scrolls the table and announces the heading; sorting is left to whoever receives
 * sortRequested.
 */
#include "app/KeyboardSortHeader.h"

#include "res/AccessibleAnnouncer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>

KeyboardSortHeader::KeyboardSortHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), Speaker(new AccessibleAnnouncer(this))
{
    setSectionsClickable(true); // as a table's own headings are
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Column headings"));
    setAccessibleDescription(QStringLiteral("Left and Right choose a column, Space sorts by it"));
}

int KeyboardSortHeader::CurrentSection() const
{
    // Clamped because columns may have gone since Current was set: with Current 5 and three
    // columns, position 2 is used. Without columns the inner max keeps the upper bound at 0, as
    // clamp needs it no lower than the first.
    return logicalIndex(std::clamp(Current, 0, std::max(0, count() - 1)));
}

void KeyboardSortHeader::keyPressEvent(QKeyEvent *event)
{
    // The nearest shown heading in the direction of the key.
    auto step = [this](int from, int direction) {
        // When no shown heading lies that way, `from` comes back and the choice stays where it is.
        for (int at = from + direction; at >= 0 && at < count(); at += direction) {
            if (!isSectionHidden(logicalIndex(at)))
                return at;
        }
        return from;
    };
    switch (event->key()) {
    case Qt::Key_Left:
        Choose(step(Current, -1));
        break;
    case Qt::Key_Right:
        Choose(step(Current, 1));
        break;
    case Qt::Key_Home:
        // Starts one place before the row, so the first shown heading is found even when position
        // 0 is hidden.
        Choose(step(-1, 1));
        break;
    case Qt::Key_End:
        Choose(step(count(), -1));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (count() > 0)
            Q_EMIT sortRequested(CurrentSection());
        break;
    default:
        QHeaderView::keyPressEvent(event);
        // Leaves before accept() below, so the base class decides whether the event goes on to the
        // parent.
        return;
    }
    event->accept();
}

void KeyboardSortHeader::focusInEvent(QFocusEvent *event)
{
    QHeaderView::focusInEvent(event);
    viewport()->update();
    SayCurrent();
}

void KeyboardSortHeader::focusOutEvent(QFocusEvent *event)
{
    QHeaderView::focusOutEvent(event);
    viewport()->update();
}

void KeyboardSortHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (!hasFocus() || logicalIndex != CurrentSection())
        return;
    // The style's dotted focus frame is faint or absent on a heading. The
    // style leaves the painter clipped to nothing once it has drawn one.
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // Inset so the two-pixel pen stays within the section: a width of 100 becomes 97, and the
    // stroke brings it to 99.
    painter->drawRect(rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

void KeyboardSortHeader::Choose(int visual)
{
    if (visual == Current)
        return;
    Current = visual;
    viewport()->update();
    // The cell in row 0 stands for the heading, so the table also scrolls up to its first row.
    if (QAbstractItemView *table = qobject_cast<QAbstractItemView *>(parentWidget()))
        table->scrollTo(table->model()->index(0, CurrentSection()), QAbstractItemView::EnsureVisible);
    SayCurrent();
}

void KeyboardSortHeader::SayCurrent()
{
    if (!model() || count() == 0)
        return;
    const int logical = CurrentSection();
    QString said = QStringLiteral("%1, column %2 of %3")
                       .arg(model()->headerData(logical, orientation()).toString())
                       .arg(Current + 1)
                       .arg(count());
    if (isSortIndicatorShown() && sortIndicatorSection() == logical)
        said += sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral(", sorted ascending")
                                                           : QStringLiteral(", sorted descending");
    Speaker->Announce(said);
}
