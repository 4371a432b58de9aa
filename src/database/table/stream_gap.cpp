/*
 * Opens and closes gaps in a seekable stream in place, moving the tail in blocks of at most 1024
 * bytes through a stack buffer, so the memory used doesn't grow with the file. The direction of
 * each move keeps bytes from being overwritten before they are read. A failure stops the work at
 * once and nothing is rolled back, so the blocks moved so far stay moved.
 */
#include "database/table/stream_gap.h"

#include "database/table/cached_file.h"

#include <QBuffer>
#include <QFileDevice>

namespace kv {

namespace {

constexpr qint64 BlockSize = 1024;

// n must not exceed BlockSize, the size of the stack buffer. A short read or write counts as
// failure.
bool MoveBlock(QIODevice& stream, qint64 from, qint64 to, qint64 n)
{
    char block[BlockSize];
    return stream.seek(from) && stream.read(block, n) == n && stream.seek(to) && stream.write(block, n) == n;
}

bool WriteZeros(QIODevice& stream, qint64 position, qint64 count)
{
    static const char zeros[BlockSize] = {};
    if (!stream.seek(position))
        return false;
    for (qint64 left = count; left > 0;) {
        const qint64 n = std::min(left, BlockSize);
        if (stream.write(zeros, n) != n)
            return false;
        left -= n;
    }
    return true;
}

}  // namespace

bool ResizeStream(QIODevice& stream, qint64 size)
{
    if (auto* cached = qobject_cast<TCachedFile*>(&stream))
        return cached->Resize(size);
    if (auto* file = qobject_cast<QFileDevice*>(&stream))
        return file->resize(size);
    if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        buffer->buffer().resize(size);
        return true;
    }
    return false;
}

bool StreamInsertGap(QIODevice& stream, qint64 position, uint32_t count)
{
    const qint64 size = stream.size();
    if (position < 0 || position > size)
        return false;
    if (count == 0)
        return true;
    // Lengthen first, then move the tail up from its end backwards, so that
    // every block is read before the move overwrites it.
    if (!WriteZeros(stream, size, count))
        return false;
    for (qint64 end = size; end > position;) {
        const qint64 n = std::min(BlockSize, end - position);
        if (!MoveBlock(stream, end - n, end - n + count, n))
            return false;
        end -= n;
    }
    // Only old data left in the gap needs clearing, as the rest was written as zeros when the
    // stream grew. With size 10, position 8 and count 5, bytes 8..9 move to 13..14, bytes 10..12
    // are zero already, and min(5, 2) clears just 8..9.
    return WriteZeros(stream, position, std::min<qint64>(count, size - position));
}

bool StreamDeleteGap(QIODevice& stream, qint64 position, uint32_t count)
{
    const qint64 size = stream.size();
    if (position < 0 || position + qint64(count) > size)
        return false;
    // Runs forwards, unlike the insertion: the target lies below the source, so a block only
    // overwrites bytes that are being removed or have been moved already.
    for (qint64 from = position + count; from < size;) {
        const qint64 n = std::min(BlockSize, size - from);
        if (!MoveBlock(stream, from, from - count, n))
            return false;
        from += n;
    }
    return ResizeStream(stream, size - count);
}

}  // namespace kv
