#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <initializer_list>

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

// Makes the rows of a report in shared blocks of memory. A report of 100,000
// rows would otherwise take 100,000 heap allocations (and as many frees when
// it closes), which cost more than reading its files. Here the rows' texts
// are laid one after the other, each ended by a NUL, into blocks of 64 KB;
// every row is an ordinary QByteArray that refers to its part of a block
// (Qt's arrays may begin inside their block, and the block is freed with its
// last row). A row that is changed later is copied out first, like any
// shared QByteArray.
//
// A block's reference count is raised once by the most rows it can hold
// (each row takes at least its NUL) rather than once per row, which would be
// an atomic operation per row; the references not used are given back when
// the block is left or the maker goes.
class RowBlocks
{
public:
    RowBlocks() = default;
    RowBlocks(const RowBlocks &) = delete;
    RowBlocks &operator=(const RowBlocks &) = delete;
    ~RowBlocks() { Leave(); }

    // A row holding a copy of `text`.
    QByteArray Row(QByteArrayView text)
    {
        return Finish(CopyText(Start(text.size()), text));
    }
    // A row holding the parts one after the other.
    QByteArray Row(std::initializer_list<QByteArrayView> parts);

    // Room for a row of at most `maxSize` bytes, written by the caller and
    // made a row by Finish with the end of what was written.
    char *Start(qsizetype maxSize)
    {
        if (Block.size - Used <= maxSize) // with its NUL, as QByteArray keeps one
            NewBlock(maxSize + 1);
        Open = Block.ptr + Used;
        return Open;
    }
    QByteArray Finish(char *end)
    {
        const qsizetype size = end - Open;
        *end = '\0';
        Used += size + 1;
        --Reserved;
        // Takes one of the references reserved for the block.
        return QByteArray(QByteArray::DataPointer(Block.d_ptr(), Open, size));
    }

private:
    void NewBlock(qsizetype room);
    void Leave();

    QByteArray::DataPointer Block; // the block being filled; holds a reference
    qsizetype Used = 0;
    int Reserved = 0; // references taken for rows not made yet
    char *Open = nullptr; // the row begun by Start
};
