// How the answer text field turns its text into pixels: its fonts, the
// layout of its lines, the rendering of box and text into its own picture,
// and the per-frame draw, which only hands that picture to the drawing
// context and adds the blink of one-character mode.

#include "exercises/objects/textfield/dg_obj_textfield.h"

#include "canvas/dib_canvas.h"
#include "canvas/guide_line.h"
#include "canvas/object_font.h"
#include "graphics/draw/dib_context.h"
#include "graphics/draw/rect_drawing.h"
#include "graphics/font/dib_font.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/font/dg_obj_dib_font.h"
#include "platform/rounding.h"
#include "scene/object/scene_services.h"
#include "scene/object/store_changed.h"
#include "scene/scene/dg_scene.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace kv {
namespace {

// Between renderings the canvas shrinks back, so idle fields hold no large surface.
constexpr int IdleCanvasSide = 20;
// Platform text renders at twice the size and is scaled down for smooth edges.
constexpr float PlatformScale = 2;
// The text canvas's largest side: a larger field (a broken record, say)
// would ask for a picture the canvas could never fill.
constexpr int32_t MaxPictureSide = 4096;

QColor Opaque(TColor color)
{
    return QColor::fromRgba(ColorToAlphaColor(color));
}

}  // namespace

// --- fonts ---

TDibFont* TDGObjTextfield::Font() const
{
    if (TDibFont* font = FFontObj ? FFontObj->Font() : nullptr)
        return font;
    const TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    return scene ? scene->Font : nullptr;
}

void TDGObjTextfield::FindFontObject()
{
    if (FUseDibFont && !FFontName.isEmpty() && FParent) {
        if (TDGObjDibFont* fontObj = UseFontObject(*FParent, FFontName))
            FFontObj = fontObj;
    }
    TDibFont* own = FFontObj ? FFontObj->Font() : nullptr;
    FAscent = FUseDibFont && !FFontName.isEmpty() && own ? std::abs(own->tmAscent) : 0;
}

void TDGObjTextfield::ResolveFont()
{
    if (!FFontObj || !FFontObj->Font())
        FindFontObject();
}

void TDGObjTextfield::ApplyFont()
{
    // Without a font object the family names a bitmap font of the font
    // manager when bitmap fonts are on, else a platform font.
    const bool fromScene = FUseDibFont && !FUseExternalDibFont;
    if (fromScene)
        ResolveFont();
    ApplyObjectFont(*FDibCanvas,
                    {.Font = {FFontName, float(FSize), FontStyleOf(FBold, FItalic)},
                     .UseDibFont = FUseDibFont,
                     .FromScene = fromScene,
                     .SceneFont = fromScene ? Font() : nullptr,
                     .PlatformScale = PlatformScale,
                     .Color = FColor,
                     .Outline = FOutline,
                     .OutlineColor = FOutColor,
                     .Shadow = FShadow,
                     .ShadowColor = FShadColor});
}

TDibFont* TDGObjTextfield::FontInUse() const
{
    return FDibCanvas->UseDibFont() ? FDibCanvas->DibFont() : nullptr;
}

float TDGObjTextfield::CharWidth(QStringView text)
{
    return FDibCanvas->TextWidth(text);
}

void TDGObjTextfield::SetLineHeight(int32_t value, bool byPixel)
{
    FLineHeight = value;
    FByPixel = byPixel;
    Changed();
}

float TDGObjTextfield::GetLineHeight()
{
    if (FLineHeight == 0) {
        ApplyFont();
        return FDibCanvas->LineHeight();
    }
    return FByPixel ? float(FLineHeight) : float(FLineHeight) * 96 / 72;
}

float TDGObjTextfield::TextWidth()
{
    ApplyFont();
    return CharWidth(FBuffer);
}

// --- layout ---

void TDGObjTextfield::Changed()
{
    LayoutText();
}

void TDGObjTextfield::LayoutText()
{
    ++FTextLayouts;
    const float lineHeight = GetLineHeight();
    const TTextfieldBox box{
        float(FWidth), float(FHeight), float(FBorderSize), lineHeight, float(FontInUse() ? FAscent : 0),
        FWrapText};
    FLines = LayoutTextfieldLines(FBuffer, box, [this](QStringView text) { return CharWidth(text); });
    FCharPos = std::clamp<qsizetype>(FCharPos, 0, FBuffer.size());
    RenderText();
}

