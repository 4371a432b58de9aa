/*
 * Draws a miniature of one paragraph format: a ruler, a shaded and bordered band, three grey lines
 * for the text, the bullet and the set tab stops. Horizontal measures shrink with the page width,
 * while the rows sit at fixed distances from the top. The parts are painted from back to front, so
 * the band comes before the border and the lines, and the ticks go over the ruler.
 */
#include "documents/paragraphs/paragraph_item.h"

#include "documents/layout/border_drawing.h"
#include "graphics/draw/canvas_helper.h"
#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"

#include <QPainter>

namespace kv {

namespace {

constexpr double PixelsPerInch = 96;
const QColor Silver = QColor::fromRgba(0xFFC0C0C0);
// Rows of the miniature below its top: the ruler, the paragraph's band, its
// three lines of text, the bullet's line and the tab ticks.
constexpr int RulerHeight = 8;
constexpr int BandTop = 9;
constexpr int LineRows[] = {18, 26, 34};
constexpr int BulletRow = 27;
constexpr int BulletLineHeight = 16;
// The ticks fill the lowest two of the ruler's eight rows.
constexpr int TickTop = 6;
constexpr int TickBottom = 8;
// How far the lines keep off a bordered side, off the right end, and how much
// shorter the last line is.
constexpr int BorderedInset = 8;
constexpr int RightGap = 2;
constexpr int LastLineShorter = 20;

}  // namespace

void TParagraphItem::PreviewPara(TDGDibContext& context, const TRect& rt, int width, float scale)
{
    // A width of 0 would divide by zero in k below.
    QPainter* canvas = context.Canvas();
    if (!canvas || width <= 0)
        return;
    const TParaFormat& f = FAttributes;
    // The factor from document pixels to preview pixels, with 5 pixels held back. A rectangle 205
    // wide for a page of 800 gives 0.25, so one inch takes 24 pixels.
    const double k = (rt.Right - rt.Left - 5) / double(width);
    const auto inches = [k](double v) { return v * PixelsPerInch * k; };
    const auto at = [scale](double x, double y) { return QPointF(x * scale, y * scale); };
    const bool hangingBullet = f.ptBullet.blPresent && f.ptBullet.blHanging;
    canvas->setOpacity(1);

    canvas->fillRect(QRectF(at(rt.Left, rt.Top), at(rt.Right, rt.Top + RulerHeight)), Silver);

    const double indent = rt.Left + inches(f.ptIndent.inLeft);
    double bandLeft = indent;
    // The band must take in whatever stands left of the indent: the hanging bullet's area, or else
    // a hanging first line. A positive inFirst moves only the first line of text.
    if (hangingBullet)
        bandLeft -= inches(f.ptBullet.blIndent);
    else if (f.ptIndent.inFirst < 0)
        bandLeft += inches(f.ptIndent.inFirst);
    const TRect band{RoundHalfEven(bandLeft), rt.Top + BandTop, rt.Right, rt.Bottom};
    canvas->fillRect(QRectF(at(band.Left, band.Top), at(band.Right, band.Bottom)), CanvasColor(f.ptShading));
    DrawBorder(context, band, f.ptBorder, scale);

    // The lines start from the text indent and not from the band's left edge, which may lie
    // further out.
    const double lineLeft = indent + (f.ptBorder.btLeft.beStyle != 0 ? BorderedInset : 0);
    const double lineRight =
        rt.Right - inches(f.ptIndent.inRight) - (f.ptBorder.btRight.beStyle != 0 ? BorderedInset : 0) - RightGap;
    // A hanging bullet stands in its own area, so the first line starts level with the others, as
    // in GetParaInfo.
    const double firstLeft = hangingBullet ? lineLeft : lineLeft + inches(f.ptIndent.inFirst);
    canvas->setPen(QPen(Silver, 3 * scale, Qt::SolidLine, Qt::FlatCap));
    canvas->drawLine(at(firstLeft, rt.Top + LineRows[0]), at(lineRight, rt.Top + LineRows[0]));
    canvas->drawLine(at(lineLeft, rt.Top + LineRows[1]), at(lineRight, rt.Top + LineRows[1]));
    canvas->drawLine(at(lineLeft, rt.Top + LineRows[2]), at(lineRight - LastLineShorter, rt.Top + LineRows[2]));

    if (f.ptBullet.blPresent)
        DrawBullet(context, float(firstLeft), float(rt.Top + BulletRow), BulletLineHeight, scale);

    canvas->setOpacity(1);
    canvas->setPen(QPen(Qt::white, scale, Qt::SolidLine, Qt::FlatCap));
    for (const TTab& tab : f.ptTabs) {
        // Default stops are left off the ruler, which shows just the stops that were set.
        if (tab.tbDefault)
            continue;
        const double x = rt.Left + inches(tab.tbPosition);
        canvas->drawLine(at(x, rt.Top + TickTop), at(x, rt.Top + TickBottom));
    }
}

}  // namespace kv
