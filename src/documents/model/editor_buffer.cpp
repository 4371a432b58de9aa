/*
 * Edits two parallel arrays, characters and format bytes, which must keep one size and shift
 * together because a format byte belongs to the character at its index. An insertion opens a gap
 * in both and then fills it; a removal squeezes both in one pass; either way the links are moved
 * too. The text's length is then found again from the first NUL, so everything behind the text has
 * to stay zero.
 */
#include "documents/model/editor_buffer.h"

#include "documents/model/editor_info.h"
#include "documents/model/hyper_links.h"
#include "graphics/text/narrow_buffer.h"

#include <QtGlobal>
#include <algorithm>

namespace kv {

namespace {

constexpr qsizetype CreatedCapacity = 256;
constexpr qsizetype ClearedCapacity = 256;  // 1,024 after rounding to blocks
constexpr qsizetype BlockSize = 512;

}  // namespace

TEditorBuffer::TEditorBuffer(TEditorInfo& info)
    : EditorInfo(info), FTextBuffer(CreatedCapacity, 0), FFormatBuffer(CreatedCapacity, 0)
{
}

void TEditorBuffer::SetBufferCapacity(qsizetype characters)
{
    // The limit is in bytes and a character takes two. A refusal here is silent, so InsertBuffer
    // tests the same limit beforehand, while it can still report failure.
    if (FMaxSize > 0 && 2 * characters > qsizetype(FMaxSize))
        return;
    // Rounds down to whole blocks and adds two: 256 characters give (0 + 2) * 512 = 1,024, and 600
    // give (1 + 2) * 512 = 1,536.
    const qsizetype capacity = (characters / BlockSize + 2) * BlockSize;
    if (capacity == Capacity())
        return;
    FTextBuffer.resize(size_t(capacity), 0);
    FFormatBuffer.resize(size_t(capacity), 0);
}

void TEditorBuffer::UpdateLength()
{
    const auto nul = std::find(FTextBuffer.begin(), FTextBuffer.end(), char16_t(0));
    FTextLength = qsizetype(nul - FTextBuffer.begin());
    Q_ASSERT(FTextLength + 2 <= Capacity());
}

void TEditorBuffer::Clear()
{
    SetBufferCapacity(ClearedCapacity);
    std::fill(FTextBuffer.begin(), FTextBuffer.end(), 0);
    std::fill(FFormatBuffer.begin(), FFormatBuffer.end(), 0);
    FTextLength = 0;
}

bool TEditorBuffer::InsertBuffer(qsizetype index, qsizetype size)
{
    if (index < 0 || index > FTextLength || size < 0)
        return false;
    // Counts one NUL, as BufferSize does: a limit of 1,024 bytes admits a text of 511 characters.
    const qsizetype need = FTextLength + size + 1;
    if (FMaxSize > 0 && 2 * need > qsizetype(FMaxSize))
        return false;
    if (size == 0)
        return true;
    // Room for the end pair behind the moved text.
    if (Capacity() < need + 1)
        SetBufferCapacity(need);
    // Source and target overlap and the move is to the right, hence the backward copy. The last
    // size elements are overwritten, which loses only zeros because the capacity is at least the
    // old length + size + 2. The gap keeps its old contents and FTextLength its old value, so the
    // caller must fill the gap and then call UpdateLength.
    const auto open = [&](auto& buffer) {
        std::copy_backward(buffer.begin() + index, buffer.end() - size, buffer.end());
    };
    open(FTextBuffer);
    open(FFormatBuffer);
    EditorInfo.eiLinks->UpdateAt(index, size);
    return true;
}

bool TEditorBuffer::InsertChar(QStringView text, uint8_t formatByte, qsizetype index)
{
    // Cut before the gap is sized: a NUL inside the text would make UpdateLength end the document
    // there.
    text = BeforeNul(text);
    if (!InsertBuffer(index, text.size()))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        FTextBuffer[size_t(index + i)] = c;
        FFormatBuffer[size_t(index + i)] = c == u'\r' || c == u'\n' ? 0 : formatByte;
    }
    UpdateLength();
    return true;
}

bool TEditorBuffer::DeleteChar(qsizetype index, qsizetype count)
{
    if (index < 0 || index > FTextLength || count < 0)
        return false;
    // At index 8 of a 10-character text, a count of 5 becomes 2, which leaves the end pair alone.
    count = std::min(count, FTextLength - index);
    if (count > 0)
        RemoveRanges({{index, count}});
    return true;
}

