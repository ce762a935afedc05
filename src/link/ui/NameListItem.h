#pragma once

#include "link/HandheldNames.h"

#include <QListWidgetItem>
#include <QPalette>

// A listed file name in a sorted list box. Names sort ignoring case, as a
// sorted list box of the desktop does, so "patch2.dat" sits beside "PATCH1.DAT".
// A name the link cannot ask the unit for is shown greyed, with why in its
// tip; a transfer skips it with that reason.
class NameListItem : public QListWidgetItem
{
public:
    NameListItem(const QString &name, QListWidget *list)
        : QListWidgetItem(name, list)
    {
        if (const QString problem = NameProblem(name.toLatin1(), false); !problem.isEmpty()) {
            setToolTip(QStringLiteral("Cannot be asked for as listed: %1.").arg(problem));
            setForeground(QPalette().brush(QPalette::Disabled, QPalette::Text));
        }
    }

    bool operator<(const QListWidgetItem &other) const override
    {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};
