/*
 * Holds the list operations that copy or rebuild. Items lie end to end in one text array, so
 * insert and removeAt fill a new list in order and move it into place, which takes time in
 * proportion to the whole list. Views taken before such a change must not be used after it.
 */
#include "doc/HeaderItemList.h"

#include <algorithm>

HeaderItemList::HeaderItemList(std::initializer_list<HeaderItem> items)
{
    for (const HeaderItem &item : items)
        append(item);
}

HeaderItemList::HeaderItemList(const QList<HeaderItem> &items)
{
    for (const HeaderItem &item : items)
        append(item);
}

QList<HeaderItem> HeaderItemList::toList() const
{
    QList<HeaderItem> items;
    items.reserve(size());
    for (const Item item : *this)
        items.append(item);
    return items;
}

void HeaderItemList::append(const HeaderItemList &items)
{
    // Appending a list to itself would read views of the very array that is growing, so a copy is
    // read instead.
    if (&items == this) {
        const HeaderItemList copy = items;
        append(copy);
        return;
    }
    for (const Item item : items)
        append(item.Name, item.Value);
}

void HeaderItemList::insert(qsizetype i, const HeaderItem &item)
{
    HeaderItemList moved;
    moved.reserve(size() + 1, 0);
    qsizetype at = 0;
    for (const Item kept : std::as_const(*this)) {
        if (at++ == i)
            moved.append(item);
        moved.append(kept.Name, kept.Value);
    }
    // The loop never reaches a position at or past the end, so the item is added last; this also
    // serves an empty list.
    if (i >= size())
        moved.append(item);
    *this = std::move(moved);
}

void HeaderItemList::removeAt(qsizetype i)
{
    HeaderItemList kept;
    qsizetype at = 0;
    for (const Item item : std::as_const(*this)) {
        if (at++ != i)
            kept.append(item.Name, item.Value);
    }
    *this = std::move(kept);
}

void HeaderItemList::replace(qsizetype i, const HeaderItem &item)
{
    // Item i has its name at text 2 * i and its value right after: item 3 is texts 6 and 7.
    Texts.replace(2 * i, item.Name);
    Texts.replace(2 * i + 1, item.Value);
}

HeaderItemList HeaderItemList::mid(qsizetype position, qsizetype length) const
{
    HeaderItemList part;
    // The end is cut to the list: mid(2, 3) of four items stops at 4 and gives items 2 and 3.
    const qsizetype end = length < 0 ? size() : std::min(size(), position + length);
    for (qsizetype i = std::max<qsizetype>(position, 0); i < end; ++i)
        part.append((*this)[i].Name, (*this)[i].Value);
    return part;
}
