#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kv {

// Blocks in the zlib format, as alpha planes, pictures, exercise records,
// document fields and data blocks store them.

// Inflating never grows a block past this unless the caller knows better
// (a stored size, say): a few bytes of hostile data cannot claim gigabytes.
constexpr qint64 DefaultInflateCeiling = qint64(256) << 20;

QByteArray ZCompressBuffer(QByteArrayView data);
// The inflated block, or false with `out` empty when the data is not a whole
// zlib stream or inflates past the ceiling.
bool ZDecompressBuffer(QByteArrayView data, QByteArray& out, qint64 ceiling = DefaultInflateCeiling);

}  // namespace kv
