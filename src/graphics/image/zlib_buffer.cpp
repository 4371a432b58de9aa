/*
 * Packs and unpacks zlib blocks held in memory. Compression allocates the worst case once and
 * trims it, while inflation grows its output in steps up to a limit, since the final size is not
 * known beforehand.
 */
#include "graphics/image/zlib_buffer.h"

#include <zlib.h>

#include <algorithm>

namespace kv {

QByteArray ZCompressBuffer(QByteArrayView data)
{
    // Passed in as the room available and changed by compress2 to the bytes written, which the
    // resize below relies on.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  uLong(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

bool ZDecompressBuffer(QByteArrayView data, QByteArray& out, qint64 ceiling)
{
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(std::min<qsizetype>(data.size(), 0x7FFFFFFF));
    // Start near the usual deflate ratio and double. One byte of room past the
    // ceiling lets a stream of exactly the ceiling's size finish.
    const qint64 limit = std::max<qint64>(ceiling, 0) + 1;
    qint64 capacity = std::clamp<qint64>(qint64(data.size()) * 4, 1, std::min<qint64>(limit, 1 << 20));
    int status = Z_OK;
    while (status == Z_OK) {
        // With 100 input bytes and a ceiling of 1000, the capacity goes 400, 800, 1001; output
        // that fills all 1001 bytes is over the ceiling and refused.
        if (qint64(z.total_out) >= capacity) {
            if (capacity >= limit)
                break;
            capacity = std::min(capacity * 2, limit);
        }
        out.resize(qsizetype(capacity));
        // Growing the array may move it, so the write position is rebuilt from total_out in each
        // round.
        z.next_out = reinterpret_cast<Bytef*>(out.data()) + z.total_out;
        z.avail_out = uInt(std::min<qint64>(capacity - qint64(z.total_out), 0x7FFFFFFF));
        status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break;  // the input ended before the stream did
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    const bool whole = status == Z_STREAM_END;
    const qint64 produced = qint64(z.total_out);
    inflateEnd(&z);
    if (!whole || produced > ceiling) {
        out.clear();
        return false;
    }
    out.resize(qsizetype(produced));
    return true;
}

}  // namespace kv
