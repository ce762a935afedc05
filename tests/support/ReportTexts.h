#pragma once

#include "doc/HeaderItem.h"
#include "doc/ReportLine.h"

#include <QList>
#include <initializer_list>
#include <utility>

// Report rows and header items written compactly in test tables.
using Rows = QList<QByteArray>;

inline Rows TextsOf(const QList<ReportLine> &lines)
{
    Rows texts;
    for (const ReportLine &line : lines)
        texts.append(line.Text);
    return texts;
}

inline QList<HeaderItem> Items(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QList<HeaderItem> items;
    for (auto [name, value] : pairs)
        items.append(HeaderItem{name, value});
    return items;
}
