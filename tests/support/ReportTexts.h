#pragma once

#include "doc/HeaderItem.h"
#include "doc/ReportRows.h"

#include <QList>
#include <initializer_list>
#include <utility>

// Report rows and header items written compactly in test tables.
using Rows = QList<QByteArray>;

inline Rows TextsOf(const ReportRows &lines)
{
    Rows texts;
    for (const QByteArrayView line : lines)
        texts.append(line.toByteArray());
    return texts;
}

inline QList<HeaderItem> Items(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QList<HeaderItem> items;
    for (auto [name, value] : pairs)
        items.append(HeaderItem{name, value});
    return items;
}

// The same file with a NUL before each run of line breaks. Every line keeps
// its text (a NUL ends it) and every line break its place from the end, so a
// reader must make the same of both; but no line's text now runs up to its
// break, which sends every line down the readers' general path.
inline QByteArray NulBeforeBreaks(const QByteArray &file)
{
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    QByteArray out;
    out.reserve(file.size() * 2);
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (isBreak(file[i]) && (i == 0 || !isBreak(file[i - 1])))
            out.append('\0');
        out.append(file[i]);
    }
    return out;
}
