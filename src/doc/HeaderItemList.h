#pragma once

#include "doc/HeaderItem.h"
#include "doc/ReportRows.h"

#include <QByteArrayView>
#include <QList>
#include <initializer_list>
#include <iterator>
#include <utility>

// A report's header items, all in one array as the rows are (ReportRows):
// each name and each value a text of its own ended by a NUL. A report of
// millions of short items costs about its file's size, where a pair of
// QByteArrays per item would cost some 100 bytes each. Names and values
// never hold a NUL (the reader ends a line's text there); one given with a
// NUL is cut there.
//
// Items are read as views, valid until the list changes. A view turns into
// a HeaderItem where a copy is wanted, so lists written by hand and loops
// over `const HeaderItem &` work as they would on a QList.
class HeaderItemList
{
public:
    struct Item
    {
        QByteArrayView Name;
        QByteArrayView Value;

        operator HeaderItem() const { return {Name.toByteArray(), Value.toByteArray()}; }
        friend bool operator==(const Item &a, const Item &b) { return a.Name == b.Name && a.Value == b.Value; }
    };

    HeaderItemList() = default;
    HeaderItemList(std::initializer_list<HeaderItem> items);
    HeaderItemList(const QList<HeaderItem> &items); // NOLINT: a list in the compact form
    QList<HeaderItem> toList() const;

    qsizetype size() const { return Texts.size() / 2; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return Texts.isEmpty(); }
    Item operator[](qsizetype i) const { return {Texts[2 * i], Texts[2 * i + 1]}; }
    Item at(qsizetype i) const { return (*this)[i]; }
    Item first() const { return (*this)[0]; }
    Item front() const { return first(); }
    Item last() const { return (*this)[size() - 1]; }
    Item back() const { return last(); }
    // The `length` items from `position` on (all to the end when -1).
    HeaderItemList mid(qsizetype position, qsizetype length = -1) const;

    void append(QByteArrayView name, QByteArrayView value)
    {
        Texts.append(name);
        Texts.append(value);
    }
    void append(const HeaderItem &item) { append(item.Name, item.Value); }
    void append(const HeaderItemList &items);
    HeaderItemList &operator+=(const HeaderItemList &items)
    {
        append(items);
        return *this;
    }
    HeaderItemList &operator+=(const HeaderItem &item)
    {
        append(item);
        return *this;
    }
    friend HeaderItemList operator+(HeaderItemList a, const HeaderItemList &b) { return a += b; }

    // These move every item after `i`: for a user's edit, not for reading.
    void insert(qsizetype i, const HeaderItem &item);
    void prepend(const HeaderItem &item) { insert(0, item); }
    void removeAt(qsizetype i);
    // Removes the items for which `pred` (given an Item) is true.
    template <typename Pred>
    void removeIf(Pred pred)
    {
        HeaderItemList kept;
        for (const Item item : *this) {
            if (!pred(item))
                kept.append(item.Name, item.Value);
        }
        *this = std::move(kept);
    }
    void replace(qsizetype i, const HeaderItem &item);
    void SetValue(qsizetype i, QByteArrayView value) { Texts.replace(2 * i + 1, value); }

    void clear() { Texts.clear(); }
    // Room for `items` more items taking `bytes` in all (names and values).
    void reserve(qsizetype items, qsizetype bytes) { Texts.reserve(2 * items, bytes + 2 * items); }

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Item;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Item;

        const_iterator() = default;
        Item operator*() const
        {
            ReportRows::const_iterator value = At;
            const QByteArrayView name = *value;
            return {name, *++value};
        }
        const_iterator &operator++()
        {
            ++At;
            ++At;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator &) const = default;

    private:
        friend class HeaderItemList;
        explicit const_iterator(ReportRows::const_iterator at) : At(at) {}
        ReportRows::const_iterator At;
    };
    const_iterator begin() const { return const_iterator(Texts.begin()); }
    const_iterator end() const { return const_iterator(Texts.end()); }

    friend bool operator==(const HeaderItemList &a, const HeaderItemList &b) { return a.Texts == b.Texts; }

private:
    ReportRows Texts; // name, value, name, value, ...
};
