/*
 * Keeps the paragraph formats of a document in step with the ids stored in the format bytes of its
 * paragraph ends. An id is an index into List, so removing or merging entries also rewrites the
 * text. AddParaFormat and GetFormat look for an equal entry first and create or redefine one only
 * after that. Whether an entry is in use is not counted anywhere; IdUsed finds out by walking the
 * text.
 */
#include "documents/paragraphs/editor_paragraphs.h"

#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"

#include <algorithm>

namespace kv {

namespace {

constexpr TColor NoShading = 0xFFFFFF;

bool IsParaEnd(char16_t c)
{
    // The zero lets the end pair close the last paragraph, which has no CR.
    return c == u'\r' || c == 0;
}

}  // namespace

TEditorParagraphs::TEditorParagraphs(TEditorInfo& info) : EditorInfo(info) {}

uint32_t TEditorParagraphs::Size() const
{
    return uint32_t(Count() * RecordBytes<TParaFormat>());
}

void TEditorParagraphs::CreateDefaultPara()
{
    Add(std::make_unique<TParagraphItem>(TParagraphItem::DefaultFormat()));
}

bool TEditorParagraphs::IdUsed(int id, qsizetype first, qsizetype last) const
{
    const TEditorBuffer& b = *EditorInfo.eiBuffers;
    // The index TextLength() is included because the last paragraph's id sits there. A range that
    // ends before it begins, such as 0 to -1 ahead of the first paragraph, finds nothing.
    last = std::min(last, b.TextLength());
    for (qsizetype i = std::max<qsizetype>(first, 0); i <= last; ++i)
        if (IsParaEnd(b.CharAt(i)) && b.FormatByte(i) == id)
            return true;
    return false;
}

void TEditorParagraphs::RenumberIds(int from, int to)
{
    TEditorBuffer& b = *EditorInfo.eiBuffers;
    for (qsizetype i = 0; i <= b.TextLength(); ++i)
        if (IsParaEnd(b.CharAt(i)) && b.FormatByte(i) == from)
            b.SetFormatByte(i, uint8_t(to));
}

int TEditorParagraphs::AddParaFormat(const TParaFormat& format)
{
    for (int i = 0; i < Count(); ++i)
        if (List[size_t(i)]->SameAs(format))
            return i;
    return AddNewFormat(format);
}

int TEditorParagraphs::AddNewFormat(const TParaFormat& format)
{
    // An empty table skips this test, so even a document that uses a template gets a first entry
    // and Count() - 1 is never -1.
    if (!List.empty() && (Full() || EditorInfo.eiEditorType == dtUseTemplate))
        return Count() - 1;
    // In a dtTemplate document unused entries are left as they are and the format is appended.
    // Elsewhere the first unused entry is overwritten, at the cost of a text walk for each id
    // tried.
    if (EditorInfo.eiEditorType != dtTemplate) {
        for (int id = 0; id < Count(); ++id) {
            if (!IdUsed(id, 0, EditorInfo.eiBuffers->TextLength())) {
                List[size_t(id)]->SetFormat(format);
                return id;
            }
        }
    }
    Add(std::make_unique<TParagraphItem>(format));
    return Count() - 1;
}

bool TEditorParagraphs::UsedOutsideSelection(int id) const
{
    // Makes GetFormat leave the entries of a document that uses a template unchanged.
    if (EditorInfo.eiEditorType == dtUseTemplate)
        return true;
    const TEditorInfo& e = EditorInfo;
    const qsizetype low = e.eiSelecting ? std::min(e.eiSelStart, e.eiSelEnd) : e.eiIndex;
    const qsizetype high = e.eiSelecting ? std::max(e.eiSelStart, e.eiSelEnd) : e.eiIndex;
    // ParaEnd gives the CR; adding 2 steps over the CR and LF to the next paragraph. The
    // paragraphs touched by the selection are thus left out whole, even when it covers only part
    // of them.
    return IdUsed(id, 0, StartParaIndex(low) - 1) || IdUsed(id, ParaEnd(high) + 2, e.eiBuffers->TextLength());
}

int TEditorParagraphs::GetFormat(int id, const TParaFormat& format)
{
    const TEditorInfo& e = EditorInfo;
    // Mends an id past the table where the change happens.
    GetParaAttr(e.eiSelecting ? std::min(e.eiSelStart, e.eiSelEnd) : e.eiIndex);
    for (int i = 0; i < Count(); ++i)
        if (List[size_t(i)]->SameAs(format))
            return i;
    if (id < 0 || id >= Count() || UsedOutsideSelection(id))
        return AddNewFormat(format);
    // Redefining in place changes the selected paragraphs of this id without touching the text.
    List[size_t(id)]->SetFormat(format);
    return id;
}

void TEditorParagraphs::DeleteFormat(int id)
{
    if (id < 0 || id >= Count() || Count() == 1)
        return;
    TEditorBuffer& b = *EditorInfo.eiBuffers;
    // The text is renumbered before the entry goes. Deleting id 2 of five turns 2 into 0, 3 into 2
    // and 4 into 3, while 0 and 1 stay.
    for (qsizetype i = 0; i <= b.TextLength(); ++i) {
        const uint8_t own = b.FormatByte(i);
        if (IsParaEnd(b.CharAt(i)) && own >= id)
            b.SetFormatByte(i, own == id ? 0 : uint8_t(own - 1));
    }
    List.erase(List.begin() + id);
}

void TEditorParagraphs::RemoveSames()
{
    // Can be taken once, since merging and deleting alter format bytes but not the text's length.
    const qsizetype end = EditorInfo.eiBuffers->TextLength();
    MergeSameEntries([](const TParagraphItem& a, const TParagraphItem& b) { return a.CompareWith(b); },
                     [this](int from, int to) { RenumberIds(from, to); },
                     [this, end](int id) { return IdUsed(id, 0, end); }, [this](int id) { DeleteFormat(id); });
}

TColor TEditorParagraphs::GetParaColor(int index) const
{
    return index >= 0 && index < Count() ? List[size_t(index)]->Format().ptShading : NoShading;
}

void TEditorParagraphs::SetParaColor(int index, TColor color)
{
    if (index >= 0 && index < Count())
        List[size_t(index)]->SetShading(color);
}

void TEditorParagraphs::Scale(float value)
{
    for (auto& item : List)
        item->Scale(value);
}

void TEditorParagraphs::ScaleTabs(float value)
{
    for (auto& item : List)
        item->ScaleTabs(value);
}

bool TEditorParagraphs::Read(TByteReader& in, int count)
{
    Clear();
    for (int i = 0; i < count; ++i) {
        TParaFormat format;
        const bool whole = ReadRecord(in, format);
        // Added before the result is tested, so a record cut short still leaves an entry.
        Add(std::make_unique<TParagraphItem>(format));
        if (!whole)
            return false;
    }
    return true;
}

void TEditorParagraphs::Write(TByteWriter& out) const
{
    for (const auto& item : List)
        item->Write(out);
}

}  // namespace kv
