#pragma once

#include "documents/fonts/char_format.h"
#include "documents/fonts/font_item.h"
#include "documents/model/format_table.h"

#include <QStringView>
#include <cstdint>

namespace kv {

class TByteReader;
class TByteWriter;
class TEditorInfo;

// Font ids are the low seven bits of a format byte; bit 7 marks the character.
constexpr int MaxFonts = 128;

// A document's font table: the format byte of every text character holds its
// font id, the index of an entry here.
//
// The table also holds the justification of the line being measured or
// drawn, which all its fonts share: the line drawer sets it right before a
// justified line and clears it after.
class TEditorFonts : public TFormatTable<TFontItem, MaxFonts> {
public:
    explicit TEditorFonts(TEditorInfo& info);

    // Asked before each font of the table is made (RecreateFonts after a
    // change).
    TFEFontCreateFontEvent OnCreateFont;

    // Appends an entry with the document and OnCreateFont, its font made.
    // False, and nothing added, once every id has its entry.
    bool Add(std::unique_ptr<TFontItem> item);
    // Every entry's font again, with the current OnCreateFont.
    void RecreateFonts();

    // Spreads extraWidth document pixels over the spaces of a line: each
    // space measures and draws that much wider. A line of one space, or no
    // extra width, is not widened.
    void SetFontJustification(int extraWidth, int spaceCount);
    float JustifySpaceExtra() const { return FJustifySpaceExtra; }

    // Bytes of the table in the document stream.
    uint32_t Size() const;

    // Appends an entry of the context's default format.
    void CreateDefaultFont();
    // Entry 0 takes the format.
    void SetDefaultFormat(const TCharFormat& format);

    // The first entry equal to the format, or -1.
    int GetCompatibleFont(const TCharFormat& format) const;
    // The id for characters of this format: the first equal entry, else a
    // new one. No entry is added to a template's table, nor to a full one:
    // they give their last entry.
    int SearchFont(const TCharFormat& format);
    // The id for the characters of font id that change to format: an equal
    // entry; else, when characters outside the selection keep id, a new one;
    // else the entry itself, redefined.
    int GetFormat(int id, const TCharFormat& format);
    // Whether characters outside the selection (the whole text without one)
    // use the font id. Always so in a document that uses a template.
    bool OtherUseFont(int id) const;
    // Removes an entry: its characters take font 0 and the ids above it move
    // down, marks kept. The last entry stays.
    void DeleteFormat(int id);
    // Merges equal entries into the first of them and drops the entries no
    // character uses; one entry always stays.
    void RemoveSames();
    // The first entry stored with that face name, without regard to case; -1.
    int FontIDOfName(QStringView name) const;
    // The colour of an entry: nothing set and 0 read past the table.
    void SetFontColor(int index, TColor color);
    TColor GetFontColor(int index) const;

    // Replaces the table by count stored records, each taking its index in
    // ftReserved. Records past the 128th are read over. False when the data
    // runs out; the records read until then stay.
    bool Read(TByteReader& in, int count);
    void Write(TByteWriter& out) const;

private:
    // Gives the text characters of one font id another, marks kept.
    void RenumberChars(int from, int to);
    bool CharsUse(int id) const;

    TEditorInfo& EditorInfo;
    float FJustifySpaceExtra = 0;
};

}  // namespace kv
