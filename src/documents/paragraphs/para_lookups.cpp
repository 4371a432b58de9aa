/*
 * Finds the bounds of paragraphs in the text buffer and reads or writes what their ends carry: the
 * format byte of the CR holds the paragraph id, the low two bits of the LF's byte the alignment.
 * The last paragraph has no CR, so the zero character at the end of the text and the byte after it
 * stand in. Most lookups go through ParaEnd, which turns a position into that place.
 */
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/paragraphs/editor_paragraphs.h"

#include <algorithm>

namespace kv {

namespace {

constexpr uint8_t AlignmentBits = 0x03;

}  // namespace

qsizetype TEditorParagraphs::ParaEnd(qsizetype position) const
{
    const TEditorBuffer& b = *EditorInfo.eiBuffers;
    qsizetype p = std::clamp<qsizetype>(position, 0, b.TextLength());
    // A position on a CR is its own end, but one on an LF runs on to the end of the next
    // paragraph.
    while (b.CharAt(p) != u'\r' && b.CharAt(p) != 0)
        ++p;
    return p;
}

uint8_t TEditorParagraphs::GetParaAttr(qsizetype position)
{
    const qsizetype p = ParaEnd(position);
    const uint8_t id = EditorInfo.eiBuffers->FormatByte(p);
    // With an empty table there is no last entry to fall back on, so the id is returned as it
    // stands. Otherwise, with three entries, a stored 7 becomes 2, in the buffer too.
    if (List.empty() || id < Count())
        return id;
    const uint8_t last = uint8_t(Count() - 1);
    EditorInfo.eiBuffers->SetFormatByte(p, last);
    return last;
}

TParagraphItem* TEditorParagraphs::GetParaOfIndex(qsizetype position)
{
    return GetFormatItem(GetParaAttr(position));
}

void TEditorParagraphs::SetParaAttr(qsizetype position, uint8_t id)
{
    TEditorBuffer& b = *EditorInfo.eiBuffers;
    const qsizetype p = ParaEnd(position);
    b.SetFormatByte(p, id);
    // When this break closes the text, the empty paragraph after it takes the same id. In "ab\r\n"
    // p is 2 and the length 4, so byte 4 is written too.
    if (b.CharAt(p) == u'\r' && p + 2 == b.TextLength())
        b.SetFormatByte(p + 2, id);
}

uint8_t TEditorParagraphs::GetParaAlign(qsizetype position) const
{
    return EditorInfo.eiBuffers->FormatByte(ParaEnd(position) + 1) & AlignmentBits;
}

void TEditorParagraphs::SetParaAlign(qsizetype position, uint8_t alignment)
{
    TEditorBuffer& b = *EditorInfo.eiBuffers;
    const qsizetype p = ParaEnd(position);
    const auto set = [&](qsizetype i) {
        b.SetFormatByte(i, uint8_t((b.FormatByte(i) & ~AlignmentBits) | (alignment & AlignmentBits)));
    };
    set(p + 1);
    // The empty last paragraph keeps its alignment one byte after the end of the text, where
    // GetParaAlign looks for it.
    if (b.CharAt(p) == u'\r' && p + 2 == b.TextLength())
        set(p + 3);
}

uint16_t TEditorParagraphs::GetParaWord(qsizetype position) const
{
    const TEditorBuffer& b = *EditorInfo.eiBuffers;
    const qsizetype p = ParaEnd(position);
    // The id is the low byte and the whole LF byte the high one: id 4 with LF byte 3 gives 0x0304.
    return uint16_t(b.FormatByte(p) | b.FormatByte(p + 1) << 8);
}

void TEditorParagraphs::SetParaWord(qsizetype position, uint16_t value)
{
    TEditorBuffer& b = *EditorInfo.eiBuffers;
    const qsizetype p = ParaEnd(position);
    b.SetFormatByte(p, uint8_t(value));
    b.SetFormatByte(p + 1, uint8_t(value >> 8));
}

qsizetype TEditorParagraphs::StartParaIndex(qsizetype position) const
{
    const TEditorBuffer& b = *EditorInfo.eiBuffers;
    qsizetype p = std::clamp<qsizetype>(position, 0, b.TextLength());
    // Steps off the break first, so a position on a CR or LF belongs to the text before it. In
    // "ab\r\ncd" position 5 gives 4, and position 3 gives 0.
    while (p > 0 && (b.CharAt(p) == u'\r' || b.CharAt(p) == u'\n'))
        --p;
    while (p > 0 && b.CharAt(p) != u'\r')
        --p;
    return p > 0 ? p + 2 : 0;
}

qsizetype TEditorParagraphs::EndOfParaIndex(qsizetype position) const
{
    return ParaEnd(position) + 1;
}

int TEditorParagraphs::GetPrevParaIndex(qsizetype position) const
{
    const TEditorBuffer& b = *EditorInfo.eiBuffers;
    qsizetype p = std::clamp<qsizetype>(position, 0, b.TextLength());
    while (p > 0 && b.CharAt(p) != u'\n')
        --p;
    if (p == 0)
        return -1;
    // The byte before the LF is the previous paragraph's CR. An id beyond the table gives -1 here
    // and is not rewritten.
    const int id = b.FormatByte(p - 1);
    return id < Count() ? id : -1;
}

int TEditorParagraphs::GetNextParaIndex(qsizetype position) const
{
    const qsizetype p = ParaEnd(position);
    if (p >= EditorInfo.eiBuffers->TextLength())
        return -1;
    // Past CR and LF the next paragraph begins; if the text ends there, ParaEnd stays at the end,
    // whose byte holds the id.
    const int id = EditorInfo.eiBuffers->FormatByte(ParaEnd(p + 2));
    return id < Count() ? id : -1;
}

}  // namespace kv
