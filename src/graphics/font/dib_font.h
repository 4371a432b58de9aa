#pragma once

#include "graphics/draw/colors.h"
#include "graphics/font/dib_font_header.h"
#include "graphics/font/glyph_tint.h"

#include <QFlags>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

class QIODevice;
class QPainter;

namespace kv {

// Filled by the text canvas while it justifies a line; every font reads the
// same record. The font uses dfJustifyAdd, dfJustifyRunning and
// dfJustifyRunningGetWidth only.
struct TTextJustificationInfo {
    int32_t dfJustifyAdd = 0;  // pixels added to every space
    int32_t dfJustifyError = 0;
    int32_t dfJustifyRunning = 0;          // spaces still to be drawn one pixel wider
    int32_t dfJustifyRunningGetWidth = 0;  // spaces still to be measured one pixel wider
    int32_t JustifyAdd = 0;
    int32_t JustifyError = 0;
    int32_t JustifyRunning = 0;
    int32_t JustifyRunningGetWidth = 0;
};

TTextJustificationInfo& DibFontJustification();

enum TDibFontDrawTextOption {
    dtoLeft = 1 << 0,
    dtoCenter = 1 << 1,
    dtoRight = 1 << 2,
    dtoTop = 1 << 3,
    dtoVCenter = 1 << 4,
    dtoBottom = 1 << 5,
    dtoWordBreak = 1 << 6,
    dtoCalculate = 1 << 7,
    dtoBaseline = 1 << 8,
};
Q_DECLARE_FLAGS(TDibFontDrawTextOptions, TDibFontDrawTextOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDibFontDrawTextOptions)

// One glyph image of the colour cache and the font colour it shows.
struct TDibFontColorItem {
    TColor Color = 0;
    QImage Bitmap;
};

// Where FindLineBreak ends a line: the line is [0, End) and the next one
// starts at Next. A space or line feed that breaks the line lies between the
// two; a hyphen or dash stays on the line.
struct TLineBreak {
    qsizetype End = 0;
    qsizetype Next = 0;
};

// A bitmap font: one glyph image holding every glyph, optional outline and
// shadow images of the same layout, and the metrics and places of the glyphs.
// It draws text glyph by glyph, measures it, breaks it into lines and finds
// the word under a point.
class TDibFont {
public:
    // The request a shared font was made for.
    struct TDibFontInfo {
        QString dfiName;
        int32_t dfiSize = 0;
        bool dfiBold = false;
        bool dfiItalic = false;
        bool dfiUnderline = false;
        bool dfiInfoIsValid = false;
    };

    TDibFont();
    TDibFont(const TDibFont&) = delete;
    TDibFont& operator=(const TDibFont&) = delete;

    // Files are named as data names them, inside a folder: the name goes
    // through ResolveDataFileName, so it never leads out of the folder.

    // Reading (dib_font_reader.cpp). On false the font holds no images and
    // LastError() says why.
    bool LoadFromFile(const QString& folder, QStringView name);
    // Reads from the device's position, at most `limit` bytes when limit >= 0.
    bool LoadFromStream(QIODevice& f, qint64 limit = -1);
    // The font name of a font file without loading it; empty for a file that
    // is not a font. The device is left after the header.
    static QString GetFontname(QIODevice& f);
    const QString& LastError() const { return FLastError; }

    // Writes a mask font in the current format, adding ".dfu" to a name
    // without extension; a colour font cannot be written (dib_font_writer.cpp).
    bool SaveToFile(const QString& folder, QStringView name);

    // A font's images from picture files, whose red component is the
    // coverage of black glyphs (dib_font_pictures.cpp). False when the
    // picture does not load; the font then has no such image.
    bool LoadFontImage(const QString& folder, QStringView name);
    bool LoadOutlineImage(const QString& folder, QStringView name);
    bool LoadShadowImage(const QString& folder, QStringView name);

    // Drawing and measuring (dib_font_text.cpp).
    float WriteText(float X, float Y, QStringView text, QPainter* canvas);
    float CharWidth(char16_t ch);
    float TextWidth(QStringView text);

    // Lines and words (dib_font_layout.cpp).
    TLineBreak FindLineBreak(const QRectF& Rt, QStringView text);
    float DrawText(QPainter* canvas, const QRectF& Rt, QStringView st, TDibFontDrawTextOptions Flag);
    QString GetWordInText(const QRectF& Rt, QStringView st, TDibFontDrawTextOptions Flag, QPoint AtPos);
    int32_t CalcText(const QRectF& Rt, QStringView st);

