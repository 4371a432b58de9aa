/*
 * Keeps a QImage and one QPainter on it, and draws shapes and pictures through that painter while
 * a scene is open. BeginScene and EndScene count nesting, and the drawing operations get the
 * painter from Drawing(), which gives nullptr outside a scene, so they then do nothing. Pictures
 * pass through clipping where needed and end in Paint, which offers them to the image's recorder
 * first and draws them itself when there is none or it declines. Replacing the image always ends
 * the painter first, so the scene must be begun again afterwards.
 */
#include "graphics/draw/dib_context.h"

#include "graphics/draw/canvas_helper.h"
#include "graphics/draw/image_recorder.h"
#include "graphics/draw/sheared_picture.h"
#include "graphics/image/dib_object.h"

#include <QPainter>

namespace kv {

namespace {

// Sizes come from scene files; a surface larger than a graphics card's largest
// texture was never possible, and one side above it is refused before any
// memory is asked for.
constexpr int MaxSide = 16384;

// Shapes and text follow the quality; pictures choose their sampling per draw.
void ApplyQuality(QPainter& painter, TCanvasQuality quality)
{
    const bool smooth = quality != TCanvasQuality::HighPerformance;
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
}

// Opacity and sampling as a picture draw asks. State changes cost more
// than the comparison; strips draw thousands of times a frame with the
// same settings.
void Prime(QPainter& canvas, float opacity, bool smooth)
{
    // The painter holds opacity as a double, so the float is widened the same way before
    // comparing.
    if (canvas.opacity() != double(opacity))
        canvas.setOpacity(opacity);
    if (canvas.testRenderHint(QPainter::SmoothPixmapTransform) != smooth)
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// The last step of every picture draw, its source inside the picture.
void Paint(QPainter& canvas, TImageRecorder* recorder, const QImage& image, const QRectF& src, const QRectF& dst,
           float opacity, bool smooth)
{
    // RecordImage is given neither opacity nor sampling, so both must be on the canvas before it
    // is called, not only before drawImage.
    Prime(canvas, opacity, smooth);
    if (!recorder || !recorder->RecordImage(dst, image, src))
        canvas.drawImage(dst, image, src);
}

}  // namespace

void TDGDibContext::ResetMatrix(QPainter& canvas)
{
    // QPainter::resetTransform would drop the viewport and window too, and
    // with them the canvas offset that everything drawn later relies on.
    canvas.setWorldTransform(QTransform());
}

TDGDibContext::TDGDibContext(int width, int height, TCanvasQuality quality)
    : FQuality(quality), FWidth(width), FHeight(height)
{
    // A side of 16384 passes; 0 or 16385 leaves no image, so Invalid() is true while Width() and
    // Height() still report the asked size.
    if (width > 0 && height > 0 && width <= MaxSide && height <= MaxSide) {
        FOwnBitmap = std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
        if (FOwnBitmap->isNull())
            FOwnBitmap.reset();
        else
            FOwnBitmap->fill(0);
    }
    FBitmap = FOwnBitmap.get();
    FInvalidData = FBitmap == nullptr;
}

TDGDibContext::TDGDibContext(QImage* bitmap, TCanvasQuality quality) : FQuality(quality)
{
    SetBitmap(bitmap);
}

std::unique_ptr<TDGDibContext> TDGDibContext::CreateFrom(QImage* bitmap, TCanvasQuality quality)
{
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<TDGDibContext>(new TDGDibContext(bitmap, quality));
}

TDGDibContext::~TDGDibContext()
{
    ReleaseCanvas();
}

// The painter has to end before its image is freed or replaced. The count goes back to 0 with it,
// so EndScene calls still due from an interrupted scene return without touching the missing
// painter.
void TDGDibContext::ReleaseCanvas()
{
    if (FCanvas && FCanvas->isActive())
        FCanvas->end();
    FCanvas.reset();
    FSceneCount = 0;
}

void TDGDibContext::SetBitmap(QImage* bitmap)
{
    ReleaseCanvas();
    FOwnBitmap.reset();
    FBitmap = bitmap;
    // Null for a plain QImage as well as for no image; pictures are then drawn by the painter
    // directly.
    FRecorder = dynamic_cast<TImageRecorder*>(bitmap);
    FWidth = bitmap ? bitmap->width() : 0;
    FHeight = bitmap ? bitmap->height() : 0;
    FInvalidData = false;
}

QPainter* TDGDibContext::Canvas()
{
    if (!FBitmap)
        return nullptr;
    if (!FCanvas)
        FCanvas = std::make_unique<QPainter>();
    // The painter may still be inactive here; BeginScene is what opens it on the image.
    return FCanvas.get();
}

QPainter* TDGDibContext::Drawing() const
{
    return FCanvas && FCanvas->isActive() ? FCanvas.get() : nullptr;
}

QImage::Format TDGDibContext::PixelFormat() const
{
    return FBitmap ? FBitmap->format() : QImage::Format_Invalid;
}

bool TDGDibContext::BeginScene()
{
    QPainter* canvas = Canvas();
    if (!canvas || FBitmap->isNull())
        return false;
    if (FSceneCount == 0) {
        // The count rises only after begin succeeds, so a failed BeginScene must not be paired
        // with an EndScene.
        if (!canvas->begin(FBitmap))
            return false;
        // QPainter::begin resets the render hints, so they are applied after it, and only for the
        // outermost scene; a nested one keeps the state it finds.
        ApplyQuality(*canvas, FQuality);
    }
    ++FSceneCount;
    return true;
}

void TDGDibContext::EndScene()
{
    // A surplus EndScene is ignored, which keeps the count from going negative.
    if (FSceneCount == 0)
        return;
    if (--FSceneCount == 0)
        FCanvas->end();
}

void TDGDibContext::Clear()
{
    QPainter* canvas = Drawing();
    if (!canvas) {
        if (FBitmap)
            FBitmap->fill(0);
        return;
    }
    // Filling the image behind an open painter would go wrong once the image
    // is shared, so the painter clears it.
    canvas->save();
    canvas->resetTransform();
    canvas->setViewTransformEnabled(false);
    canvas->setClipping(false);
    // Under the default source-over mode a transparent fill would change nothing; Source replaces
    // the pixels. The save and restore around it give the caller back its transform, viewport,
    // clip and mode.
    canvas->setCompositionMode(QPainter::CompositionMode_Source);
    canvas->fillRect(FBitmap->rect(), Qt::transparent);
    canvas->restore();
}

void TDGDibContext::DrawOn(QPainter& canvas, float x, float y, float opacity) const
{
    DrawStretchOn(canvas, x, y, FWidth, FHeight, opacity);
}

void TDGDibContext::DrawStretchOn(QPainter& canvas, float x, float y, float w, float h, float opacity) const
{
    if (!FBitmap || FBitmap->isNull())
        return;
    // Opacity and the smooth hint stay set on the caller's canvas.
    canvas.setOpacity(opacity);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    canvas.drawImage(QRectF(x, y, w, h), *FBitmap, QRectF(0, 0, FWidth, FHeight));
}

void TDGDibContext::ScrollContent(int dx, int dy)
{
    if (!FBitmap || FBitmap->isNull())
        return;
    // Any open scene ends here, even if the new image then cannot be made; drawing again takes a
    // new BeginScene.
    ReleaseCanvas();
    auto scrolled = std::make_unique<QImage>(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    if (scrolled->isNull())
        return;
    scrolled->fill(0);
    {
        QPainter painter(scrolled.get());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(dx, dy, FWidth, FHeight), *FBitmap, QRectF(0, 0, FWidth - 1, FHeight - 1));
    }
    // This frees a previously owned image, the one just read through FBitmap, so it must follow
    // the drawing. A borrowed image is left unchanged and is no longer the target.
    FOwnBitmap = std::move(scrolled);
    FBitmap = FOwnBitmap.get();
    // The new image is a plain QImage, so nothing records from here on.
    FRecorder = nullptr;
}

void TDGDibContext::FillRect(const QRectF& rt, TColor color, uint16_t opacity)
{
    QPainter* canvas = Drawing();
    if (!canvas)
        return;
    ResetMatrix(*canvas);
    canvas->setOpacity(opacity / 100.0);
    canvas->fillRect(rt, CanvasColor(color));
}

void TDGDibContext::Line(float x1, float y1, float x2, float y2, float lineWidth, TColor color, uint16_t opacity)
{
    QPainter* canvas = Drawing();
    if (!canvas)
        return;
    // Starting from the current pen keeps the caller's dash, cap and join; only colour and width
    // change.
    QPen pen = canvas->pen();
    pen.setColor(CanvasColor(color));
    pen.setWidthF(lineWidth);
    canvas->setPen(pen);
    canvas->setOpacity(opacity / 100.0);
    canvas->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void TDGDibContext::Rectangle(float x1, float y1, float x2, float y2, int lineWidth, TColor color,
                              uint16_t opacity)
{
    QPainter* canvas = Drawing();
    if (!canvas || lineWidth < 1)
        return;
    ResetMatrix(*canvas);
    canvas->setPen(QPen(CanvasColor(color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // DrawFrameRect takes its colour from the pen just set. Corners (10, 10) and (20, 20) with
    // lineWidth 2 give rings at 10..20 and 11..19; corners in reverse order give a negative size
    // and draw nothing.
    TCanvasHelper::DrawFrameRect(*canvas, QRectF(QPointF(x1, y1), QPointF(x2, y2)), lineWidth, opacity / 100.0f);
}

void TDGDibContext::Rectangle(QPointF pt, float width, float height, int lineWidth, TColor color, uint16_t opacity)
{
    Rectangle(pt.x(), pt.y(), pt.x() + width, pt.y() + height, lineWidth, color, opacity);
}

void TDGDibContext::Rectangle(const QRectF& rt, int lineWidth, TColor color, uint16_t opacity)
{
    Rectangle(rt.left(), rt.top(), rt.right(), rt.bottom(), lineWidth, color, opacity);
}

void TDGDibContext::DrawStrips(const QImage& image, const TShear& shear, float opacity)
{
    QPainter* canvas = Drawing();
    if (!canvas)
        return;
    // RecordShear does not receive the opacity, so it is put on the canvas first.
    Prime(*canvas, opacity, true);
    if (FRecorder && FRecorder->RecordShear(image, shear))
        return;
    const QSize size = image.size();
    for (int i = 0; i < shear.Strips(size); ++i)
        DrawImage(image, shear.Source(size, i), shear.Target(size, i), opacity, true);
}

void TDGDibContext::DrawPictureStrips(const TDibObject* dib, const TPictureStrips& strips)
{
    QPainter* canvas = Drawing();
    // The check for an empty list also guards strips.front() below.
    if (!canvas || !dib || dib->IsEmpty() || strips.empty())
        return;
    const QImage& image = dib->Image();
    Prime(*canvas, strips.front().Opacity, false);
    if (FRecorder && FRecorder->RecordStrips(image, strips))
        return;
    // Strips go to Paint without clipping, so the caller must keep each source inside the picture.
    for (const TPictureStrip& strip : strips)
        Paint(*canvas, FRecorder, image, strip.Source, strip.Target, strip.Opacity, false);
}

std::unique_ptr<QImage> TDGDibContext::NewLayer(QSize size) const
{
    return FRecorder ? FRecorder->NewLayer(size) : nullptr;
}

bool TDGDibContext::DrawLayerStrips(QImage& layer, const TPictureStrips& strips)
{
    QPainter* canvas = Drawing();
    if (!canvas || !FRecorder)
        return false;
    // An empty list has no front() to read, yet it still goes to the recorder, which decides the
    // result.
    if (!strips.empty())
        Prime(*canvas, strips.front().Opacity, false);
    return FRecorder->RecordLayerStrips(layer, strips);
}

void TDGDibContext::DrawImage(const QImage& image, const QRectF& src, const QRectF& dst, const QTransform& m,
                              float opacity, bool smooth)
{
    QPainter* canvas = Drawing();
    if (!canvas)
        return;
    if (dst.width() >= 0 && dst.height() >= 0) {
        // This replaces the caller's transform, and m stays on the canvas afterwards.
        canvas->setTransform(m);
        DrawImage(image, src, dst, opacity, smooth);
        return;
    }
    // A negative scale turns the picture over along that axis, as a quad
    // drawn corner to corner does; the painter would draw it unscaled.
    const QRectF upright = dst.normalized();
    const QPointF c = upright.center();
    // Moves the centre to the origin, mirrors, and moves back. A dst from x 100 with width -40
    // becomes 60..100 with centre 80, so x 60 lands on 100 and 100 on 60.
    const QTransform over = QTransform::fromTranslate(-c.x(), -c.y()) *
        QTransform::fromScale(dst.width() < 0 ? -1 : 1, dst.height() < 0 ? -1 : 1) *
        QTransform::fromTranslate(c.x(), c.y());
    // With row vectors the left factor acts first: the picture is mirrored in its own place, then
    // m is applied.
    canvas->setTransform(over * m);
    DrawImage(image, src, upright, opacity, smooth);
}

void TDGDibContext::DrawImage(const QImage& image, const QRectF& src, const QRectF& dst, float opacity,
                              bool smooth)
{
    QPainter* canvas = Drawing();
    // Besides having nothing to draw, an empty source would divide by zero in the scale below.
    if (!canvas || src.width() <= 0 || src.height() <= 0)
        return;
    if (InsidePicture(src, image)) {
        Paint(*canvas, FRecorder, image, src, dst, opacity, smooth);
        return;
    }
    const QRectF clipped = src.intersected(QRectF(image.rect()));
    if (clipped.isEmpty())
        return;
    const double sx = dst.width() / src.width(), sy = dst.height() / src.height();
    // The target shrinks in proportion to the clipped source. With src x from -10, width 20, and
    // dst x from 0, width 40, the scale is 2: the source becomes 0..10 and the target 20..40. An
    // unclipped source keeps dst exactly, free of rounding.
    const QRectF to = clipped == src
        ? dst
        : QRectF(dst.left() + (clipped.left() - src.left()) * sx, dst.top() + (clipped.top() - src.top()) * sy,
                 clipped.width() * sx, clipped.height() * sy);
    Paint(*canvas, FRecorder, image, clipped, to, opacity, smooth);
}

}  // namespace kv