void TEditorBuffer::RemoveRanges(const std::vector<TRange>& ranges)
{
    // Copies the stretch behind each range down to the write position. With ranges {2, 3} and {7,
    // 1}, elements 5 and 6 land at 2 and 3, and those from 8 on follow at 4. The freed tail is
    // zeroed so that no old characters remain behind the end pair.
    const auto squeeze = [&](auto& buffer) {
        auto out = buffer.begin() + ranges.front().start;
        for (size_t k = 0; k < ranges.size(); ++k) {
            const auto from = buffer.begin() + ranges[k].start + ranges[k].count;
            const auto to = k + 1 < ranges.size() ? buffer.begin() + ranges[k + 1].start : buffer.end();
            out = std::copy(from, to, out);
        }
        std::fill(out, buffer.end(), 0);
    };
    squeeze(FTextBuffer);
    squeeze(FFormatBuffer);
    qsizetype removed = 0;
    for (const TRange& r : ranges)
        removed += r.count;
    // Shrinking cuts the tail, so it must wait until the kept text has moved down. FTextLength
    // still holds the old length here; the 2 is for the end pair.
    SetBufferCapacity(FTextLength - removed + 2);
    // From the last, so that the earlier indexes still hold.
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r)
        EditorInfo.eiLinks->UpdateAt(r->start, -r->count);
    UpdateLength();
}

qsizetype TEditorBuffer::InsertPlainText(QStringView text)
{
    text = BeforeNul(text);
    const qsizetype index = qsizetype(EditorInfo.eiIndex);
    return InsertChar(text, FormatAt(index), index) ? text.size() : 0;
}

char16_t TEditorBuffer::CharAt(qsizetype index) const
{
    return index >= 0 && index < Capacity() ? FTextBuffer[size_t(index)] : 0;
}

uint8_t TEditorBuffer::FormatByte(qsizetype index) const
{
    return index >= 0 && index < Capacity() ? FFormatBuffer[size_t(index)] : 0;
}

bool TEditorBuffer::SetFormatByte(qsizetype index, uint8_t value)
{
    if (index < 0 || index > FTextLength + 1)
        return false;
    FFormatBuffer[size_t(index)] = value;
    return true;
}

uint8_t TEditorBuffer::FormatAt(qsizetype index) const
{
    const char16_t c = CharAt(index);
    // At index 2 of "ab" the character is the first NUL, so the byte of b is used; 0x83 there
    // gives font 3, as the mask drops the mark bit.
    const bool lineEnd = c == 0 || c == u'\n' || c == u'\r';
    return FormatByte(lineEnd && index > 0 ? index - 1 : index) & 0x7F;
}

void TEditorBuffer::RemoveParagraphs(const std::function<bool(qsizetype start, qsizetype end)>& remove)
{
    // Ranges are only collected during the walk, so the indexes and bytes that the callback looks
    // at stay valid until it has seen every paragraph. For "ab", CR, LF, "cd" it is asked about
    // (0, 2) and (4, 6); picking the second stores start 4 and count min(8, 6) - 4 = 2.
    std::vector<TRange> removed;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= FTextLength; ++i) {
        if (i < FTextLength && FTextBuffer[size_t(i)] != u'\r')
            continue;
        // A paragraph closed by the end pair goes without it: the text ends
        // where the paragraph began.
        if (remove(start, i))
            removed.push_back({start, std::min(i + 2, FTextLength) - start});
        start = i + 2;
        ++i;
    }
    // A text that ends in CR LF has an empty last paragraph, which yields a range of no
    // characters.
    std::erase_if(removed, [](const TRange& r) { return r.count == 0; });
    if (!removed.empty())
        RemoveRanges(removed);
}

void TEditorBuffer::DeleteParas(uint8_t formatId)
{
    RemoveParagraphs([&](qsizetype, qsizetype end) { return FFormatBuffer[size_t(end)] == formatId; });
}

void TEditorBuffer::DeleteDoubleSpaceParas()
{
    // Relies on being asked in text order. In "a", two blank paragraphs, "b", the first blank
    // stays and the second goes. The empty paragraph at the end pair never counts as blank.
    bool previousBlank = true;
    RemoveParagraphs([&](qsizetype start, qsizetype end) {
        const bool blank = start == end && end < FTextLength;
        const bool remove = blank && previousBlank;
        previousBlank = blank;
        return remove;
    });
}

}  // namespace kv
