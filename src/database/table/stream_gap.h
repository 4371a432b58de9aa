#pragma once

#include <QtGlobal>
#include <cstdint>

class QIODevice;

namespace kv {

// Opening and closing a gap inside a seekable stream: record insertion and
// index entries rest on these. A position past the end, a stream that cannot
// be read or written, or (for deletion) one that cannot be cut gives false.

// Inserts count zero bytes at position; what lay there moves count bytes up.
bool StreamInsertGap(QIODevice& stream, qint64 position, uint32_t count);
// Removes count bytes at position; what follows moves down and the stream shrinks.
bool StreamDeleteGap(QIODevice& stream, qint64 position, uint32_t count);

// Sets the length of a file, a memory buffer or a table's cached file.
bool ResizeStream(QIODevice& stream, qint64 size);

}  // namespace kv
