/*
 * Keeps the frames of a sprite sheet and converts them to and from a binary block: a head of 20
 * bytes followed by one entry of variable length per frame. DataSize, WriteToStream and
 * ReadFromStream of an entry share one layout and have to change together, as the list's sizes are
 * summed from them. The mirrored offset is not part of the block, so it is worked out again
 * whenever a frame is added, read or scaled.
 */
#include "graphics/image/dex_frame_list.h"

#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

namespace {

// Eight 32-bit numbers and the 16-bit byte count of the name.
constexpr qint64 EntryFixedSize = 34;

// The name as stored: at most MaxNameLength units, so that its byte count
// fits the 16-bit field.
qsizetype StoredNameLength(const QString& name)
{
    return std::min<qsizetype>(name.size(), TDexFrameList::MaxNameLength);
}

void WritePoint(TByteWriter& out, QPoint p)
{
    out.I32(p.x());
    out.I32(p.y());
}

void WriteSize(TByteWriter& out, QSize s)
{
    out.I32(s.width());
    out.I32(s.height());
}

}  // namespace

qint64 TDexFrameItem::DataSize() const
{
    const qsizetype n = StoredNameLength(Name);
    return n == 0 ? EntryFixedSize : EntryFixedSize + 2 * (n + 1);
}

qint64 TDexFrameItem::WriteToStream(TByteWriter& out) const
{
    WritePoint(out, Position);
    WritePoint(out, Offset);
    WriteSize(out, Size);
    WriteSize(out, OriginSize);
    const qsizetype n = StoredNameLength(Name);
    // The count covers the closing NUL: "ab" gives 6 and an entry of 40 bytes, and the longest
    // name gives 65534. An empty name is stored as 0 with no NUL.
    out.U16(n == 0 ? 0 : uint16_t(2 * (n + 1)));
    for (qsizetype i = 0; i < n; ++i)
        out.U16(Name[i].unicode());
    if (n > 0)
        out.U16(0);
    return DataSize();
}

qint64 TDexFrameItem::ReadFromStream(TByteReader& in)
{
    if (!in.Require(EntryFixedSize, u"frame entry"))
        return 0;
    const qint64 start = in.Pos();
    const int32_t px = in.I32(), py = in.I32(), ox = in.I32(), oy = in.I32();
    const int32_t cx = in.I32(), cy = in.I32(), ocx = in.I32(), ocy = in.I32();
    const uint16_t nameBytes = in.U16();
    // Checked before the string is allocated and before a member is assigned, so an entry cut
    // short leaves the frame as it was.
    if (!in.Require(nameBytes, u"frame name"))
        return 0;
    QString units(nameBytes / 2, Qt::Uninitialized);
    for (QChar& unit : units)
        unit = QChar(in.U16());
    // An odd count leaves one byte over; skipping it puts the reader at the start of the next
    // entry.
    in.Skip(nameBytes % 2);
    Position = QPoint(px, py);
    Offset = QPoint(ox, oy);
    Size = QSize(cx, cy);
    OriginSize = QSize(ocx, ocy);
    Name = BeforeNul(units).toString();
    CalculateFlip();
    // At least 34 for an entry that was read, so 0 can stand for failure.
    return in.Pos() - start;
}

void TDexFrameItem::CalculateFlip()
{
    // Stored frames may hold any numbers, so the difference is taken wide.
    const auto flip = [](int origin, int offset, int size) {
        // The space left on the far side: a box of 100 with offset 10 and size 60 leaves 30, which
        // is the offset once the frame is mirrored.
        return SaturateCast<int32_t>(double(qint64(origin) - offset - size));
    };
    flipOffset = QPoint(flip(OriginSize.width(), Offset.x(), Size.width()),
                        flip(OriginSize.height(), Offset.y(), Size.height()));
}

TDexFrameList::TDexFrameList() = default;
TDexFrameList::~TDexFrameList() = default;

void TDexFrameList::Clear()
{
    FList.clear();
}

void TDexFrameList::AddFrameInfo(QPoint position, QPoint offset, QSize size, QSize originSize, const QString& name)
{
    // The stored count is 16 bits wide.
    if (Count() >= MaxFrames)
        return;
    auto item = std::make_unique<TDexFrameItem>();
    item->Position = position;
    item->Offset = offset;
    item->Size = size;
    item->OriginSize = originSize;
    item->Name = name.left(MaxNameLength);
    item->CalculateFlip();
    FList.push_back(std::move(item));
}

