#pragma once

#include "res/LeafAccessible.h"
#include <QPointer>
#include <QWidget>

// A message for a screen reader to speak once: a notification whose
// appearance (ObjectShow, "showing" on AT-SPI) screen readers present, as
// they do a desktop notification. It sits under the widget it speaks for,
// which does not count it among its children: it is an event, not content.
class AnnouncementAccessible : public LeafAccessible
{
public:
    explicit AnnouncementAccessible(QWidget *owner);

    void SetMessage(const QString &message) { Message = message; }

    bool isValid() const override { return !Owner.isNull(); }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

private:
    QPointer<QWidget> Owner;
    QString Message;
};
