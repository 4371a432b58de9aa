#include "documents/fonts/font_item.h"

#include "canvas/text_engine.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/layout/break_counts.h"
#include "documents/model/char_classes.h"
#include "documents/model/editor_info.h"
#include "graphics/draw/canvas_helper.h"
#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"

#include <QPainter>
#include <algorithm>

namespace kv {

namespace {

constexpr uint16_t FullOpacity = 100;
// Positions of a line are 16-bit document pixels: a leader never runs
// further, however far the data put its tab stop.
constexpr float MaxLeaderLength = 32768;

}  // namespace

float TFontItem::DrawRun(QPainter& canvas, float x, float y, QStringView run) const
{
    const double s = Scale();
    // Whole device pixels and half a pixel in, where the text canvas puts
    // its runs too.
    const QPointF origin(RoundHalfEven(x * s) + 0.5, RoundHalfEven((y - FBaseline) * s) + 0.5);
    const QColor color = CanvasColor(FTextColor);
    canvas.setOpacity(1);
    const double advance = RunAdvance(run, [&](QStringView piece, double at) {
        FLayout->DrawText(canvas, origin + QPointF(at, 0), Shown(piece), color);
    });
    return float(advance / s);
}

float TFontItem::TextOut(TDGDibContext& context, float x, float y, QStringView run) const
{
    if (!FLayout)
        return 0;
    QPainter* canvas = context.Canvas();
    if (!canvas)
        return TextWidth(run);
    const float b = y + ftPosition;
    const float advance = DrawRun(*canvas, x, b, run);
    const float s = Scale();
    const int left = RoundHalfEven(x * s), width = RoundHalfEven(advance * s);
    if (CurrentUnderline != 0)
        TCanvasHelper::DrawUnderline(*canvas, float(left), float(RoundHalfEven(b * s)), width, 0, CurrentUnderline,
                                     RoundHalfEven(2 * s), RoundHalfEven(s), CurrentUnderlineColor, FullOpacity);
    if (FAttributes.ftStrikethrough != 0) {
        const int ascent = RoundHalfEven(FBaseline * s);
        TCanvasHelper::DrawStrikeOut(*canvas, float(left), float(RoundHalfEven((b - FBaseline) * s)), width,
                                     ascent, FAttributes.ftStrikethrough, RoundHalfEven(FBaseline * s / 4),
                                     RoundHalfEven(s), FAttributes.ftStrikeColor, FullOpacity);
    }
    return advance;
}

void TFontItem::DrawLeader(TDGDibContext& context, int x1, int x2, int y, uint8_t style) const
{
    static constexpr char16_t Leaders[] = {u'.', u'-', u'_'};
    QPainter* canvas = context.Canvas();
    if (!FLayout || !canvas || style < 1 || style > 3)
        return;
    const QChar c = Leaders[style - 1];
    const float w = CharWidth(c);
    if (!(w > 0))
        return;
    // One run of the copies: each is one width after the one before, as
    // copies drawn one by one would stand, and the text is shaped once.
    const float end = std::min(float(x2), x1 + MaxLeaderLength);
    qsizetype copies = 0;
    for (float at = x1 + w; at + w < end; at += w)
        ++copies;
    if (copies > 0)
        DrawRun(*canvas, x1 + w, float(y), QString(copies, c));
}

qsizetype TFontItem::DrawTextLineEnd(QStringView text, qsizetype start, float width) const
{
    qsizetype lineEnd = start;
    while (lineEnd < text.size() && !IsLineEndChar(text[lineEnd].unicode()))
        ++lineEnd;
    if (TextWidth(text.sliced(start, lineEnd - start)) <= width)
        return lineEnd;
    qsizetype lastFit = -1;
    for (qsizetype i = start; i < lineEnd; ++i) {
        if (text[i] != u' ')
            continue;
        if (TextWidth(text.sliced(start, i - start)) > width)
            break;
        lastFit = i;
    }
    // A first word wider than the box makes the rest of the paragraph one
    // line, cut by the clip.
    return lastFit >= 0 ? lastFit : lineEnd;
}

float TFontItem::DrawText(TDGDibContext& context, const QRectF& rt, QStringView text, uint8_t alignment)
{
    QPainter* canvas = context.Canvas();
    if (!FLayout || !canvas || text.isEmpty())
        return 0;
    TEditorFonts& fonts = *EditorInfo->eiFonts;
    const float s = Scale();
    canvas->save();
    canvas->setClipRect(QRectF(rt.left() * s, rt.top() * s, rt.width() * s, rt.height() * s), Qt::IntersectClip);
    const float width = float(RoundHalfEven(rt.right()) - RoundHalfEven(rt.left()));
    float baseline = float(rt.top()) + FBaseline, height = 0;
    // The count of characters left falls by one for each break, so a text
    // that ends in CR LF gets an empty last line, as stored boxes were drawn.
    qsizetype left = text.size(), start = 0;
    while (left > 0 && start <= text.size()) {
        fonts.SetFontJustification(0, 0);
        const qsizetype end = DrawTextLineEnd(text, start, width);
        const QStringView line = text.sliced(start, end - start);
        const float w = TextWidth(line);
        float x = float(rt.left());
        if (alignment == 1) {
            x += (float(rt.width()) - w) / 2;
        } else if (alignment == 2) {
            x = float(rt.right()) - w;
        } else if (alignment == 3 && end < text.size() && !IsLineEndChar(text[end].unicode())) {
            const int breaks = CountSpaces(line);
            if (breaks > 1)
                fonts.SetFontJustification(TruncSat(rt.width() - w), breaks);
        }
        TextOut(context, x, baseline, line);
        height += FFontHeight;
        baseline += FFontHeight;
        left -= line.size() + 1;
        const bool crLf = end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n';
        start = end + (crLf ? 2 : 1);
    }
    fonts.SetFontJustification(0, 0);
    canvas->restore();
    return height;
}

}  // namespace kv
