/*
 * Draws a paragraph's bullet and the border around one of its lines. Positions come in document
 * pixels and are multiplied by scale when painted, whereas the glyph is made at device size, so
 * its width and height are divided by scale wherever they meet document pixels. BulletGlyph makes
 * the glyph on demand and BulletLeft places it for both DrawBullet versions.
 */
#include "documents/paragraphs/paragraph_item.h"

#include "canvas/symbols/symbol_object.h"
#include "documents/layout/border_drawing.h"
#include "documents/layout/line_info.h"
#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"

#include <QPainter>

namespace kv {

namespace {

constexpr double PixelsPerInch = 96;
// A bullet without a size is made at 12 points whatever the scale, as the
// stored documents show it.
constexpr float DefaultBulletSize = 12;

// Points of paragraph spacing as document pixels, whole pixels down.
int32_t PointsToPixels(int32_t points)
{
    // Multiplying first keeps the fraction until the division: 10 points give 960 / 72 = 13
    // pixels, where 96 / 72 alone would be cut to 1.
    return points * 96 / 72;
}

}  // namespace

const TSymbolObject& TParagraphItem::BulletGlyph(float scale)
{
    if (!FBullet) {
        const TBullet& b = FAttributes.ptBullet;
        const float size = b.blSize > 0 ? float(RoundHalfEven(b.blSize * scale)) : DefaultBulletSize;
        FBullet = TSymbolObject::CreateSymbol(b.blChar, size);
        FBullet->AlignOriginToZero();
    }
    return *FBullet;
}

float TParagraphItem::BulletLeft(float x, float scale)
{
    const float w = BulletGlyph(scale).Width() / scale;
    // Leaves the same gap on both sides. An indent of 0.3 inch is 28.8 pixels; a glyph 6.8 wide
    // leaves 11 on each side and starts at x - 17.8. A glyph wider than the indent sticks out
    // equally at both ends.
    return x - float(FAttributes.ptBullet.blIndent * PixelsPerInch - w) / 2 - w;
}

void TParagraphItem::DrawBullet(TDGDibContext& context, float y, const TLineInfo& line, float scale)
{
    QPainter* canvas = context.Canvas();
    if (!canvas)
        return;
    const float x = BulletLeft(float(line.tmRegion.Left), scale);
    const TSymbolObject& glyph = BulletGlyph(scale);
    const float top = y + line.tmBaseline + line.tmLineRegion.MoreHeight - glyph.Height() / scale;
    glyph.Draw(*canvas, QPointF(x * scale, top * scale), ColorToAlphaColor(FAttributes.ptBullet.blColor), 1);
}

void TParagraphItem::DrawBullet(TDGDibContext& context, float x, float y, int lineHeight, float scale)
{
    QPainter* canvas = context.Canvas();
    if (!canvas)
        return;
    const float left = BulletLeft(x, scale);
    const TSymbolObject& glyph = BulletGlyph(scale);
    // Here the height is already in device pixels, so only y is scaled: y 27 at scale 2 with a
    // glyph 10 high in a line of 16 gives 54 + 3 = 57.
    const float top = y * scale + (float(lineHeight) - glyph.Height()) / 2;
    glyph.Draw(*canvas, QPointF(left * scale, top), ColorToAlphaColor(FAttributes.ptBullet.blColor), 1);
}

void TParagraphItem::DrawParaBorder(TDGDibContext& context, const TLineInfo& line, float scale) const
{
    // A copy, because the styles cleared below concern this line alone and the format must stay as
    // it is.
    TBorder b = FAttributes.ptBorder;
    if (line.tmTopBorder)
        b.btTop.beStyle = 0;
    if (line.tmBottomBorder)
        b.btBottom.beStyle = 0;
    const bool endsPara = line.tmBreakPara || line.tmEndOfDoc;
    // A paragraph of a single line is both first and last, matches none of these cases and keeps
    // its top and bottom edges.
    if (line.tmFirstLine && !endsPara) {
        b.btBottom.beStyle = 0;
    } else if (endsPara && !line.tmFirstLine) {
        b.btTop.beStyle = 0;
    } else if (!line.tmFirstLine && !endsPara) {
        b.btTop.beStyle = 0;
        b.btBottom.beStyle = 0;
    }
    TRect box = line.tmParaRegion;
    // Spacing widens the box only at an edge that is not shared; an after-space of 12 points adds
    // 16 pixels.
    if (!line.tmBottomBorder && line.tmBreakPara)
        box.Bottom += PointsToPixels(FAttributes.ptAfter);
    if (!line.tmTopBorder && line.tmFirstLine)
        box.Top -= PointsToPixels(FAttributes.ptBefore);
    DrawBorder(context, box, b, scale);
}

}  // namespace kv
