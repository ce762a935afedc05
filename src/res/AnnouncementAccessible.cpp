/*
 * Answers a screen reader about one message in place of a widget; the owner is held by a guarded
 * pointer, so window, parent and rectangle come back null or empty once it is destroyed.
 */
#include "res/AnnouncementAccessible.h"

AnnouncementAccessible::AnnouncementAccessible(QWidget *owner)
    : Owner(owner)
{
}

QWindow *AnnouncementAccessible::window() const
{
    return Owner && Owner->window() ? Owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface *AnnouncementAccessible::parent() const
{
    return Owner ? QAccessible::queryAccessibleInterface(Owner.data()) : nullptr;
}

QString AnnouncementAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name || t == QAccessible::Description ? Message : QString();
}

QRect AnnouncementAccessible::rect() const
{
    return Owner ? QRect(Owner->mapToGlobal(QPoint()), Owner->size()) : QRect();
}

QAccessible::State AnnouncementAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    // An empty message counts as hidden, so the text has to be set before the show event is sent.
    state.invisible = Message.isEmpty();
    return state;
}
