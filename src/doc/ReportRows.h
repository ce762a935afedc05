#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstring>
#include <initializer_list>
#include <iterator>

// Copies `text` to `at` and returns the end of the copy. Rows are short:
// up to 32 bytes take two overlapping moves of a fixed size, which the
// compiler inlines, instead of a library call per row.
inline char *CopyText(char *at, QByteArrayView text)
{
    const char *const from = text.data();
    const auto size = size_t(text.size());
    if (size >= 16 && size <= 32) {
        std::memcpy(at, from, 16);
        std::memcpy(at + size - 16, from + size - 16, 16);
    } else if (size >= 8 && size < 16) {
        std::memcpy(at, from, 8);
        std::memcpy(at + size - 8, from + size - 8, 8);
    } else if (size > 32) {
        std::memcpy(at, from, size);
    } else {
        for (size_t i = 0; i < size; ++i)
            at[i] = from[i];
    }
    return at + size;
}

// The rows of a report's loss table, all in one array: each row's text
// ended by a NUL (a row never holds one, the reader ends a line's text
// there), and the offset of every Stride-th row. A QByteArray per row would
// cost 24 bytes and a heap block on top of rows of a few bytes, many times
// a large report's size; here a row costs its text, its NUL and half a byte.
//
// Row i is found from the offset of the row that starts its stride by
// skipping the rows between; the iterators walk the rows in order and skip
// nothing. Copies share the array until one of them changes, as Qt's
// containers do. Views of rows stay valid until the rows change.
class ReportRows
{
public:
    static constexpr qsizetype Stride = 8;

    ReportRows() = default;
    ReportRows(std::initializer_list<QByteArrayView> rows);

    qsizetype size() const { return Count; }
    bool isEmpty() const { return Count == 0; }
    QByteArrayView operator[](qsizetype i) const { return Row(Text.constData() + Offset(i)); }
    QByteArrayView first() const { return (*this)[0]; }
    QByteArrayView last() const { return (*this)[Count - 1]; }

    // Rows are cut at a NUL, as the reader would cut them.
    void append(QByteArrayView row) { Finish(CopyText(Start(row.size()), row)); }
    // A row holding the parts one after the other.
    void append(std::initializer_list<QByteArrayView> parts);
    // Room for a row of at most `maxSize` bytes, written by the caller and
    // added by Finish with the end of what was written. Nothing else may
    // change the rows in between.
    char *Start(qsizetype maxSize)
    {
        if (Text.size() - Used <= maxSize) // with the row's NUL
            Grow(maxSize + 1);
        Open = Used;
        return Text.data() + Used;
    }
    void Finish(char *end);

    void replace(qsizetype i, QByteArrayView row);
    // Keeps the first `rows` rows.
    void truncate(qsizetype rows);
    void removeLast() { truncate(Count - 1); }
    void clear() { *this = ReportRows(); }
    // Room for `rows` more rows taking `bytes` in all (their texts and NULs).
    void reserve(qsizetype rows, qsizetype bytes);

    // Changes whenever the rows move to other memory.
    const char *constData() const { return Text.constData(); }

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QByteArrayView;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QByteArrayView;

        const_iterator() = default;
        QByteArrayView operator*() const { return Row(At); }
        const_iterator &operator++()
        {
            At += std::strlen(At) + 1;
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
        friend class ReportRows;
        explicit const_iterator(const char *at) : At(at) {}
        const char *At = nullptr;
    };
    const_iterator begin() const { return const_iterator(Text.constData()); }
    const_iterator end() const { return const_iterator(Text.constData() + Used); }

    // Reads rows by index, without a search when they come in order or
    // again, as a pass over the table reads them. Valid while the rows
    // do not change.
    class Cursor
    {
    public:
        explicit Cursor(const ReportRows &rows) : Rows(rows) {}
        QByteArrayView operator[](qsizetype i)
        {
            Q_ASSERT(i >= 0 && i < Rows.size());
            if (i != Index) {
                At = Index >= 0 && i == Index + 1 ? At + std::strlen(At) + 1 : Rows.Text.constData() + Rows.Offset(i);
                Index = i;
            }
            return Row(At);
        }

    private:
        const ReportRows &Rows;
        qsizetype Index = -1;
        const char *At = nullptr;
    };

    friend bool operator==(const ReportRows &a, const ReportRows &b)
    {
        return a.Count == b.Count && QByteArrayView(a.Text).first(a.Used) == QByteArrayView(b.Text).first(b.Used);
    }

private:
    static QByteArrayView Row(const char *at) { return QByteArrayView(at, qsizetype(std::strlen(at))); }
    static QByteArrayView UpToNul(QByteArrayView row)
    {
        const void *nul = row.isEmpty() ? nullptr : std::memchr(row.data(), '\0', size_t(row.size()));
        return nul ? row.first(static_cast<const char *>(nul) - row.data()) : row;
    }
    // Where row i starts in Text.
    qsizetype Offset(qsizetype i) const;
    // Refuses a size the offsets cannot hold.
    static void CheckSize(qsizetype bytes);
    // Room for `bytes` more after the rows.
    void Grow(qsizetype bytes);

    // The rows, then room for more: resizing the array for every row would
    // cost more than copying the row.
    QByteArray Text;
    qsizetype Used = 0; // the bytes of Text the rows take
    QList<quint32> Marks; // the offset of rows 0, Stride, 2 Stride, ...
    qsizetype Count = 0;
    qsizetype Open = -1; // the offset of the row begun by Start
};
