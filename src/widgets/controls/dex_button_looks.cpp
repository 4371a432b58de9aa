/*
 * Composes the image of each button state that paintEvent later stretches into the widget.
 * BuildLooks prepares an image and a canvas per state, and ComposeState lays down background,
 * glyph and caption in that order, each over the one before. Two coordinate systems meet here:
 * calls on TDibCanvas take button units, because the canvas was given the content scale, while
 * calls on its QPainter take pixels and need the scale multiplied in.
 */
#include "widgets/controls/dex_button.h"

#include "graphics/draw/canvas_helper.h"
#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/images/picture_part.h"

#include <QPainter>
#include <algorithm>

namespace kv {

namespace {

bool Highlighted(uint8_t state)
{
    return state == dbsPressed || state == dbsHot;
}

// The alignment counts only for blTwoPic; every other layout fixes the caption's place by itself.
// Options with dtoWordBreak carry no vertical centring, which DrawCaption makes up for where it
// measures the text.
TDibFontDrawTextOptions CaptionOptions(TPicButtonLayout layout, TButtonTextAlign align)
{
    switch (layout) {
    case blLeft:
    case blRight: return dtoLeft | dtoVCenter;
    case blTop:
    case blBottom: return dtoCenter | dtoWordBreak;
    case blWrapLeft:
    case blWrapRight: return dtoLeft | dtoWordBreak;
    case blTwoPic: break;
    }
    switch (align) {
    case baLeft: return dtoLeft | dtoVCenter;
    case baRight: return dtoRight | dtoVCenter;
    case baBottom: return dtoCenter | dtoBottom;
    case baCenter:
    case baTop: break;
    }
    return dtoCenter | dtoVCenter;
}

}  // namespace

void TDexButton::DrawGlyph(QPainter& canvas, const TDEXBitmap& picture, float a, float b, int i, float opacity,
                           float scale) const
{
    const TDibObject* dib = picture.Drawable();
    if (!dib)
        return;
    if (picture.HasFrameList()) {
        // The frame's own scale is the holder's; the button shows it at
        // GlyphScale, which for a shared image need not be the holder's.
        canvas.save();
        // The translation is undone by restore, so it does not shift what is painted next.
        canvas.translate(double(a) * scale, double(b) * scale);
        picture.DrawFrame(canvas, 0, 0, i, opacity, scale * picture.Scale() / FDexScale);
        canvas.restore();
        return;
    }
    // A strip 120 pixels wide with 4 glyphs gives columns of 30, and glyph 2 starts at 60. The
    // division drops a remainder, so a width of 122 leaves the last 2 pixels unused.
    const int c = dib->Width() / std::max(FNumGlyph, 1);
    // Picture pixels to target pixels: at a scale of 1.5 and a glyph scale of 2 this is 0.75, and
    // a 30 pixel column is drawn 22.5 wide.
    const double k = double(scale) / FDexScale;
    DrawPicturePart(canvas, *dib, QRectF(i * c, 0, c, dib->Height()),
                    QRectF(double(a) * scale, double(b) * scale, c * k, dib->Height() * k), opacity);
}

void TDexButton::BuildLooks()
{
    // A button of 64 by 25 units at a content scale of 1.25 gets an image of 80 by 31 pixels.
    const int w = RoundHalfEven(width() * double(FContentScale));
    const int h = RoundHalfEven(height() * double(FContentScale));
    // Composed in the order the original made them; every state gets its own.
    for (const uint8_t state : {dbsNormal, dbsPressed, dbsHot, dbsDisabled}) {
        QImage& look = FLooks[state];
        // A zero side would make a null image, which paintEvent takes for a look not yet composed.
        look = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it must be cleared before anything is
        // blended over it.
        look.fill(Qt::transparent);
        const std::unique_ptr<TDibCanvas> canvas = TDibCanvas::CreateFromBitmap(&look);
        canvas->SetScaleFactor(FContentScale);
        canvas->SetUseDibFont(FUseDibFont);
        // The canvas reads sizes as points; a caption for the platform's
        // layout gives its size in units.
        TCanvasFont font = FFont;
        // A size of 16 units becomes 12 points.
        if (!FUseDibFont)
            font.Size = FFont.Size * 72 / 96;
        canvas->SetFont(font);
        // If the scene does not begin, the look stays transparent but not null, so it is not tried
        // again until Refresh.
        if (canvas->BeginScene()) {
            ComposeState(*canvas, state);
            canvas->EndScene();
        }
    }
}

void TDexButton::ComposeState(TDibCanvas& canvas, uint8_t state) const
{
    QPainter& painter = *canvas.Canvas();
    // The handler replaces background, glyph and caption alike. It runs once per state when the
    // looks are built, not at each paint.
    if (FOwnerDraw && OnDrawItem) {
        OnDrawItem(const_cast<TDexButton&>(*this), painter, state);
        return;
    }
    const TDEXBitmap* picture = Picture();
    if (!picture) {
        DrawBackground(canvas, state);
    } else if (FLayout != blTwoPic) {
        DrawBackground(canvas, state);
        DrawGlyphByLayout(painter, *picture, state);
    } else {
        // In blTwoPic the picture stands in for the background, and the caption goes on top of it.
        DrawGlyph(painter, *picture, 0, 0, GlyphIndex(state), 1, FContentScale);
    }
    if (!FText.isEmpty())
        DrawCaption(canvas, state);
}

void TDexButton::DrawBackground(TDibCanvas& canvas, uint8_t state) const
{
    const bool high = Highlighted(state);
    const TColor fill = high ? FColors.HighlightColor() : FColors.BackColor();
    const TColor line = high ? FColors.HighOutlineColor() : FColors.OutlineColor();
    // Pressed and hot are filled even when Fill is off, so the highlight shows.
    const bool doFill = FFill || high;
    if (FCircle) {
        QPainter& painter = *canvas.Canvas();
        const double cs = FContentScale;
        const double pen = FLineWidth * cs;
        const double side = std::min(width(), height()) * cs;
        const QRectF square(0, 0, side, side);
        painter.setOpacity(1);
        if (doFill) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(CanvasColor(fill));
            painter.drawEllipse(square);
        }
        if (FHasOutline) {
            painter.setPen(QPen(CanvasColor(line), pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            // The pen straddles its path, so the path moves in by half the pen: with a pen of 4
            // pixels it lies 2 inside, and the stroke's outer edge touches the square.
            painter.drawEllipse(square.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        }
        return;
    }
    const QRectF local(0, 0, width(), height());
    // An outline 3 units wide pulls the fill in by 1.5 on each side; with no outline the fill
    // reaches the edges.
    const double half = FHasOutline ? FLineWidth / 2.0 : 0;
    if (doFill)
        canvas.FillRect(local.adjusted(half, half, -half, -half), FXRadius, FYRadius, FCorners,
                        ColorToAlphaColor(fill), 1);
    if (FHasOutline)
        canvas.Rectangle(local, FXRadius, FYRadius, FCorners,
                         QPen(CanvasColor(line), FLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin), 1,
                         FCornerType);
}

void TDexButton::DrawGlyphByLayout(QPainter& canvas, const TDEXBitmap& picture, uint8_t state) const
{
    const double W = width(), H = height();
    const QSizeF glyph = GlyphSize();
    const double gw = glyph.width(), gh = glyph.height();
    const int p = state == dbsPressed ? 1 : 0;
    const float o = state == dbsDisabled ? FDisabledOpacity : 1.0f;
    if (FText.isEmpty()) {
        // Several glyphs show the state by their picture and stay in place at full opacity. A
        // single glyph moves one unit down and right when pressed and fades by DisabledOpacity
        // when disabled.
        if (FNumGlyph > 1)
            DrawGlyph(canvas, picture, float((W - gw) / 2), float((H - gh) / 2), GlyphIndex(state), 1,
                      FContentScale);
        else
            DrawGlyph(canvas, picture, RoundHalfEven((W - gw) / 2 + p), RoundHalfEven((H - gh) / 2 + p), 0, o,
                      FContentScale);
        return;
    }
    const double m = FMargin;
    QPointF at;
    // The glyph keeps the margin plus 2 units from its edge: for blRight, a width of 100, a glyph
    // of 16 and a margin of 4 put it at 78, ending at 94. The default case serves blLeft and
    // blWrapLeft, as ComposeState sends blTwoPic elsewhere.
    switch (FLayout) {
    case blRight:
    case blWrapRight: at = QPointF(W - gw - 2 + p - m, (H - gh) / 2 + p); break;
    case blTop: at = QPointF((W - gw) / 2 + p, p + m + 2); break;
    case blBottom: at = QPointF((W - gw) / 2 + p, H - gh - 2 + p - m); break;
    default: at = QPointF(p + m + 2, (H - gh) / 2 + p); break;
    }
    // One glyph shows the press by moving once more.
    const int index = FNumGlyph > 1 ? p : 0;
    // With a margin of 4 at the left, a single glyph sits at 6 and moves to 8 when pressed: one
    // unit from p in the position and one from here.
    const int shift = FNumGlyph > 1 ? 0 : p;
    DrawGlyph(canvas, picture, RoundHalfEven(at.x()) + shift, RoundHalfEven(at.y()) + shift, index, o,
              FContentScale);
}

void TDexButton::DrawCaption(TDibCanvas& canvas, uint8_t state) const
{
    TColor color = FColors.TextNormal();
    switch (state) {
    case dbsPressed: color = FColors.TextPressed(); break;
    case dbsDisabled: color = FColors.TextDisabled(); break;
    case dbsHot: color = FColors.TextHot(); break;
    default: break;
    }
    canvas.SetTextColor(color);
    canvas.SetOpacity(RoundHalfEven<uint16_t>(double(FFontOpacity) * 100));
    const bool pressed = state == dbsPressed;
    // A round button ignores layout and alignment and centres the caption in its square, moved by
    // 2 units while pressed.
    if (FCircle) {
        const double side = std::min(width(), height());
        const double shift = pressed ? 2 : 0;
        canvas.DrawText(QRectF(shift, shift, side, side), FText, dtoCenter | dtoVCenter);
        return;
    }
    const QSizeF glyph = GlyphSize();
    const double gw = glyph.width(), gh = glyph.height(), m = FMargin;
    QRectF r(0, 0, width(), height());
    switch (FLayout) {
    case blLeft:
    case blWrapLeft: r.setLeft(r.left() + gw + m); break;
    case blRight:
    case blWrapRight: r.setRight(r.right() - gw - m); break;
    case blTop: r.setTop(r.top() + gh + m); break;
    case blBottom: r.setBottom(r.bottom() - gh - m); break;
    case blTwoPic: break;
    }
    // For blLeft with a glyph of 16 and a margin of 4, the text starts at 22, just where
    // DrawGlyphByLayout ends the glyph.
    r.adjust(2, 2, -2, -2);
    if (pressed)
        r.translate(1, 1);
    const TDibFontDrawTextOptions options = CaptionOptions(FLayout, FAlign);
    const bool wrapped = FLayout == blWrapLeft || FLayout == blWrapRight;
    const bool stacked = (FLayout == blTop || FLayout == blBottom) && gh == 0;
    // Word-broken captions have no vertical centring of their own.
    if (wrapped || stacked) {
        // Measured with the same options as the drawing, so the line breaks agree. Text 20 high in
        // a space of 30 starts 5 lower; text taller than the space starts above it and overhangs
        // evenly.
        const double height = canvas.DrawText(r, FText, options | dtoCalculate);
        r.setTop(r.top() + (r.height() - height) / 2);
    }
    canvas.DrawText(r, FText, options);
}

}  // namespace kv
