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

void RowBlocks::NewBlock(qsizetype room)
{
    Leave();
    QByteArray fresh(std::max(room, BlockSize), Qt::Uninitialized);
    Block = std::move(fresh.data_ptr());
    Used = 0;
    // A block larger than BlockSize holds a single row.
    Reserved = int(std::min(Block.size, BlockSize));
    Block.d_ptr()->ref_.fetchAndAddRelaxed(Reserved);
}

QByteArray RowBlocks::Row(std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    char *at = Start(size);
    for (const QByteArrayView part : parts)
        at = CopyText(at, part);
    return Finish(at);
}
