#include "doc/RowBlocks.h"

#include <algorithm>

namespace {
constexpr qsizetype BlockSize = 64 * 1024;
}

void RowBlocks::Leave()
{
    // The block's own reference keeps it alive through this.
    if (Reserved != 0)
        Block.d_ptr()->ref_.fetchAndSubRelaxed(Reserved);
    Reserved = 0;
}

char *RowBlocks::Start(qsizetype maxSize)
{
    const qsizetype room = maxSize + 1; // with its NUL, as QByteArray keeps one
    if (Block.size - Used < room) {
        Leave();
        QByteArray fresh(std::max(room, BlockSize), Qt::Uninitialized);
        Block = std::move(fresh.data_ptr());
        Used = 0;
        // A block larger than BlockSize holds a single row.
        Reserved = int(std::min(Block.size, BlockSize));
        Block.d_ptr()->ref_.fetchAndAddRelaxed(Reserved);
    }
    Open = Block.ptr + Used;
    return Open;
}

QByteArray RowBlocks::Finish(char *end)
{
    const qsizetype size = end - Open;
    *end = '\0';
    Used += size + 1;
    --Reserved;
    // Takes one of the references reserved for the block.
    return QByteArray(QByteArray::DataPointer(Block.d_ptr(), Open, size));
}

QByteArray RowBlocks::Row(std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    char *at = Start(size);
    for (const QByteArrayView part : parts) {
        if (!part.isEmpty())
            at = std::copy(part.begin(), part.end(), at);
    }
    return Finish(at);
}