    // Colours and images (dib_font.cpp).
    void SetFontImage(QImage bm);
    void SetColor(TColor color, TColor outlineColor);
    // A shared font given back by one user returns to its first cached image.
    void Clean();

    QImage FontBitmap() const;
    const QImage& OutlineBitmap() const { return FOImg; }
    void SetOutlineBitmap(QImage bm) { FOImg = std::move(bm); }
    const QImage& ShadowBitmap() const { return FSImg; }
    void SetShadowBitmap(QImage bm) { FSImg = std::move(bm); }
    int ColorItemCount() const { return int(FColorItems.size()); }

    TColor FontColor() const { return FColor; }
    void SetFontColor(TColor value);
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    bool Outline() const { return FOutline; }
    void SetOutline(bool value) { FOutline = value; }
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value) { FShadow = value; }
    int32_t ShadX() const { return FShadX; }
    void SetShadX(int32_t value) { FShadX = value; }
    int32_t ShadY() const { return FShadY; }
    void SetShadY(int32_t value) { FShadY = value; }

    // −1 subscript, 0 normal, 1 superscript: script text is drawn at 2/3.
    int32_t ScripMode() const { return FScripMode; }
    void SetScripMode(int32_t value);
    float Scale() const { return FScale; }

    const TDibFontFileHeader& Header() const { return FHeader; }
    int32_t TextHeight() const { return FHeader.dfHeight + FHeader.dfExternalLeading; }
    int32_t Baseline() const { return FHeader.dfBaseline + FHeader.dfExternalLeading; }
    int32_t ExternalLeading() const { return FHeader.dfExternalLeading; }
    bool OldVersion() const { return FOldVersion; }

    TDibFontInfo FontInfo;
    bool SpecialFontWithAlpha = false;  // the glyph image is a colour image
    bool Designing = false;             // keep missing glyphs empty on loading
    TTextJustificationInfo* JustificationInfo;
    int32_t Kerning = 0;  // pixels taken from every advance but the space's
    int32_t Leading = 0;  // line gap for the text canvas
    int32_t Extra = 0;
    uint16_t ShadowOpacity = 100;  // percent of Opacity
    bool Underline = false;
    uint16_t UnderlineStyle = 1;
    TColor UnderlineColor = 0;
    int32_t StrokeStyle = 0;  // 0: no strike-out
    TColor StrokeColor = 0;
    TColor BackColor = 0xFFFFFF;
    uint32_t BkMode = 0;
    uint16_t Opacity = 100;  // percent
    int32_t tmAscent = 0;    // most negative accent dy, or 0
    int32_t tmDescent = 0;

private:
    struct TPass;

    void Reset();
    // The channels of a mask font with the images it holds.
    uint8_t MaskChannels() const;
    float Advance(int glyph, int32_t& running) const;
    float DrawGlyph(const TPass& pass, float x, float y, int glyph, bool accent);
    float DrawChar(const TPass& pass, float x, float y, char16_t ch);
    float WritePass(const TPass& pass, float X, float Y, QStringView text);
    float LineLeft(const QRectF& Rt, float width, TDibFontDrawTextOptions Flag, float margin) const;
    float LineTop(const QRectF& Rt, TDibFontDrawTextOptions Flag) const;
    QString WordAt(float s, QStringView text, int x);

    bool FFirstTime = true;
    std::vector<TDibFontColorItem> FColorItems;
    int FFontImg = -1;  // index of the glyph image in use in FColorItems
    QImage FOImg;
    QImage FSImg;
    TColor FColor = 0;
    TColor FOutlineColor = 0;
    TColor FShadowColor = 0;
    bool FOutline = false;
    bool FShadow = false;
    bool FOldVersion = false;
    float FFontScale = 1.0f;
    float FScale = 1.0f;
    int32_t FScripMode = 0;
    float FScriptScale = 1.0f;
    TDibFontFileHeader FHeader;
    int32_t FShadX = 0;
    int32_t FShadY = 0;
    QString FLastError;
    // Tinted copies of the three images, one per colour drawn lately.
    TTintCache FGlyphTints;
    TTintCache FOutlineTints;
    TTintCache FShadowTints;
};

}  // namespace kv
