#include "database/memo/memo_file.h"

#include "database/table/cached_file.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"

#include <QIODevice>
#include <QSaveFile>
#include <QtEndian>

namespace kv {

namespace {

constexpr char Signature[] = "Kavoti5 Memo File";
constexpr int SignatureSize = 46;
constexpr qint64 CopyPiece = qint64(1) << 20;

struct THead {
    uint32_t used = 0;      // every block's used count, block heads included
    uint32_t fileSize = 0;  // as last written
    uint32_t count = 0;
};

struct TBlock {
    uint32_t capacity = 0;
    uint32_t used = 0;
    uint32_t next = 0;
};

// Keeps the first failure's byte and reason for the caller, when it asked.
bool Fault(QString* why, qint64 at, const QString& reason)
{
    if (why && why->isEmpty())
        *why = QStringLiteral("byte %1: %2").arg(at).arg(reason);
    return false;
}

std::optional<THead> ReadHead(QIODevice& s, QString* why)
{
    if (!s.seek(0)) {
        Fault(why, 0, QStringLiteral("cannot be read"));
        return std::nullopt;
    }
    TByteReader in(s, MemoFileHeaderSize);
    in.Skip(SignatureSize);
    THead h;
    h.used = in.U32();
    h.fileSize = in.U32();
    h.count = in.U32();
    if (!in.Ok()) {
        Fault(why, in.FailPos(), QStringLiteral("memo file head: ") + in.FailReason());
        return std::nullopt;
    }
    return h;
}

// Each change goes to the file in one write, as the file is unbuffered.
bool WriteData(QIODevice& s, qint64 at, QByteArrayView data, QString* why)
{
    if (data.isEmpty() || (s.seek(at) && s.write(data.data(), data.size()) == data.size()))
        return true;
    return Fault(why, at, QStringLiteral("could not be written (%1)").arg(s.errorString()));
}

bool WriteHead(QIODevice& s, THead h, QString* why)
{
    h.fileSize = uint32_t(std::min<qint64>(s.size(), UINT32_MAX));
    QByteArray bytes;
    TByteWriter out(bytes);
    out.U32(h.used);
    out.U32(h.fileSize);
    out.U32(h.count);
    return WriteData(s, SignatureSize, bytes, why);
}

// A block head that lies inside the file of `size` bytes and describes a
// block that does.
std::optional<TBlock> ReadBlock(QIODevice& s, qint64 size, qint64 at, QString* why)
{
    uchar raw[MemoBlockHeaderSize];
    QString reason;
    if (at < MemoFileHeaderSize)
        reason = QStringLiteral("a block cannot begin inside the file head");
    else if (at + MemoBlockHeaderSize > size)
        reason = QStringLiteral("a block head past the end of the file");
    else if (!ReadStreamAt(s, at, reinterpret_cast<char*>(raw), MemoBlockHeaderSize))
        reason = QStringLiteral("a block head that cannot be read");
    if (!reason.isEmpty()) {
        Fault(why, at, reason);
        return std::nullopt;
    }
    const TBlock b{qFromLittleEndian<uint32_t>(raw), qFromLittleEndian<uint32_t>(raw + 4),
                   qFromLittleEndian<uint32_t>(raw + 8)};
    if (b.capacity < MemoBlockHeaderSize)
        reason = QStringLiteral("a block of %1 bytes is smaller than its head").arg(b.capacity);
    else if (at + b.capacity > size)
        reason = QStringLiteral("a block of %1 bytes runs past the end of the file").arg(b.capacity);
    else if (b.used > b.capacity)
        reason = QStringLiteral("a block uses %1 of its %2 bytes").arg(b.used).arg(b.capacity);
    else if (b.used != 0 && b.used < MemoBlockHeaderSize)
        reason = QStringLiteral("a block uses %1 bytes, less than its head").arg(b.used);
    if (!reason.isEmpty()) {
        Fault(why, at, reason);
        return std::nullopt;
    }
    return b;
}

QByteArray BlockBytes(const TBlock& b)
{
    QByteArray bytes;
    TByteWriter out(bytes);
    out.U32(b.capacity);
    out.U32(b.used);
    out.U32(b.next);
    return bytes;
}

bool WriteBlock(QIODevice& s, qint64 at, const TBlock& b, QString* why)
{
    return WriteData(s, at, BlockBytes(b), why);
}

bool WriteNext(QIODevice& s, qint64 block, uint32_t next, QString* why)
{
    char raw[4];
    qToLittleEndian(next, raw);
    return WriteData(s, block + 8, QByteArrayView(raw, 4), why);
}

// A chain has at most one block per 12 bytes of the file; a walk longer
// than that goes round a loop.
qint64 MaxBlocks(qint64 fileSize)
{
    return fileSize / MemoBlockHeaderSize + 1;
}

bool MemoTooLarge(QString* why, uint32_t first, uint32_t size)
{
    return Fault(why, first, QStringLiteral("a memo of %1 bytes is larger than the file").arg(size));
}

// Walks a chain from its first block in a file of `fileSize` bytes, handing
// each block's data (place and length) to take(at, n), while the
// reference's size lasts.
template <typename Take>
bool WalkChain(QIODevice& s, qint64 fileSize, uint32_t first, uint32_t size, QString* why, Take take)
{
    if (size > fileSize)
        return MemoTooLarge(why, first, size);
    uint32_t remaining = size;
    qint64 at = first;
    for (qint64 steps = MaxBlocks(fileSize); steps > 0; --steps) {
        const std::optional<TBlock> b = ReadBlock(s, fileSize, at, why);
        if (!b)
            return false;
        // A block of a live chain without a used count is read as full.
        const uint32_t used = b->used == 0 ? b->capacity : b->used;
        const uint32_t counted = std::min(used, remaining);
        const qint64 n = qint64(counted) - MemoBlockHeaderSize;
        if (n > 0 && !take(at + MemoBlockHeaderSize, n))
            return false;
        remaining -= counted;
        if (remaining == 0 || b->next == 0)
            return true;
        at = b->next;
    }
    return Fault(why, at, QStringLiteral("the chain of blocks runs in a loop"));
}

// The first block, in file order, with more than a block head of room.
// False for a damaged file; `found` stays empty when no block has room.
bool FindFree(QIODevice& s, std::optional<std::pair<qint64, TBlock>>& found, QString* why)
{
    found.reset();
    const qint64 size = s.size();
    for (qint64 at = MemoFileHeaderSize; at + MemoBlockHeaderSize <= size;) {
        const std::optional<TBlock> b = ReadBlock(s, size, at, why);
        if (!b)
            return false;
        if (b->capacity - b->used > MemoBlockHeaderSize) {
            found.emplace(at, *b);
            return true;
        }
        at += b->capacity;
    }
    return true;
}

std::optional<TMemoPlace> Append(QIODevice& s, THead h, QByteArrayView data, QString* why)
{
    const qint64 at = s.size();
    const uint32_t need = uint32_t(data.size()) + MemoBlockHeaderSize;
    if (at + need > UINT32_MAX) {
        Fault(why, at, QStringLiteral("a memo of %1 bytes would take the file past 4 GiB").arg(data.size()));
        return std::nullopt;
    }
    if (!WriteData(s, at, BlockBytes({need, need, 0}).append(data), why))
        return std::nullopt;
    h.used += need;
    ++h.count;
    if (!WriteHead(s, h, why))
        return std::nullopt;
    return TMemoPlace{uint32_t(at), need};
}

std::optional<TMemoPlace> FillFree(QIODevice& s, THead h, QByteArrayView data, QString* why)
{
    TMemoPlace place;
    qint64 previous = 0;
    for (;;) {
        const uint32_t need = uint32_t(data.size()) + MemoBlockHeaderSize;
        std::optional<std::pair<qint64, TBlock>> found;
        if (!FindFree(s, found, why))
            return std::nullopt;
        if (!found)
            found.emplace(s.size(), TBlock{need, 0, 0});
        auto [at, block] = *found;
        const uint32_t piece = std::min(need, block.capacity - block.used);
        qint64 pieceAt = at;
        TBlock pieceBlock{block.capacity, piece, 0};
        if (block.used > 0) {
            // Split: the used part keeps its data and link, the tail becomes the piece.
            if (!WriteBlock(s, at, {block.used, block.used, block.next}, why))
                return std::nullopt;
            pieceAt = at + block.used;
            pieceBlock.capacity = block.capacity - block.used;
        }
        const qint64 dataBytes = piece - MemoBlockHeaderSize;
        if (pieceAt + pieceBlock.capacity > UINT32_MAX) {
            Fault(why, pieceAt, QStringLiteral("the memo would take the file past 4 GiB"));
            return std::nullopt;
        }
        if (!WriteBlock(s, pieceAt, pieceBlock, why) ||
            (previous ? !WriteNext(s, previous, uint32_t(pieceAt), why) : false) ||
            !WriteData(s, pieceAt + MemoBlockHeaderSize, data.first(dataBytes), why))
            return std::nullopt;
        if (!previous)
            place.position = uint32_t(pieceAt);
        place.size += piece;
        h.used += piece;
        data = data.sliced(dataBytes);
        if (piece == need)
            break;
        previous = pieceAt;
    }
    ++h.count;
    if (!WriteHead(s, h, why))
        return std::nullopt;
    return place;
}

}  // namespace

bool CreateMemoFile(const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    TByteWriter out(file);
    out.Bytes(Signature, sizeof Signature);
    out.Zeros(SignatureSize - qint64(sizeof Signature));
    out.U32(0);
    out.U32(MemoFileHeaderSize);
    out.U32(0);
    return out.Ok() && CommitFile(file);
}

std::optional<TMemoPlace> SaveMemo(QIODevice& stream, QByteArrayView data, QString* why)
{
    const std::optional<THead> h = ReadHead(stream, why);
    if (!h)
        return std::nullopt;
    if (data.size() > qint64(UINT32_MAX) - MemoBlockHeaderSize) {
        Fault(why, stream.size(), QStringLiteral("a memo of %1 bytes is too large").arg(data.size()));
        return std::nullopt;
    }
    // A file without free space (the usual case of a table that only grows)
    // takes the memo at its end without a scan.
    if (h->fileSize >= MemoFileHeaderSize && h->used == h->fileSize - MemoFileHeaderSize)
        return Append(stream, *h, data, why);
    return FillFree(stream, *h, data, why);
}

std::optional<TMemoPlace> ReplaceMemo(QIODevice& stream, uint32_t oldFirst, QByteArrayView data, QString* why)
{
    // A damaged old chain is left as it is: the new memo is stored all the same.
    if (oldFirst != 0)
        FreeMemo(stream, oldFirst);
    return SaveMemo(stream, data, why);
}

bool FreeMemo(QIODevice& stream, uint32_t first, QString* why)
{
    std::optional<THead> h = ReadHead(stream, why);
    const qint64 fileSize = stream.size();
    if (!h || !ReadBlock(stream, fileSize, first, why))
        return false;
    bool whole = false;
    qint64 at = first;
    for (qint64 steps = MaxBlocks(fileSize); steps > 0; --steps) {
        std::optional<TBlock> b = ReadBlock(stream, fileSize, at, why);
        if (!b)
            break;
        h->used -= std::min(h->used, b->used);
        b->used = 0;
        if (!WriteBlock(stream, at, *b, why))
            break;
        if (b->next == 0) {
            whole = true;
            break;
        }
        at = b->next;
    }
    if (!whole)
        Fault(why, at, QStringLiteral("the chain of blocks runs in a loop"));
    if (h->count > 0)
        --h->count;
    return WriteHead(stream, *h, why) && whole;
}

bool ReadMemo(QIODevice& stream, uint32_t first, uint32_t size, QByteArray& out, QString* why)
{
    // `out` keeps its storage, so that reading memo after memo into one array
    // allocates only when a memo is larger than any before it.
    const qint64 fileSize = stream.size();
    if (size > fileSize) {
        out.resize(0);
        return MemoTooLarge(why, first, size);
    }
    // The reference's size is no larger than the file and at least the data:
    // the walk never takes more than it counts.
    out.resize(qsizetype(size));
    qsizetype filled = 0;
    const bool ok = WalkChain(stream, fileSize, first, size, why, [&](qint64 at, qint64 n) {
        if (!ReadStreamAt(stream, at, out.data() + filled, n))
            return Fault(why, at, QStringLiteral("%1 bytes cannot be read").arg(n));
        filled += n;
        return true;
    });
    out.resize(ok ? filled : 0);
    return ok;
}

bool CopyStreamBytes(QIODevice& from, qint64 at, qint64 n, QIODevice& to, QString* why)
{
    QByteArray piece;
    for (qint64 done = 0; done < n;) {
        const qint64 step = std::min(n - done, CopyPiece);
        piece.resize(step);
        if (!from.seek(at + done) || from.read(piece.data(), step) != step)
            return Fault(why, at + done, QStringLiteral("%1 bytes cannot be read").arg(step));
        if (to.write(piece.constData(), step) != step)
            return Fault(why, at + done, QStringLiteral("could not be copied out (%1)").arg(to.errorString()));
        done += step;
    }
    return true;
}

qint64 CopyMemoToStream(QIODevice& stream, QIODevice& destination, uint32_t first, uint32_t size, QString* why)
{
    qint64 total = 0;
    const bool ok = WalkChain(stream, stream.size(), first, size, why, [&](qint64 at, qint64 n) {
        total += n;
        return CopyStreamBytes(stream, at, n, destination, why);
    });
    return ok ? total : -1;
}

bool MemoIsContiguous(QIODevice& stream, uint32_t first, uint32_t size, QString* why)
{
    const std::optional<TBlock> b = ReadBlock(stream, stream.size(), first, why);
    return b && (b->used == 0 ? b->capacity : b->used) >= size && b->next == 0;
}

}  // namespace kv
