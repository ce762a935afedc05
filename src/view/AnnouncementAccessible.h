#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

// A message for a screen reader to speak once: a notification whose
// appearance (ObjectShow, "showing" on AT-SPI) screen readers present, as
// they do a desktop notification. It sits under the widget it speaks for,
// which does not count it among its children: it is an event, not content.
class AnnouncementAccessible : public QAccessibleInterface
{
public:
    explicit AnnouncementAccessible(QWidget *owner);

    void SetMessage(const QString &message) { Message = message; }

    bool isValid() const override { return !Owner.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

private:
    QPointer<QWidget> Owner;
    QString Message;
};
