/*
 * Every mark's ends are put in order when the item is built, even for ends read from a stream, so
 * InItem can test start <= index <= end directly. Setting, deleting and a completed read all
 * finish in Changed, which tells the owner once the list has settled.
 */
#include "documents/model/document_marks.h"

#include "documents/model/range_shift.h"
#include "documents/model/record_io.h"

#include <algorithm>

namespace kv {

void TDocumentMarkInfo::Fields(TFieldIo& io)
{
    io.U32(miStart);
    io.U32(miEnd);
}

TDocumentMarkItem::TDocumentMarkItem(uint32_t start, uint32_t end)
    : FInfo{std::min(start, end), std::max(start, end)}
{
}

bool TDocumentMarkItem::IntersectAt(int64_t start, int64_t end) const
{
    return EndWithin(FInfo.miStart, FInfo.miEnd, start, end);
}

bool TDocumentMarkItem::UpdateAt(int64_t index, int64_t delta)
{
    return ShiftStoredRange(FInfo.miStart, FInfo.miEnd, index, delta);
}

void TDocumentMarks::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TDocumentMarks::SetMarkAt(uint32_t start, uint32_t end)
{
    // Removal comes first: the new mark lies in its own range and would be taken out again if it
    // were appended before.
    RemoveAt(std::min(start, end), std::max(start, end));
    Append(std::make_unique<TDocumentMarkItem>(start, end));
    Changed();
}

void TDocumentMarks::Delete(const TDocumentMarkItem* item)
{
    std::erase_if(List, [&](const auto& own) { return own.get() == item; });
    Changed();
}

uint32_t TDocumentMarks::DataSize() const
{
    // Three marks take 2 + 3 * 8 = 26 bytes. Write still puts out a two-byte zero count for an
    // empty list, which this size of 0 does not cover.
    return List.empty() ? 0 : uint32_t(2 + RecordBytes<TDocumentMarkInfo>() * Count());
}

void TDocumentMarks::Write(TByteWriter& out) const
{
    out.U16(uint16_t(List.size()));
    for (const auto& item : List)
        WriteRecord(out, item->Info());
}

bool TDocumentMarks::Read(TByteReader& in)
{
    const uint16_t count = in.U16();
    // The whole block is checked before the first Append, so a short one leaves the list untouched
    // and OnChanged uncalled.
    if (!in.Require(uint64_t(count) * RecordBytes<TDocumentMarkInfo>(), u"marks"))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        TDocumentMarkInfo info;
        ReadRecord(in, info);
        Append(std::make_unique<TDocumentMarkItem>(info.miStart, info.miEnd));
    }
    Changed();
    return true;
}

}  // namespace kv