float TDGObjTextfield::LineLeft(float width) const
{
    const float inner = float(FWidth - 2 * FBorderSize - 4);
    const float left = float(FBorderSize + 2);
    switch (FAlign) {
    case 1: return left + (inner - width) / 2;
    case 2: {
        // A bitmap font takes its kerning from every advance, so the right
        // edge of right-aligned text lies that much further left.
        const TDibFont* font = FontInUse();
        return left + inner - width - float(font ? font->Kerning : 0);
    }
    default: return left;
    }
}

// --- rendering ---

QImage* TDGObjTextfield::GetCanvasBitmap()
{
    return FDibCanvas->Bitmap();
}

void TDGObjTextfield::SetDrawDots(bool value)
{
    if (StoreChanged(FDrawDots, value))
        RenderText();
}

void TDGObjTextfield::SetDotsColor(TColor value)
{
    if (StoreChanged(FDotColor, value))
        RenderText();
}

bool TDGObjTextfield::HasPictureSize() const
{
    return FWidth > 0 && FHeight > 0 && FWidth <= MaxPictureSide && FHeight <= MaxPictureSide;
}

void TDGObjTextfield::PrepareTextDib()
{
    if (!FDibText)
        FDibText = std::make_unique<TDibObject>(true);
    // A field without a size, or too large for a picture, shows nothing.
    if (HasPictureSize())
        FDibText->SetSize(FWidth, FHeight);
    else
        FDibText->Clear();
    FDib = FDibText.get();
}

void TDGObjTextfield::RenderText()
{
    if (!FDibText || !HasPictureSize() || FDibText->IsEmpty())
        return;
    TDibCanvas& canvas = *FDibCanvas;
    ApplyFont();
    const float scale = canvas.ScaleFactor();
    canvas.SetCanvasSize(int(float(FWidth) * scale), int(float(FHeight) * scale));
    if (!canvas.BeginScene())
        return;
    canvas.Clear();
    QPainter& painter = *canvas.Canvas();
    const QRectF box(QPointF(0, 0), QPointF(float(FWidth - 1) * scale, float(FHeight - 1) * scale));
    if (FBorderSize < 0) {
        // No box but a line, as thick as the border is negative, at the top
        // of the bitmap font's cell below the room for tone marks; with
        // platform text that room is none and the line lies above the
        // picture, so the field shows no frame at all.
        const float y = (float(FAscent) + float(FBorderSize)) * scale;
        painter.setPen(QPen(Opaque(FBorderColor), std::abs(FBorderSize) * scale, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(0, y), QPointF(box.right(), y));
    } else {
        QPen stroke(Opaque(FBorderColor));
        stroke.setJoinStyle(Qt::MiterJoin);
        stroke.setCapStyle(Qt::RoundCap);
        DrawFramedRect(painter, box, QBrush(Opaque(FFillColor)), stroke, FFill, int(float(FBorderSize) * scale),
                       int(float(FRoundSize) * scale), AllCorners, float(FTrans) / 100);
    }
    DrawContent();
    canvas.EndScene();
    // The blink line of one-character mode sits under the character; frames
    // only draw it there.
    const TDibFont* font = FontInUse();
    const int32_t lineHeight = RoundHalfEven(GetLineHeight());
    FBlinkLineY = font ? float(font->Baseline() + (FHeight - lineHeight) / 2 + 1) : float(FHeight - 4);
    const QImage& rendered = *canvas.Bitmap();
    FDibText->Paint([&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(0, 0, FWidth, FHeight), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, FWidth, FHeight), rendered);
    });
    canvas.SetCanvasSize(IdleCanvasSide, IdleCanvasSide);
    FDib = FDibText.get();
    if (FParent)
        FParent->SetNeedDrawNow();
}

// Drawn in the font of this rendering, so that a new font moves the lines
// with it.
void TDGObjTextfield::DrawGuideLines()
{
    TDibCanvas& canvas = *FDibCanvas;
    const float scale = canvas.ScaleFactor();
    const float step = GetLineHeight() * scale;
    const float bottom = float(FHeight) * scale;
    float y = float(canvas.Baseline()) + scale;
    // A fixed line height below a pixel (a host's mistake) draws one line
    // rather than never ending.
    do {
        DrawGuideLine(canvas, y, float(FWidth) * scale, FDotColor);
        y += step;
    } while (step >= 1 && y <= bottom);
}

