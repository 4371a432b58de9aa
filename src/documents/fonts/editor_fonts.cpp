/*
 * Keeps the font table that the text's format bytes index: the low seven bits of a text
 * character's byte name the entry, bit 7 is its mark. Requests for a format first look for an
 * equal entry; failing that, SearchFont adds one, while GetFormat may rewrite an entry that no
 * other text uses. Since entries are known by position, removing one means renumbering the
 * characters as well, and every rewrite of a byte keeps the mark.
 */
#include "documents/fonts/editor_fonts.h"

#include "documents/model/char_classes.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"

#include <algorithm>

namespace kv {

namespace {

constexpr uint8_t FontIdBits = 0x7F;
constexpr uint8_t MarkBit = 0x80;

}  // namespace

TEditorFonts::TEditorFonts(TEditorInfo& info) : EditorInfo(info) {}

// Refuses when the table is full, and the item is then destroyed with the argument. Otherwise it
// gets the document and the font hook before it enters the list.
bool TEditorFonts::Add(std::unique_ptr<TFontItem> item)
{
    if (Full())
        return false;
    item->SetEditorInfo(EditorInfo, OnCreateFont);
    return TFormatTable::Add(std::move(item));
}

void TEditorFonts::RecreateFonts()
{
    // Passes on the hook as it is now, so one set after the items were added reaches them too.
    for (const auto& item : List)
        item->SetEditorInfo(EditorInfo, OnCreateFont);
}

void TEditorFonts::SetFontJustification(int extraWidth, int spaceCount)
{
    // The share of each space: 30 over 4 spaces is 7.5. Fewer than two spaces or no extra width
    // gives 0, so (0, 0) switches justification off.
    FJustifySpaceExtra = extraWidth > 0 && spaceCount > 1 ? float(extraWidth) / float(spaceCount) : 0;
}

uint32_t TEditorFonts::Size() const
{
    return uint32_t(Count() * RecordBytes<TCharFormat>());
}

void TEditorFonts::CreateDefaultFont()
{
    Add(std::make_unique<TFontItem>(EditorInfo.GetDefaultCharFormat()));
}

void TEditorFonts::SetDefaultFormat(const TCharFormat& format)
{
    if (!List.empty())
        List.front()->ResetFont(format);
}

int TEditorFonts::GetCompatibleFont(const TCharFormat& format) const
{
    for (int i = 0; i < Count(); ++i)
        if (List[size_t(i)]->CompareWithAttr(format))
            return i;
    return -1;
}

int TEditorFonts::SearchFont(const TCharFormat& format)
{
    const int found = GetCompatibleFont(format);
    if (found >= 0)
        return found;
    // A full table or a template's table takes no new entry, and the last one stands in for the
    // format asked for. An empty table still gets its first entry.
    if (!List.empty() && (Full() || EditorInfo.eiEditorType == dtUseTemplate))
        return Count() - 1;
    Add(std::make_unique<TFontItem>(format));
    return Count() - 1;
}

int TEditorFonts::GetFormat(int id, const TCharFormat& format)
{
    const int found = GetCompatibleFont(format);
    if (found >= 0)
        return found;
    // Rewriting an entry in place would restyle every character using it, so that is done only
    // when the selection holds all of them.
    if (id < 0 || id >= Count() || OtherUseFont(id))
        return SearchFont(format);
    List[size_t(id)]->ResetFont(format);
    return id;
}

bool TEditorFonts::OtherUseFont(int id) const
{
    // Counting every entry as used keeps GetFormat from rewriting a template's fonts.
    if (EditorInfo.eiEditorType == dtUseTemplate)
        return true;
    const TEditorInfo& e = EditorInfo;
    const TEditorBuffer& b = *e.eiBuffers;
    // Without a selection, an empty one before the text.
    const qsizetype start = e.eiSelecting ? std::min(e.eiSelStart, e.eiSelEnd) : 0;
    const qsizetype end = e.eiSelecting ? std::max(e.eiSelStart, e.eiSelEnd) : 0;
    for (qsizetype i = 0; i < b.TextLength(); ++i) {
        if (i >= start && i < end)
            continue;
        // Line ends are passed over because their bytes are not font ids.
        if (!IsLineEndChar(b.CharAt(i)) && (b.FormatByte(i) & FontIdBits) == id)
            return true;
    }
    return false;
}

void TEditorFonts::RenumberChars(int from, int to)
{
    TEditorBuffer& b = *EditorInfo.eiBuffers;
    for (qsizetype i = 0; i < b.TextLength(); ++i) {
        const uint8_t own = b.FormatByte(i);
        if (!IsNonTextChar(b.CharAt(i)) && (own & FontIdBits) == from)
            b.SetFormatByte(i, uint8_t((own & MarkBit) | to));
    }
}

bool TEditorFonts::CharsUse(int id) const
{
    const TEditorBuffer& b = *EditorInfo.eiBuffers;
    for (qsizetype i = 0; i < b.TextLength(); ++i)
        if (!IsNonTextChar(b.CharAt(i)) && (b.FormatByte(i) & FontIdBits) == id)
            return true;
    return false;
}

void TEditorFonts::DeleteFormat(int id)
{
    // The last remaining entry cannot be deleted, so characters always have entry 0 to fall back
    // on.
    if (id < 0 || id >= Count() || Count() == 1)
        return;
    TEditorBuffer& b = *EditorInfo.eiBuffers;
    for (qsizetype i = 0; i < b.TextLength(); ++i) {
        const uint8_t own = b.FormatByte(i), font = own & FontIdBits;
        // Deleting entry 2 turns 2 into 0, 3 into 2 and a marked 0x85 into 0x84. Deleting entry 0
        // leaves its characters at 0, which is then the former entry 1.
        if (!IsNonTextChar(b.CharAt(i)) && font >= id)
            b.SetFormatByte(i, uint8_t((own & MarkBit) | (font == id ? 0 : font - 1)));
    }
    List.erase(List.begin() + id);
}

void TEditorFonts::RemoveSames()
{
    MergeSameEntries([](const TFontItem& a, const TFontItem& b) { return a.CompareWithAttr(b.Format()); },
                     [this](int from, int to) { RenumberChars(from, to); },
                     [this](int id) { return CharsUse(id); }, [this](int id) { DeleteFormat(id); });
}

int TEditorFonts::FontIDOfName(QStringView name) const
{
    // The name goes through TFaceName so that it is compared in the form the entries hold.
    TFaceName wanted;
    wanted.SetText(name);
    for (int i = 0; i < Count(); ++i)
        if (List[size_t(i)]->EmFace().SameAs(wanted))
            return i;
    return -1;
}

void TEditorFonts::SetFontColor(int index, TColor color)
{
    if (index >= 0 && index < Count())
        List[size_t(index)]->SetColor(color);
}

TColor TEditorFonts::GetFontColor(int index) const
{
    return index >= 0 && index < Count() ? List[size_t(index)]->Color() : 0;
}

bool TEditorFonts::Read(TByteReader& in, int count)
{
    Clear();
    for (int i = 0; i < count; ++i) {
        TCharFormat format;
        // On a failed read the entries read so far stay in the table.
        if (!ReadRecord(in, format))
            return false;
        format.ftReserved = i;
        // Once the table is full, further records are still read but not kept, so the reader still
        // ends up past all count records.
        Add(std::make_unique<TFontItem>(format));
    }
    return true;
}

void TEditorFonts::Write(TByteWriter& out) const
{
    for (const auto& item : List)
        item->Write(out);
}

}  // namespace kv
