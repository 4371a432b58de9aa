#include "graphics/font/dib_font.h"

#include "graphics/draw/canvas_helper.h"
#include "platform/rounding.h"

#include <QPainter>

namespace kv {

// What one pass of WriteText draws with: the shadow, outline or glyph image
// (already tinted in tint mode), its opacity in percent and the colour of its
// strike-out lines.
struct TDibFont::TPass {
    QPainter* Canvas;
    const QImage* Image;
    uint16_t Opacity;
    TColor StrokeColor;
};

float TDibFont::Advance(int glyph, int32_t& running) const
{
    const TDibFontGlyphEntry& e = FHeader.dfTable[size_t(glyph)];
    if (e.Width == 0)
        return 0;
    if (glyph != GlyphSpace)
        return e.Width - e.A - e.C - float(Kerning);
    float width = float(e.Width + JustificationInfo->dfJustifyAdd);
    if (running > 0) {
        width += 1;
        --running;
    }
    return width;
}

float TDibFont::DrawGlyph(const TPass& pass, float x, float y, int glyph, bool accent)
{
    const TDibFontGlyphEntry& e = FHeader.dfTable[size_t(glyph)];
    if (e.Width == 0)
        return 0;
    const float advance = Advance(glyph, JustificationInfo->dfJustifyRunning);
    const float top = y + float(FHeader.dfExternalLeading);
    pass.Canvas->drawImage(QRectF(x - e.A, top, e.Width * FScale, FHeader.dfHeight * FScale), *pass.Image,
                           QRectF(e.X, e.Y, e.Width, FHeader.dfHeight));
    if (!accent && StrokeStyle != 0)
        TCanvasHelper::DrawStrikeOut(*pass.Canvas, x - e.A, top, RoundHalfEven(advance), Baseline(),
                                     uint16_t(StrokeStyle), 0, 1, pass.StrokeColor, pass.Opacity);
    return advance * FScale;
}

float TDibFont::DrawChar(const TPass& pass, float x, float y, char16_t ch)
{
    const TGlyphRef ref = GlyphForChar(ch);
    if (ref.Glyph < 0)
        return 0;
    const float advance = DrawGlyph(pass, x, y, ref.Glyph, false);
    if (ref.Accent != 0) {
        const TDibFontAccent& offset = FHeader.dfAccents[size_t(ref.Composed)];
        DrawGlyph(pass, x + offset.dx, y + offset.dy, ref.Accent, true);
    }
    return advance;
}

// Strike-out lines set the same opacity again, so it is set once per pass.
float TDibFont::WritePass(const TPass& pass, float X, float Y, QStringView text)
{
    pass.Canvas->setOpacity(pass.Opacity / 100.0);
    float x = X;
    for (QChar ch : text)
        x += DrawChar(pass, x, Y, ch.unicode());
    return x - X;
}

float TDibFont::WriteText(float X, float Y, QStringView text, QPainter* canvas)
{
    if (!canvas || text.isEmpty())
        return 0;
    // In tint mode each pass draws through a copy of its image multiplied by
    // the pass's colour, and its strike-out lines are tinted the same way.
    const bool tint = DibFontColorMode() == fcmTint;
    const auto passOf = [&](TTintCache& tints, const QImage& image, TColor color, uint16_t opacity) {
        return TPass{canvas, tint ? &tints.Tinted(image, color) : &image, opacity,
                     tint ? TintedColor(StrokeColor, color) : StrokeColor};
    };
    // Every pass lays the text out alike: the spaces still to be drawn a pixel
    // wider are counted down by the glyph pass only.
    int32_t& running = JustificationInfo->dfJustifyRunning;
    const int32_t runningAtStart = running;

    canvas->save();
    canvas->setRenderHint(QPainter::SmoothPixmapTransform);
    if (FShadow && !FSImg.isNull()) {
        const auto opacity = RoundHalfEven<uint16_t>(ShadowOpacity * Opacity / 100.0);
        WritePass(passOf(FShadowTints, FSImg, FShadowColor, opacity), X + float(FShadX), Y + float(FShadY), text);
        running = runningAtStart;
    }
    if (FOutline && !FOImg.isNull()) {
        WritePass(passOf(FOutlineTints, FOImg, FOutlineColor, Opacity), X, Y, text);
        running = runningAtStart;
    }
    float width = 0;
    const QImage* glyphs = FFontImg >= 0 ? &FColorItems[size_t(FFontImg)].Bitmap : nullptr;
    if (glyphs && !glyphs->isNull())
        width = WritePass(passOf(FGlyphTints, *glyphs, FColor, Opacity), X, Y, text);
    if (Underline)
        TCanvasHelper::DrawUnderline(*canvas, X, Y + float(Baseline() + 2 + FHeader.dfExternalLeading),
                                     RoundHalfEven(width), 0, UnderlineStyle, 0, 1, UnderlineColor, Opacity);
    canvas->restore();
    return width;
}

float TDibFont::CharWidth(char16_t ch)
{
    const TGlyphRef ref = GlyphForChar(ch);
    if (ref.Glyph < 0)
        return 0;
    return Advance(ref.Glyph, JustificationInfo->dfJustifyRunningGetWidth) * FScale;
}

float TDibFont::TextWidth(QStringView text)
{
    // Measuring never uses up the counters that the drawing still needs.
    TTextJustificationInfo& info = *JustificationInfo;
    const TTextJustificationInfo saved = info;
    float width = 0;
    for (QChar ch : text)
        width += CharWidth(ch.unicode());
    info.dfJustifyAdd = saved.dfJustifyAdd;
    info.dfJustifyError = saved.dfJustifyError;
    info.dfJustifyRunning = saved.dfJustifyRunning;
    info.dfJustifyRunningGetWidth = saved.dfJustifyRunningGetWidth;
    return width;
}

}  // namespace kv
