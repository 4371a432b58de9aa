#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TEditorInfo;
class TYolResourceFile;
struct TDocumentHeader;

// The content of one document: its characters in UTF-16 and, beside each,
// one format byte. The text ends with a pair of NULs; CR LF ends a
// paragraph and the character 1 anchors an embedded object. The format byte
// of a text character is its font id (bit 7 marks the character), of a CR
// or the first NUL the paragraph id, of the LF or the second NUL the
// paragraph's alignment byte, and of an anchor the object's id.
//
// Indexes count characters from 0. Every operation checks them against the
// buffer: reads outside it give NUL and format 0, and an edit at a bad
// position changes nothing and answers false. The buffers grow and shrink
// in blocks of 512 characters and always keep one spare block.
class TEditorBuffer {
public:
    explicit TEditorBuffer(TEditorInfo& info);

    // Characters before the end pair.
    qsizetype TextLength() const { return FTextLength; }
    // Bytes the document stream records for the text: the characters and one NUL.
    uint32_t BufferSize() const { return uint32_t(2 * FTextLength + 2); }
    // Characters the buffers hold room for.
    qsizetype Capacity() const { return qsizetype(FTextBuffer.size()); }
    // Largest text buffer in bytes; 0, the default, sets no limit.
    uint32_t MaximumSize() const { return FMaxSize; }
    void SetMaximumSize(uint32_t value) { FMaxSize = value; }

    // An empty text in buffers of 1,024 characters.
    void Clear();
    // Opens a gap of size characters at index (0 .. TextLength) in both
    // buffers, for the caller to fill; the links move with the text. False
    // when the index is outside the text or the limit forbids the room.
    bool InsertBuffer(qsizetype index, qsizetype size);
    // Inserts the text (up to a NUL in it) at index with formatByte; CR and
    // LF get format byte 0.
    bool InsertChar(QStringView text, uint8_t formatByte, qsizetype index);
    // Removes count characters at index, never the end pair; the links
    // follow. False for an index outside the text or a negative count.
    bool DeleteChar(qsizetype index, qsizetype count);
    // Inserts the text at the context's current index in the font found
    // there; the number of characters inserted.
    qsizetype InsertPlainText(QStringView text);

    char16_t CharAt(qsizetype index) const;
    uint8_t FormatByte(qsizetype index) const;
    // Only the text and its end pair can be written; false elsewhere.
    bool SetFormatByte(qsizetype index, uint8_t value);
    // The font id in force at index: on CR, LF or NUL the one of the
    // character before, on an anchor its object id.
    uint8_t FormatAt(qsizetype index) const;
    QStringView Text() const { return QStringView(FTextBuffer.data(), FTextLength); }

    // The word around index (the one that follows when index stands on a
    // delimiter); empty past the text.
    QString GetWordAt(qsizetype index) const;
    // First and last index of that word (end = start - 1 when there is
    // none); false past the text.
    bool GetWordRangeAt(qsizetype index, qsizetype& start, qsizetype& end) const;
    // First index of the sentence around index and the index of the
    // character that ends it (its closing punctuation included).
    bool GetSentenceRangeAt(qsizetype index, qsizetype& start, qsizetype& end) const;

    // Removes every paragraph of that paragraph id.
    void DeleteParas(uint8_t formatId);
    // Removes each blank paragraph that follows a blank one; the start of the
    // text counts as blank. A paragraph of spaces is not blank.
    void DeleteDoubleSpaceParas();

    // The markup text: the characters with "<f…>" where the font byte
    // changes, "<p…:…>" for a paragraph end, "<e…:…>" for the end pair,
    // "<j…>" for an anchor, "</>" and "<\>" for "<" and ">", then one "<h…>"
    // record for each link.
    QString FormatText() const;
    // Replaces the text by parsed markup (the link records add links).
    // Markup the size limit cannot hold changes nothing and answers false.
    bool SetFormatText(QStringView markup);

    // --- the document stream (buffer_stream.cpp) ---
    // The ids a reader takes once older ids are mapped.
    static bool ValidVersion(uint16_t id);
    // The stream's bytes but the text block, plus one spare byte.
    uint32_t GetDocumentDataSize() const;
    // The stream of the document's type, in memory, with one spare byte at
    // the end; an empty array when the memory cannot be had.
    QByteArray GetData() const;
    bool SaveToStream(TByteWriter& out) const;
    // Replaces the document (tables, text, objects, links; a template its
    // tables, and the text is emptied) by a stream. Every size and count is checked against the
    // bytes there are before it is used; a stream that is cut short, forged
    // or of an unknown id leaves the document as it was and fails the
    // reader with the reason and the byte.
    bool LoadData(TByteReader& in);
    // The font and paragraph tables of a template (a 0x0701 or 0x0703
    // stream); text, objects and links stay. False, the document unchanged,
    // for another stream or one no longer than its header.
    bool LoadTemplate(const QString& fileName);
    bool LoadTemplateFromBuffer(TByteReader& in);
    bool LoadTemplateFromResource(const TYolResourceFile& pack, int id);

    // --- the clipboard (buffer_clipboard.cpp) ---
    // The selection as the clipboard's document form: the header, the whole
    // tables, the selected characters in UTF-16 with a NUL, the records of
    // the objects anchored there and the characters' format bytes.
    QByteArray GetClipboardData() const;
    // The selection in the document form and as plain text; nothing
    // without a selection.
    void CopyToClipboard() const;
    // The clipboard's document form, else its plain text, at the current
    // index; the characters inserted.
    qsizetype PasteFromClipboard();
    bool CanPaste() const;
    // A clipboard payload at the current index, its fonts, paragraphs and
    // objects entered into this document's tables under ids of its own; the
    // characters inserted, 0 for a payload that does not read (which then
    // changes nothing and fails the reader).
    qsizetype InsertDataFrom(TByteReader& in);

private:
    // The markup text, with or without the object and link records.
    QString BuildFormatText(bool records) const;
    // The blocks after a header whose id is valid: the whole replacement.
    bool ReadBody(TByteReader& in, const TDocumentHeader& header, bool older);
    bool ReadOlderText(TByteReader& in, const TDocumentHeader& header);

    struct TRange {
        qsizetype start, count;
    };

    void SetBufferCapacity(qsizetype characters);
    // Removes the ranges (in text order, apart, inside the text) in one pass
    // over the buffers; the links follow.
    void RemoveRanges(const std::vector<TRange>& ranges);
    void UpdateLength();
    // Asks remove about every paragraph in text order, with its first index
    // and the index of its end (a CR, or the end pair), then removes the ones
    // it picked.
    void RemoveParagraphs(const std::function<bool(qsizetype start, qsizetype end)>& remove);

    TEditorInfo& EditorInfo;
    uint32_t FMaxSize = 0;
    qsizetype FTextLength = 0;
    std::vector<char16_t> FTextBuffer;
    std::vector<uint8_t> FFormatBuffer;
};

}  // namespace kv
