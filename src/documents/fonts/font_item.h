#pragma once

#include "documents/fonts/char_format.h"

#include <QChar>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QPainter;

namespace kv {

class TByteWriter;
class TDGDibContext;
class TEditorInfo;
class TFontItem;
class TTextEngine;

// The host's say before a font is made: it may change the format (face,
// size, colour) the font is made from. The sender is the document's owner
// control, or the object that asks; item is null when no font item asks.
using TFEFontCreateFontEvent = std::function<void(QObject* sender, TCharFormat& format, TFontItem* item)>;

// One entry of a document's font table: the character format that the
// characters of its font id are drawn in, with the face, size and colour it
// was stored with (what the host's font event may later change in the
// format is kept here as it came), and the font that measures and draws it.
//
// The font is made once the item has its document (SetEditorInfo) and made
// again whenever the format changes; it is the document's text engine
// (TEditorInfo::CreateTextEngine), the item's own, so no font is shared
// with another item. Metrics are kept in the item; the engine keeps the
// widths of the runs it measured, so a run the layout asks for again costs
// a look-up.
//
// Measures are in document units: device pixels over the document's scale.
class TFontItem {
public:
    explicit TFontItem(const TCharFormat& format);
    ~TFontItem();
    TFontItem(const TFontItem&) = delete;
    TFontItem& operator=(const TFontItem&) = delete;

    // The text form: "Font(Fontname:…;Height:…;…)". Starts from an all-zero
    // format; a text not in that frame leaves it so, a number that is not one
    // reads as 0 and an unknown key is skipped.
    static std::unique_ptr<TFontItem> InitFromText(QStringView text);

    const TCharFormat& Format() const { return FAttributes; }
    void Write(TByteWriter& out) const;
    QString ToText() const;
    // What the format is, in Vietnamese and in English, with the text
    // canvas's bold marks around the title.
    QString Description() const;
    QString EnglishDescription() const;

    bool CompareWithAttr(const TCharFormat& format) const { return SameCharFormat(FAttributes, format); }
    // Takes the whole format and makes the font again; without a shadow the
    // shadow colour goes back to silver.
    void ResetFont(const TCharFormat& format);
    TColor Color() const { return FAttributes.ftColor; }
    // A new colour of the format, drawn from now on.
    void SetColor(TColor value);
    // Draws in another colour than the format's (a marked run), which stays.
    void SetTextColor(TColor value) { FTextColor = value; }
    TColor TextColor() const { return FTextColor; }

    int32_t EmSize() const { return FEmSize; }
    QString EmFontname() const { return FEmFontname.Text(); }
    const TFaceName& EmFace() const { return FEmFontname; }
    TColor EmColor() const { return FEmColor; }

    // --- the font (font_item.cpp) ---
    // The item's document and the host's font event; the font is made.
    void SetEditorInfo(TEditorInfo& info, TFEFontCreateFontEvent onCreateFont = {});
    // Makes the font from the format, after the host's event has changed
    // it. Nothing before the item has its document.
    void ReCreateFont();
    // The line height, the shadow's distance added.
    float FontHeight() const { return FFontHeight + FAttributes.ftShadow; }
    // From a line's top to its base line.
    float Baseline() const { return FBaseline; }
    // How far a super- or subscript run is moved down (up when negative).
    float Position() const { return ftPosition; }

    // --- measuring (font_item.cpp) ---
    // Under the document's justification a space is wider by its extra.
    float CharWidth(QChar ch) const;
    // Trailing spaces count.
    float TextWidth(QStringView run) const;

    // --- drawing (font_item_draw.cpp), through the context's canvas ---
    // A run with its base line at y, under the style CurrentUnderline and the
    // format's strike-out; the advance.
    float TextOut(TDGDibContext& context, float x, float y, QStringView run) const;
    // Lines of text broken at spaces to fit rt and at CR, LF and NUL, drawn
    // inside it: alignment 1 centred, 2 right, 3 justified (a paragraph's
    // last line left), any other left. The height of the lines.
    float DrawText(TDGDibContext& context, const QRectF& rt, QStringView text, uint8_t alignment);
    // The leader of a tab from x1 to x2 on the base line y: style 1 dots,
    // 2 hyphens, 3 underscores, one character's width apart; other styles
    // draw nothing.
    void DrawLeader(TDGDibContext& context, int x1, int x2, int y, uint8_t style) const;

    // The underline of the next drawn run, set by the line drawer: a style of
    // the canvas helper's underline (0 none) and its colour.
    uint16_t CurrentUnderline = 0;
    TColor CurrentUnderlineColor = 0;

private:
    // The run's advance in device pixels; each piece between spaces is handed
    // to draw with its offset from the run's start when draw is given.
    double RunAdvance(QStringView run, const std::function<void(QStringView piece, double x)>& draw) const;
    // The run's text alone, its base line at y; the advance in document units.
    float DrawRun(QPainter& canvas, float x, float y, QStringView run) const;
    float Scale() const;
    float JustifySpaceExtra() const;
    // The text as the engine takes it: text of the "Symbol" face is in the
    // symbol-font encoding, which no font here has, and is drawn as the
    // Unicode characters it shows.
    QString Shown(QStringView text) const;
    // Where the line from start ends in DrawText: the index of the character
    // it breaks at, or the text's end.
    qsizetype DrawTextLineEnd(QStringView text, qsizetype start, float width) const;

    TCharFormat FAttributes;
    int32_t FEmSize = 0;
    TFaceName FEmFontname;
    TColor FEmColor = 0;
    float ftPosition = 0;
    std::unique_ptr<TTextEngine> FLayout;
    float FFontHeight = 0;
    float FBaseline = 0;
    float FSpaceWidth = 0;  // device pixels
    float FAWidth = 0;      // device pixels: "a", which measures trailing spaces
    TColor FTextColor = 0;
    bool FSymbolText = false;
    TFEFontCreateFontEvent FOnCreateFont;
    TEditorInfo* EditorInfo = nullptr;  // the document owns the item, or the object that does
};

}  // namespace kv