void TDGObjTextfield::DrawContent()
{
    TDibCanvas& canvas = *FDibCanvas;
    if (FDrawDots)
        DrawGuideLines();
    const bool sample = !FParent || FParent->Designing();
    const float textHeight = canvas.TextHeight();
    const float middle = (float(FHeight) - textHeight) / 2;
    if (FOneChar) {
        const QString shown = sample ? QString(FNumberInput ? u'1' : u'a')
            : FBuffer.isEmpty()      ? QStringLiteral(" ")
                                     : FBuffer.left(1);
        canvas.TextOut(float(FWidth / 2) - CharWidth(shown) / 2, middle, shown);
        return;
    }
    const float top = float(FontInUse() ? FAscent : 0);
    if (sample) {
        const QString text = FNumberInput ? QStringLiteral("123") : QStringLiteral("abc");
        canvas.TextOut(LineLeft(CharWidth(text)), FWrapText ? top : middle, text);
        return;
    }
    if (!FWrapText) {
        canvas.TextOut(LineLeft(CharWidth(FBuffer)), middle, FBuffer);
        return;
    }
    const float lineHeight = GetLineHeight();
    float y = top;
    for (const TTextfieldLine& line : FLines) {
        const QStringView shown = ShownText(line);
        canvas.TextOut(LineLeft(CharWidth(shown)), y, shown);
        y += lineHeight;
    }
}

// --- drawing each frame ---

bool TDGObjTextfield::HoldsCaret() const
{
    return FParent && FParent->FocusedObj() == this && Active();
}

void TDGObjTextfield::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    QPainter* canvas = context.Canvas();
    if (!canvas)
        return;
    const float w = float(FWidth), h = float(FHeight);
    canvas->setTransform(QTransform::fromTranslate(-w * FCenter.X, -h * FCenter.Y) *
                         QTransform::fromScale(FScaleX, FScaleY) * QTransform().rotate(FAngle) *
                         QTransform::fromTranslate(Fx + w * FCenter.X, Fy + h * FCenter.Y));
    const bool horizontal = FSkewOrient == 0;
    if (FDibText && !FDibText->IsEmpty()) {
        if (FSkew) {
            const QPointF about = horizontal ? QPointF(0, h / 2) : QPointF(w / 2, 0);
            const QSizeF shear = horizontal ? QSizeF(FSkewDistance, 0) : QSizeF(0, FSkewDistance);
            context.DrawSkewMultiply(FDibText->Image(), QPointF(0, 0), about, shear, uint16_t(FTrans));
        } else {
            context.NormalDrawDib(FDibText.get(), QPointF(0, 0), QPointF(0, 0), QSizeF(w, h), float(FTrans) / 100);
        }
    }
    if (FSkew && FSkewDistance != 0) {
        // The caret drawn next follows the sheared text.
        const double t = std::tan(double(FSkewDistance) * M_PI / 180);
        const QTransform shear =
            horizontal ? QTransform(1, 0, t, 1, -t * h / 2, 0) : QTransform(1, t, 0, 1, 0, -t * w / 2);
        canvas->setTransform(shear, true);
    }
    if (FOneChar && HoldsCaret())
        DrawBlink(context);
    // The scene's caret is drawn right after its owner, in the owner's
    // coordinates; every other object starts from the identity.
    if (FOneChar || !HoldsCaret())
        canvas->setTransform(QTransform());
}

void TDGObjTextfield::DrawBlink(TDGDibContext& context)
{
    const float w = float(FWidth), h = float(FHeight);
    if (FLineBlink) {
        const float y = FBlinkLineY;
        const uint16_t opacity = FBlinkCount % 10 == 0 ? 80 : 20;
        context.Line(0, y, w - 2, y, 1, FBlinkColor, opacity);
        context.Line(0, y + 1, w - 2, y + 1, 1, FBlinkColor, opacity);
        return;
    }
    QPainter& canvas = *context.Canvas();
    const float inset = float(FBorderSize) + float(FBlinkCount / 5) + 0.5f;
    const QRectF frame = QRectF(QPointF(0, 0), QPointF(w - 1, h - 1)).adjusted(inset, inset, -inset, -inset);
    QPen stroke(Opaque(FBlinkColor), 2, FDottedBlink ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    canvas.save();
    canvas.setOpacity(std::clamp(double(FTrans) / 100 - double(FBlinkCount) / 36, 0.0, 1.0));
    canvas.setPen(stroke);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(frame);
    canvas.restore();
}

}  // namespace kv
