#pragma once

#include "documents/model/format_table.h"
#include "documents/paragraphs/para_format.h"
#include "documents/paragraphs/paragraph_item.h"

#include <QtGlobal>
#include <cstdint>

namespace kv {

class TByteReader;
class TByteWriter;
class TEditorInfo;

// Paragraph ids are bytes.
constexpr int MaxParagraphs = 256;

// A document's paragraph table. The format byte of each paragraph end of the
// text (a CR, or the first NUL of the end pair for the last paragraph) is the
// paragraph's id, the index of its entry here; the byte after it (the LF, or
// the second NUL) holds the paragraph's alignment in bits 0-1.
//
// Positions are character indexes; one past the text reads as the text's
// end. Ids of paragraph ends are looked at up to and including the end pair,
// so the last paragraph keeps its entry like every other.
class TEditorParagraphs : public TFormatTable<TParagraphItem, MaxParagraphs> {
public:
    explicit TEditorParagraphs(TEditorInfo& info);

    // Bytes of the table in the document stream.
    uint32_t Size() const;

    // Appends the default entry (TParagraphItem::DefaultFormat).
    void CreateDefaultPara();

    // --- the paragraph of a position in the text ---
    // The id of the paragraph end at or after the position. An id past the
    // table is mended to the last entry, in the text too.
    uint8_t GetParaAttr(qsizetype position);
    TParagraphItem* GetParaOfIndex(qsizetype position);
    // The id of that paragraph; the end pair takes it too when the paragraph
    // is the one before the last, empty, paragraph.
    void SetParaAttr(qsizetype position, uint8_t id);
    // 0 left, 1 centred, 2 right, 3 justified.
    uint8_t GetParaAlign(qsizetype position) const;
    void SetParaAlign(qsizetype position, uint8_t alignment);
    // The id (low byte) and the alignment byte (high byte) together.
    uint16_t GetParaWord(qsizetype position) const;
    void SetParaWord(qsizetype position, uint16_t value);
    // The first character of the paragraph; 0 when the walk back reaches the
    // start of the text.
    qsizetype StartParaIndex(qsizetype position) const;
    // The index after the paragraph's end (its LF).
    qsizetype EndOfParaIndex(qsizetype position) const;
    // The ids of the paragraphs before and after; -1 when there is none or
    // its id has no entry.
    int GetPrevParaIndex(qsizetype position) const;
    int GetNextParaIndex(qsizetype position) const;

    // --- formats ---
    // The id for a paragraph of this format: an equal entry, an entry no
    // paragraph uses any more, or a new one. Never an id that no entry has:
    // a full table, and the table of a document that uses a template, give
    // their last entry.
    int AddParaFormat(const TParaFormat& format);
    // The id for the paragraphs of id at the caret or the selection taking
    // format: an equal entry; else the entry itself, redefined, when no
    // other paragraph uses it; else as AddParaFormat.
    int GetFormat(int id, const TParaFormat& format);
    // Removes an entry; its paragraphs take entry 0 and the ids above it
    // move down. The last entry stays.
    void DeleteFormat(int id);
    // Merges equal entries into the first of them and drops the entries no
    // paragraph uses; one entry always stays.
    void RemoveSames();

    // Fills the context's current line with the geometry of the paragraph
    // of the line that begins at position, and returns its entry.
    TParagraphItem* GetParaInfo(qsizetype position, bool firstLine);

    // The shading of an entry: white, and nothing set, past the table.
    TColor GetParaColor(int index) const;
    void SetParaColor(int index, TColor color);
    void Scale(float value);
    void ScaleTabs(float value);

    // Replaces the table by count stored records. A record cut short keeps
    // zeros for what is missing and ends the reading with false; records
    // past the last id are read over.
    bool Read(TByteReader& in, int count);
    void Write(TByteWriter& out) const;

private:
    // The paragraph end (a CR or the end pair) at or after the position.
    qsizetype ParaEnd(qsizetype position) const;
    // Whether a paragraph end from first to last (inclusive) has that id.
    bool IdUsed(int id, qsizetype first, qsizetype last) const;
    // Gives the paragraph ends of one id another.
    void RenumberIds(int from, int to);
    // AddParaFormat once no equal entry was found.
    int AddNewFormat(const TParaFormat& format);
    bool UsedOutsideSelection(int id) const;

    TEditorInfo& EditorInfo;
};

}  // namespace kv