void TDexFrameList::Assign(const TDexFrameList& source)
{
    // Clearing first would otherwise empty the source as well.
    if (&source == this)
        return;
    Clear();
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FList.reserve(source.FList.size());
    // Each frame is copied, so the two lists share nothing and can be scaled separately.
    for (const auto& item : source.FList)
        FList.push_back(std::make_unique<TDexFrameItem>(*item));
}

// The list keeps ownership. Adding frames does not move existing ones, but Clear, Assign and
// LoadFromStream on this list destroy them and end the pointer's use.
const TDexFrameItem* TDexFrameList::GetFrameItem(int index) const
{
    return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr;
}

qint64 TDexFrameList::DataSize() const
{
    qint64 size = HeadSize;
    for (const auto& item : FList)
        size += item->DataSize();
    return size;
}

qint64 TDexFrameList::SaveToStream(TByteWriter& out) const
{
    out.U32(BlockMagic);
    out.I32(FWidth);
    out.I32(FHeight);
    out.U16(HeadSize);
    // The size includes the head: 20 for an empty list, 54 with one unnamed frame.
    out.U32(uint32_t(DataSize()));
    out.U16(uint16_t(FList.size()));
    for (const auto& item : FList)
        item->WriteToStream(out);
    return DataSize();
}

qint64 TDexFrameList::LoadFromStream(TByteReader& in)
{
    Clear();
    FLastError.clear();
    if (!in.Require(HeadSize, u"frame block head"))
        return 0;
    const qint64 start = in.Pos();
    const uint32_t magic = in.U32();
    const int32_t width = in.I32(), height = in.I32();
    const uint16_t headSize = in.U16();
    in.U32();  // the block size: entries find their own ends
    const uint16_t count = in.U16();
    // A wrong head leaves the list empty and the reader after it, still good.
    if (magic != BlockMagic || headSize != HeadSize) {
        // The message points at the offending field; the head size sits 12 bytes in, after the
        // magic, width and height. With both wrong, the magic is named.
        FLastError = TByteReader::ErrorAt(
            magic != BlockMagic ? start : start + 12,
            magic != BlockMagic
                ? QStringLiteral("frame block magic 0x%1 is not 0x00DEFDEF").arg(magic, 8, 16, QChar(u'0'))
                : QStringLiteral("frame block head size %1, not 20").arg(headSize));
        return 0;
    }
    // Every entry takes at least 34 bytes, so a count of 1000 needs 34000. Testing this first
    // keeps a count the data cannot hold from reserving memory, and leaves the old box size in
    // place.
    if (!in.Require(uint64_t(count) * EntryFixedSize, QStringLiteral("frame count %1").arg(count)))
        return 0;
    FWidth = width;
    FHeight = height;
    FList.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TDexFrameItem>();
        if (item->ReadFromStream(in) == 0) {
            // The frames already read are dropped, so a failed load does not leave a partial list.
            Clear();
            return 0;
        }
        FList.push_back(std::move(item));
    }
    return in.Pos() - start;
}

void TDexFrameList::Scale(float scale)
{
    const double s = scale;
    const auto round = [s](int v) { return RoundHalfEven(v * s); };
    // Sizes round halves up, as the frames were always scaled.
    const auto up = [s](int v) { return TruncSat<int32_t>(v * s + 0.5); };
    for (auto& item : FList) {
        item->Position = QPoint(round(item->Position.x()), round(item->Position.y()));
        item->Offset = QPoint(round(item->Offset.x()), round(item->Offset.y()));
        // A size of 5 at scale 0.5 is 2.5 + 0.5, giving 3.
        item->Size = QSize(up(item->Size.width()), up(item->Size.height()));
        item->OriginSize = QSize(up(item->OriginSize.width()), up(item->OriginSize.height()));
        // Derived from the rounded values rather than scaled itself, so that offset, size and
        // mirrored offset still add up to the box.
        item->CalculateFlip();
    }
    FWidth = round(FWidth);
    FHeight = round(FHeight);
}

}  // namespace kv
