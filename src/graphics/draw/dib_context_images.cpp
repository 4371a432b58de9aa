// The picture operations that sample nearest: whole pictures, parts of them
// and single frames of sprite sheets, as most scene objects draw each frame.

#include "graphics/draw/dib_context.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"

#include <algorithm>
#include <cstdint>

namespace kv {

namespace {

bool Drawable(const TDibObject* dib)
{
    return dib && !dib->IsEmpty();
}

// A frame's place inside its untrimmed box: mirrored frames sit where the
// mirror image of the box puts their pixels.
QPoint FrameShift(const TDexFrameItem& frame, double flipX, double flipY)
{
    return QPoint(flipX > 0 ? frame.Offset.x() : frame.flipOffset.x(),
                  flipY > 0 ? frame.Offset.y() : frame.flipOffset.y());
}

}  // namespace

void TDGDibContext::NormalDrawDib(const TDibObject* dib, QPointF pt, QPointF orgPt, QSizeF size, float opacity)
{
    if (Drawable(dib))
        DrawImage(dib->Image(), QRectF(orgPt, size), QRectF(pt, size), opacity, false);
}

void TDGDibContext::NormalDrawFrame(const TDibObject* dib, QPointF pt, int frameIdx, float opacity)
{
    if (!Drawable(dib))
        return;
    if (dib->FrameCount() == 0) {
        NormalDrawDib(dib, pt, QPointF(0, 0), QSizeF(dib->Width(), dib->Height()), opacity);
        return;
    }
    if (const TDexFrameItem* frame = dib->GetFrameInfo(frameIdx))
        NormalDrawDib(dib, pt + frame->Offset, frame->Position, frame->Size, opacity);
}

void TDGDibContext::DrawDib(const TDibObject* dib, QPointF pt, QPointF orgPt, QSizeF size, QPointF flip,
                            uint16_t opacity)
{
    if (!Drawable(dib))
        return;
    const double w = size.width(), h = size.height();
    const QTransform m = QTransform::fromTranslate(-w / 2, -h / 2) * QTransform::fromScale(flip.x(), flip.y()) *
        QTransform::fromTranslate(pt.x() + w / 2, pt.y() + h / 2);
    DrawImage(dib->Image(), QRectF(orgPt, size), QRectF(0, 0, w, h), m, opacity / 100.0f, false);
}

void TDGDibContext::DrawDib(const TDibObject* dib, float x, float y, uint16_t opacity)
{
    if (Drawable(dib))
        DrawDib(dib, QPointF(x, y), QPointF(0, 0), QSizeF(dib->Width(), dib->Height()), QPointF(1, 1), opacity);
}

void TDGDibContext::DrawFrame(const TDibObject* dib, QPointF pt, int frameIdx, QPointF flip, uint16_t opacity)
{
    if (!Drawable(dib))
        return;
    if (dib->FrameCount() == 0) {
        DrawDib(dib, pt, QPointF(0, 0), QSizeF(dib->Width(), dib->Height()), flip, opacity);
        return;
    }
    if (const TDexFrameItem* frame = dib->GetFrameInfo(frameIdx))
        DrawDib(dib, pt + FrameShift(*frame, flip.x(), flip.y()), frame->Position, frame->Size, flip, opacity);
}

void TDGDibContext::DrawFrameEx(const TDibObject* dib, QPointF pt, int frameIdx, QPoint orgPt, QSize size,
                                QPoint flip, uint16_t opacity)
{
    if (!Drawable(dib))
        return;
    if (dib->FrameCount() == 0) {
        DrawDib(dib, pt, orgPt, size, flip, opacity);
        return;
    }
    const TDexFrameItem* frame = dib->GetFrameInfo(frameIdx);
    if (!frame)
        return;
    // orgPt and size are a part of the untrimmed box, its top-left landing at
    // pt. Only the trimmed pixels inside the part are drawn, so no
    // neighbouring frame of the sheet shows and the margins stay empty.
    const QPoint margin = FrameShift(*frame, flip.x(), flip.y());
    struct TSpan {
        int64_t source, shift, length;
    };
    const auto visible = [](int64_t origin, int64_t length, int64_t frameStart, int64_t frameLength) {
        const int64_t first = std::max(origin, frameStart);
        const int64_t last = std::min(origin + length, frameStart + frameLength);
        return TSpan{first - frameStart, first - origin, last - first};
    };
    const TSpan x = visible(orgPt.x(), size.width(), margin.x(), frame->Size.width());
    const TSpan y = visible(orgPt.y(), size.height(), margin.y(), frame->Size.height());
    if (x.length <= 0 || y.length <= 0)
        return;
    DrawDib(dib, pt + QPointF(x.shift, y.shift), QPointF(frame->Position) + QPointF(x.source, y.source),
            QSizeF(x.length, y.length), flip, opacity);
}

}  // namespace kv
