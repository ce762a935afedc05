#include "res/AccessibleAnnouncer.h"

#include "res/AnnouncementAccessible.h"

#include <QWidget>

AccessibleAnnouncer::AccessibleAnnouncer(QWidget *owner)
    : QObject(owner), Owner(owner)
{
}

AccessibleAnnouncer::~AccessibleAnnouncer()
{
    if (Id != 0)
        QAccessible::deleteAccessibleInterface(Id);
}

void AccessibleAnnouncer::Announce(const QString &message)
{
    if (message.isEmpty())
        return;
    Last = message;
    ++Messages;
    if (!QAccessible::isActive())
        return;
    auto *notice = static_cast<AnnouncementAccessible *>(QAccessible::accessibleInterface(Id));
    if (!notice) {
        notice = new AnnouncementAccessible(Owner);
        Id = QAccessible::registerAccessibleInterface(notice);
    }
    notice->SetMessage(message);
    // Qt 6.4 has no announcement event, and its AT-SPI bridge drops Alert: a
    // notification that shows is what screen readers speak unasked.
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
