#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

class QIODevice;

namespace kv {

// The memo file of a table (".odm"): a 58-byte head (signature, used bytes,
// file size, memo count) and then blocks of a 12-byte head (capacity, used,
// next) and their space. A memo is a chain of blocks; its reference counts
// the data plus 12 bytes a block. Chains are followed only inside the file:
// a block head outside it, a used count above the capacity or below 12, a
// loop or a size larger than the file is damage, and the routine fails.
// Every routine that can fail takes `why`, which receives the first failure's
// byte and reason ("byte 170: a block of 5000 bytes runs past the end of the
// file") when it is given and still empty.

constexpr int MemoFileHeaderSize = 58;
constexpr int MemoBlockHeaderSize = 12;

// Where a memo went: its first block and the size its reference records.
struct TMemoPlace {
    uint32_t position = 0;
    uint32_t size = 0;
};

// A new empty memo file (replacing one of that name); false when it cannot be written.
bool CreateMemoFile(const QString& fileName);

// Stores data as a new memo, appending when the file has no free space and
// otherwise filling freed blocks first-fit (splitting a block's unused tail).
std::optional<TMemoPlace> SaveMemo(QIODevice& stream, QByteArrayView data, QString* why = nullptr);
// Frees the old chain (when oldFirst is not 0; a damaged one stays), then stores data.
std::optional<TMemoPlace> ReplaceMemo(QIODevice& stream, uint32_t oldFirst, QByteArrayView data,
                                      QString* why = nullptr);
// Marks every block of a chain free; blocks are never merged or removed.
bool FreeMemo(QIODevice& stream, uint32_t first, QString* why = nullptr);
// The memo's data bytes into `out` (empty on failure), using its storage
// again; a reference smaller than its chain cuts it short.
bool ReadMemo(QIODevice& stream, uint32_t first, uint32_t size, QByteArray& out, QString* why = nullptr);
// Appends the memo's data bytes to another stream; -1 on damage or a failed write.
qint64 CopyMemoToStream(QIODevice& stream, QIODevice& destination, uint32_t first, uint32_t size,
                        QString* why = nullptr);
// Copies n bytes from a place in one stream to the end of another, in
// pieces of at most 1 MiB; false when a piece cannot be read or written.
bool CopyStreamBytes(QIODevice& from, qint64 at, qint64 n, QIODevice& to, QString* why = nullptr);
// The memo lies in its first block alone.
bool MemoIsContiguous(QIODevice& stream, uint32_t first, uint32_t size, QString* why = nullptr);
// The file offset of the first data byte of a chain.
constexpr int64_t MemoDataPosition(uint32_t first)
{
    return int64_t(first) + MemoBlockHeaderSize;
}

}  // namespace kv
