#include "doc/RowBlocks.h"

#include <algorithm>

namespace {
constexpr qsizetype BlockSize = 64 * 1024;
}

QByteArray RowBlocks::Row(std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    const qsizetype room = size + 1; // with its NUL, as QByteArray keeps one
    if (Block.size - Used < room) {
        QByteArray fresh(std::max(room, BlockSize), Qt::Uninitialized);
        Block = std::move(fresh.data_ptr());
        Used = 0;
    }
    char *const start = Block.ptr + Used;
    char *at = start;
    for (const QByteArrayView part : parts) {
        if (!part.isEmpty())
            at = std::copy(part.begin(), part.end(), at);
    }
    *at = '\0';
    Used += room;

    QByteArray::DataPointer row = Block; // one more reference to the block
    row.ptr = start;
    row.size = size;
    return QByteArray(std::move(row));
}
