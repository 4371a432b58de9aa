// Drawing the current frame and reading its alpha.

#include "objects/interactive/character/dib_character.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/character/gesture.h"
#include "platform/rounding.h"

#include <QPoint>
#include <algorithm>

namespace kv {

namespace {

// Strip frames are counted from 1 in the gesture and from 0 in the strip.
int StripFrame(const TFrameObj& f)
{
    return f.FIndex - 1;
}

uint16_t Percent(double opacity)
{
    // Clamping before the cast keeps a negative value from wrapping to a large uint16_t: -5 gives
    // 0 and 250 gives 100.
    return uint16_t(std::clamp(RoundHalfEven(opacity), 0, 100));
}

}  // namespace

void TDibCharacter::DrawOn(TDGDibContext& context) const
{
    // Falls back to the rest gesture, so nothing is drawn only when there is neither gesture or
    // the one found has no frame to show.
    const TGesture* g = CurrentGesture();
    const TFrameObj* f = g ? g->Drawing() : nullptr;
    if (!f)
        return;
    const QPointF flip(FFlipX, FFlipY), center(FCenterPos.X, FCenterPos.Y);
    const uint16_t opacity = Percent(Opacity);
    if (f->OwnDib())
        context.DrawScaleRotate(f->OwnDib(), FPos.X, FPos.Y, FScaleX, FScaleY, FAngle, flip, center, opacity);
    else
        context.DrawFrameScaleRotate(g->PictureOf(*f), StripFrame(*f), FPos.X, FPos.Y, FScaleX, FScaleY, FAngle,
                                     center, opacity, flip);
}

// The engine's own position, scale, angle, flips and Opacity play no part here; the arguments
// replace them. originX, originY, w and h reach only a frame with its own picture.
void TDibCharacter::DrawExOn(float x, float y, TDGDibContext& context, float originX, float originY, float w,
                             float h, float flipX, float flipY, float opacity) const
{
    const TGesture* g = CurrentGesture();
    const TFrameObj* f = g ? g->Drawing() : nullptr;
    if (!f)
        return;
    // 0 counts as unflipped, so the context gets -1 or 1 on each axis.
    const QPointF flip(flipX < 0 ? -1 : 1, flipY < 0 ? -1 : 1);
    if (f->OwnDib())
        context.DrawDib(f->OwnDib(), QPointF(x, y), QPointF(originX, originY), QSizeF(w, h), flip,
                        Percent(opacity));
    else
        context.DrawFrame(g->PictureOf(*f), QPointF(x, y), StripFrame(*f), flip, Percent(opacity));
}

uint8_t TDibCharacter::AlphaAt(int x, int y) const
{
    const TGesture* g = CurrentGesture();
    const TFrameObj* f = g ? g->Drawing() : nullptr;
    if (!f)
        return 0;
    if (f->OwnDib())
        return f->OwnDib()->AlphaAt(x, y);
    const TDibObject* strip = g->PictureOf(*f);
    QPoint at;
    // A strip holds its frames in one picture, so the point is first turned into a strip position.
    // An empty strip is ruled out before PosInFrame is asked, and a point it cannot place has
    // alpha 0.
    if (strip->FrameCount() == 0 ||
        !strip->PosInFrame(QPoint(x, y), StripFrame(*f), g->FrameCount(), false, 1, 1, at))
        return 0;
    return strip->AlphaAt(at.x(), at.y());
}

}  // namespace kv
