#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <initializer_list>

// Makes the rows of a report in shared blocks of memory. A report of 100,000
// rows would otherwise take 100,000 heap allocations (and as many frees when
// it closes), which cost more than reading its files. Here the rows' texts
// are laid one after the other, each ended by a NUL, into blocks of 64 KB;
// every row is an ordinary QByteArray that refers to its part of a block
// (Qt's arrays may begin inside their block, and the block is freed with its
// last row). A row that is changed later is copied out first, like any
// shared QByteArray.
class RowBlocks
{
public:
    // A row holding a copy of `text`.
    QByteArray Row(QByteArrayView text) { return Row({text}); }
    // A row holding the parts one after the other.
    QByteArray Row(std::initializer_list<QByteArrayView> parts);

private:
    QByteArray::DataPointer Block; // the block being filled; holds a reference
    qsizetype Used = 0;
};
