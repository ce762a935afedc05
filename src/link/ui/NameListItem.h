#pragma once

#include <QListWidgetItem>

// A listed file name in a sorted list box. Names sort ignoring case, as a
// sorted list box of the desktop does, so "patch2.dat" sits beside "PATCH1.DAT".
class NameListItem : public QListWidgetItem
{
public:
    NameListItem(const QString &name, QListWidget *list)
        : QListWidgetItem(name, list)
    {
    }

    bool operator<(const QListWidgetItem &other) const override
    {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};
