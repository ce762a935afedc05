#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

class QWidget;

// Speaks messages for a widget through a screen reader, each once and
// without taking the focus: the status of a window that changed while the
// user was elsewhere in it. Nothing is sent while no screen reader listens.
class AccessibleAnnouncer : public QObject
{
    Q_OBJECT

public:
    explicit AccessibleAnnouncer(QWidget *owner);
    ~AccessibleAnnouncer() override;

    void Announce(const QString &message);
    // The last message announced and how many were, whether or not a screen
    // reader was listening.
    const QString &LastMessage() const { return Last; }
    int Count() const { return Messages; }

private:
    QWidget *Owner;
    QAccessible::Id Id = 0;
    QString Last;
    int Messages = 0;
};
