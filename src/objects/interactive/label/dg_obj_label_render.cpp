// How a label turns its settings into pixels: the drawing mode, auto size,
// the rendering of fill, border, text and fractions into its own picture, and
// the per-frame draw, which only hands a picture to the drawing context.

#include "objects/interactive/label/dg_obj_label.h"

#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_context.h"
#include "graphics/draw/rect_drawing.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/label/label_layout.h"
#include "platform/rounding.h"
#include "scene/object/look_stamp.h"
#include "scene/object/scene_services.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QTransform>

namespace kv {
namespace {

// A label is in one of two modes: picture mode keeps its pixels in FDibText and draws them through
// a transform, direct mode keeps them in FDirectText and draws them at the position as they are.
// PrepareTextImage chooses the mode, RenderText fills the image through the shared steps of
// RenderCanvas, and Draw uses whichever image exists. Changed is the way in after a setting
// changes; it may resize the label first, and then the rendering comes from the resize. FDibCanvas
// is a work surface that has to be copied from before it shrinks again.
Q_LOGGING_CATEGORY(lcLabels, "kv.labels")

// Between renderings the canvas shrinks back, so idle labels hold no large surface.
constexpr int IdleCanvasSide = 20;
// Platform text renders at twice the size and is scaled down for smooth edges.
constexpr float PlatformScale = 2;
// The limit itself is excluded: nine characters can be drawn directly, ten take a picture.
constexpr int DirectTextLimit = 10;
// The text canvas's largest side: a label larger than that (a broken record,
// say) would make a picture of gigabytes that the canvas could never fill.
constexpr int32_t MaxPictureSide = 4096;
// Stands in for unlimited room when measuring: the height of the box for wrapped text, and both
// sides of the box for a single platform line.
constexpr float MeasureHeight = 2048;
// The frame that shows a label without fill or border to its author.
constexpr QRgb DesignFrameColor = 0xFFFF2000;

// Alpha stays full here because the label's opacity is passed to DrawFramedRect separately.
QColor Opaque(TColor color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

bool TDGObjLabel::HasFraction(const QString& text) const
{
    return FUseFraction && text.contains(u'/');
}

// DrawDirect knows only a position and an opacity, so each setting that needs a transform,
// wrapping or stacked fractions rules it out.
bool TDGObjLabel::CanDrawDirect() const
{
    const QString text = DisplayText();
    // A label that turns by itself needs the picture as much as a turned one:
    // the direct image is drawn unturned.
    return FUseDibFont && text.size() < DirectTextLimit && !FWrapText && FScaleX == 1 && FScaleY == 1 && !FSkew &&
        FAngle == 0 && FDelta == 0 && !FRocking && !HasFraction(text);
}

// Sets up the image for the chosen mode but renders nothing, so a call to RenderText has to
// follow. FDib borrows the object FDibText owns and is therefore cleared when that object goes. A
// label of unusable size keeps an emptied FDibText, which RenderText and DrawPicture pass over.
void TDGObjLabel::PrepareTextImage()
{
    if (CanDrawDirect()) {
        FDibText.reset();
        FDib = nullptr;
        FSensRegion = BoundsRect();
        return;
    }
    FDirectText.reset();
    if (!FDibText)
        FDibText = std::make_unique<TDibObject>(true);
    if (HasPictureSize())
        FDibText->SetSize(FWidth, FHeight);
    else
        FDibText->Clear();
    FDib = FDibText.get();
}

// Both sides must lie from 1 to 4096. A side of zero or less fails silently, while 4097 also logs
// a warning.
bool TDGObjLabel::HasPictureSize() const
{
    const bool fits = FWidth > 0 && FHeight > 0 && FWidth <= MaxPictureSide && FHeight <= MaxPictureSide;
    if (!fits && (FWidth > MaxPictureSide || FHeight > MaxPictureSide))
        qCWarning(lcLabels).noquote() << "label" << FName << "is" << FWidth << "x" << FHeight
                                      << "pixels, larger than a text picture can be: it shows nothing";
    return fits;
}

void TDGObjLabel::RebuildImage()
{
    PrepareTextImage();
    RenderText();
}

// Leaves an existing picture alone, even if its text is out of date; Changed is the call for that.
// Without a picture the mode is chosen afresh, so the label may still end up in direct mode.
void TDGObjLabel::EnsureImage()
{
    if (!FDibText)
        RebuildImage();
}

// The old size is kept to tell whether auto size altered it. Rendering here as well after a resize
// would do the same work twice.
void TDGObjLabel::Changed()
{
    const int32_t width = FWidth, height = FHeight;
    if (FAutoSize)
        AutoSizeToText();
    // A new size renders through AfterResize.
    if (FWidth == width && FHeight == height)
        RenderText();
}

float TDGObjLabel::TextBlockHeight(const QString& text, float width)
{
    QRectF rect(0, 0, width, MeasureHeight);
    if (FUseDibFont)
        return FDibCanvas->DrawText(rect, text, dtoWordBreak | dtoCalculate);
    return FDibCanvas->DrawFormatText(rect, text, dtoWordBreak | dtoCalculate);
}

float TDGObjLabel::TextLineWidth(const QString& text)
{
    if (FUseDibFont)
        return FDibCanvas->TextWidth(text);
    QRectF rect(0, 0, MeasureHeight, MeasureHeight);
    // With dtoCalculate nothing is painted; the rectangle is fitted to the text, and its width is
    // read back below.
    FDibCanvas->DrawFormatText(rect, text, dtoCalculate);
    return float(rect.width());
}

// An empty text keeps the present size. The font must be on the canvas before anything is
// measured. For a plain unwrapped line, a line height of 20.4 rounds to 20 and gives a label 24
// high.
void TDGObjLabel::AutoSizeToText()
{
    if (!FDibCanvas)
        return;
    const QString text = DisplayText();
    ApplyCanvasFont();
    if (text.isEmpty())
        return;
    const int32_t lineHeight = RoundHalfEven(FDibCanvas->LineHeight());
    ++FTextLayouts;
    if (HasFraction(text)) {
        TLabelFractions fractions(*FDibCanvas,
                                  {float(FWidth), float(FHeight), FAlign, FVAlign, FLineWidth, FFontColor});
        if (FWrapText)
            SetSize(FWidth, RoundHalfEven(fractions.Lines(text, true)));
        else
            SetSize(RoundHalfEven(fractions.Line(0, 0, text, true)) + 4, 2 * lineHeight);
    } else if (FWrapText) {
        // The width less 2 is the box DrawTextAt gives platform text, so the lines break at the
        // same places when measured and when drawn.
        SetSize(FWidth, RoundHalfEven(TextBlockHeight(text, float(FWidth - 2))) + 4);
    } else {
        SetSize(RoundHalfEven(TextLineWidth(text)) + 4, lineHeight + 4);
    }
}

// The box has the same size wherever it starts, so shadow, outline and text wrap alike and differ
// only by their shift.
void TDGObjLabel::DrawTextAt(float x, float y, const QString& text, TDibFontDrawTextOptions options)
{
    QRectF rect(QPointF(x, y), QPointF(x + float(FWidth) - 2, y + float(FHeight) - 2));
    FDibCanvas->DrawFormatText(rect, text, options);
}

void TDGObjLabel::DrawPlainText(const QString& text, TDibFontDrawTextOptions options)
{
    TDibCanvas& canvas = *FDibCanvas;
    if (FUseDibFont) {
        QRectF rect(0, 0, FWidth, FHeight);
        // Wrapped bitmap text is aligned vertically by moving the top of its box. With a height of
        // 100 and text 40 high, the middle starts at 30 and the bottom at 60.
        if (FWrapText && FVAlign != 0) {
            const float h = canvas.DrawText(rect, text, dtoWordBreak | dtoCalculate);
            rect.setTop(FVAlign == 1 ? (float(FHeight) - h) / 2 : float(FHeight) - h);
        }
        canvas.DrawText(rect, text, options);
        return;
    }
    if (FShadow) {
        canvas.SetTextColor(FShadColor);
        canvas.SetOpacity(uint16_t(std::clamp(FShadOpacity, 0, 100)));
        DrawTextAt(1 + float(FShadOffs), 1 + float(FShadOffs), text, options);
        // The shadow's opacity must not carry over to the outline and the text.
        canvas.SetOpacity(100);
    }
    if (FOutline) {
        canvas.SetTextColor(FOutColor);
        // The text is at (1, 1), so these eight copies start from 0 to 2 on each axis and surround
        // it by one pixel. The text goes on last and covers their middle.
        for (const auto& [dx, dy] :
             {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
            DrawTextAt(float(1 + dx), float(1 + dy), text, options);
    }
    canvas.SetTextColor(FCurrentColor);
    DrawTextAt(1, 1, text, options);
}

// Returns false when nothing was drawn, and the caller must then not copy the canvas. The order is
// fill, text, border, so the border lies over both.
bool TDGObjLabel::RenderCanvas(bool direct)
{
    TDibCanvas& canvas = *FDibCanvas;
    const float scale = FUseDibFont ? 1 : PlatformScale;
    canvas.SetScaleFactor(scale);
    // A 120 by 40 label gets a 240 by 80 canvas for platform text and a 120 by 40 one for the
    // bitmap font.
    canvas.SetCanvasSize(int(float(FWidth) * scale), int(float(FHeight) * scale));
    const QString text = DisplayText();
    TDibFontDrawTextOptions options = FAlign == 0 ? dtoLeft : FAlign == 2 ? dtoRight : dtoCenter;
    if (FWrapText)
        options |= dtoWordBreak;
    if (FVAlign == 1)
        options |= dtoVCenter;
    else if (FVAlign == 2)
        options |= dtoBottom;
    ApplyCanvasFont();
    // A label drawn directly without its bitmap font shows nothing at all.
    if (direct && !Font())
        return false;
    if (!canvas.BeginScene())
        return false;
    canvas.Clear();
    ++FTextLayouts;

    QPainter& painter = *canvas.Canvas();
    const float opacity = float(FTrans) / 100;
    const QRectF box(QPointF(0, 0), QPointF(float(FWidth - 1) * scale, float(FHeight - 1) * scale));
    if (FFill) {
        QPen noStroke(Qt::NoPen);
        // Under a border the fill is drawn in by one label pixel on each side, so it does not
        // reach the border's outer edge.
        const QRectF inner = FBorderSize > 0 ? box.adjusted(scale, scale, -scale, -scale) : box;
        DrawFramedRect(painter, inner, QBrush(Opaque(FFillColor)), noStroke, true, 0, FRoundSize, AllCorners,
                       opacity);
    }
    if (!text.isEmpty()) {
        if (HasFraction(text)) {
            canvas.SetTextColor(FCurrentColor);
            TLabelFractions fractions(canvas,
                                      {float(FWidth), float(FHeight), FAlign, FVAlign, FLineWidth, FFontColor});
            if (FWrapText)
                fractions.Lines(text, false);
            else
                fractions.Line(0, 0, text, false);
        } else {
            DrawPlainText(text, options);
        }
    }
    if (FBorderSize > 0) {
        QPen stroke(Opaque(FBorderColor));
        stroke.setJoinStyle(Qt::MiterJoin);
        stroke.setCapStyle(Qt::RoundCap);
        DrawFramedRect(painter, box, QBrush(), stroke, false, FBorderSize, FRoundSize, AllCorners, opacity);
    }
    canvas.EndScene();
    return true;
}

void TDGObjLabel::RenderText()
{
    FSensRegion = BoundsRect();
    if (!FDibCanvas)
        return;
    // An existing picture rules out direct mode even if the label would now qualify; going back to
    // it takes a call to PrepareTextImage.
    const bool direct = !FDibText && CanDrawDirect();
    if (!direct && !FDibText) {
        PrepareTextImage();
        if (!FDibText)
            return;
    }
    if (!HasPictureSize() || (!direct && FDibText->IsEmpty())) {
        FDirectText.reset();
        return;
    }
    if (!RenderCanvas(direct)) {
        // A failed direct rendering drops its image so that old text is not shown, whereas a
        // picture keeps its last pixels.
        if (direct)
            FDirectText.reset();
        FDibCanvas->SetCanvasSize(IdleCanvasSide, IdleCanvasSide);
        return;
    }
    if (direct && !FDirectText)
        FDirectText = std::make_unique<TDibObject>();
    TDibObject& target = direct ? *FDirectText : *FDibText;
    if (direct)
        target.SetSize(FWidth, FHeight);
    // This is the canvas's own bitmap and not a copy, so it must be painted into the target before
    // SetCanvasSize shrinks the canvas below.
    const QImage& rendered = *FDibCanvas->Bitmap();
    const bool designFrame = !direct && (!FParent || (FParent->Designing() && !FFill && FBorderSize <= 0));
    target.Paint([&](QPainter& p) {
        // Source mode replaces the old pixels with transparent ones; painting transparency over
        // them would leave the earlier text in place.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(0, 0, FWidth, FHeight), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, FWidth, FHeight), rendered);
        if (designFrame) {
            p.setPen(QPen(QColor::fromRgba(DesignFrameColor), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(QPointF(0.5, 0.5), QPointF(FWidth - 1.5, FHeight - 1.5)));
        }
    });
    if (!direct)
        UpdateSensRegion();
    FDibCanvas->SetCanvasSize(IdleCanvasSide, IdleCanvasSide);
    if (FParent)
        FParent->SetNeedDrawNow();
}

// Narrows the region to the box around the pixels that are not fully transparent: pixels in
// columns 3 to 40 and rows 5 to 18 give (3, 5, 40, 18). It reads the finished picture, so it must
// run after the painting. A picture with no visible pixel gives a region of zeros.
void TDGObjLabel::UpdateSensRegion()
{
    FSensRegion = BoundsRect();
    const QString text = DisplayText();
    if (!FDibText || text.isEmpty() || text == u" " || !(FSensitive || FFloatWhenClick) || !FAlphaSensitive)
        return;
    int left = -1, top = -1, right = 0, bottom = 0;
    for (int y = 0; y < FDibText->Height(); ++y) {
        for (int x = 0; x < FDibText->Width(); ++x) {
            if (FDibText->AlphaAt(x, y) == 0)
                continue;
            left = left < 0 ? x : std::min(left, x);
            top = top < 0 ? y : top;
            right = std::max(right, x);
            // Rows are visited downwards, so the last one with a visible pixel wins without a
            // comparison.
            bottom = y;
        }
    }
    FSensRegion = {float(std::max(left, 0)), float(std::max(top, 0)), float(right), float(bottom)};
}

void TDGObjLabel::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    if (FDibText) {
        DrawPicture(context);
        FDib = FDibText.get();
    } else {
        DrawDirect(context);
        FDib = nullptr;
    }
}

bool TDGObjLabel::StampLook(TLookStamp& stamp)
{
    stamp.Mix(FSkew);
    stamp.Mix(FSkewOrient);
    stamp.Mix(FSkewDistance);
    // The chain stops at the first Mix that returns false, and StampBaseLook is then not called.
    return stamp.Mix(FDibText.get()) && stamp.Mix(FDirectText.get()) && StampBaseLook(stamp);
}

void TDGObjLabel::DrawPicture(TDGDibContext& context)
{
    QPainter* canvas = context.Canvas();
    if (!canvas || FDibText->IsEmpty())
        return;
    const float w = float(FWidth), h = float(FHeight);
    // The steps apply from left to right: the centre goes to the origin, then come scale, turn and
    // placement, so the centre stays put. With a width of 100, a centre of 0.5, a scale of 2 and
    // Fx 20, the unturned edges land at -30 and 170 around 70.
    const QTransform m = QTransform::fromTranslate(-w * FCenter.X, -h * FCenter.Y) *
        QTransform::fromScale(FScaleX, FScaleY) * QTransform().rotate(FAngle) *
        QTransform::fromTranslate(Fx + w * FCenter.X, Fy + h * FCenter.Y);
    canvas->setTransform(m);
    if (FSkew) {
        const bool horizontal = FSkewOrient == 0;
        const QPointF about = horizontal ? QPointF(0, FHeight / 2) : QPointF(FWidth / 2, 0);
        const QSizeF shear = horizontal ? QSizeF(FSkewDistance, 0) : QSizeF(0, FSkewDistance);
        context.DrawSkewMultiply(FDibText->Image(), QPointF(0, 0), about, shear, uint16_t(FTrans));
    } else {
        // This call takes the opacity as a fraction, the skewing one as a percentage: 75 goes in
        // as 0.75 here and as 75 there.
        context.NormalDrawDib(FDibText.get(), QPointF(0, 0), QPointF(0, 0), QSizeF(w, h), float(FTrans) / 100);
    }
    // Objects drawn after it that keep the canvas transform must not inherit the label's.
    canvas->setTransform(QTransform());
}

void TDGObjLabel::DrawDirect(TDGDibContext& context)
{
    // A label wholly outside the context is skipped; the test uses the plain box because a direct
    // label is never turned or scaled.
    const QRectF box(QPointF(Fx, Fy), QPointF(Fx + float(FWidth) - 1, Fy + float(FHeight) - 1));
    if (!FDirectText || !box.intersects(QRectF(0, 0, context.Width(), context.Height())))
        return;
    context.DrawDib(FDirectText.get(), Fx, Fy, uint16_t(FTrans));
}

}  // namespace kv
