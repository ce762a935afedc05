#include "doc/RowBlocks.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype BlockSize = 64 * 1024;
}

QByteArray RowBlocks::Row(QByteArrayView text)
{
    const qsizetype room = text.size() + 1; // with its NUL, as QByteArray keeps one
    if (Block.size - Used < room) {
        QByteArray fresh(std::max(room, BlockSize), Qt::Uninitialized);
        Block = std::move(fresh.data_ptr());
        Used = 0;
    }
    char *at = Block.ptr + Used;
    if (!text.isEmpty())
        std::memcpy(at, text.data(), size_t(text.size()));
    at[text.size()] = '\0';
    Used += room;

    QByteArray::DataPointer row = Block; // one more reference to the block
    row.ptr = at;
    row.size = text.size();
    return QByteArray(std::move(row));
}
