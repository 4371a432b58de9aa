// The scroll kinds' tick and drawing: the offset wraps at the picture's
// ends, and a second piece from the picture's start fills the window.
#include "objects/motion/run_scroll/dg_obj_run_scroll.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/object/scene_services.h"

namespace kv {

void TDGObjRunScroll::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled)
        return;
    const TDibObject* picture = FetchPicture();
    if (!FActive)
        return;
    if (FPathMoving)
        StepPathMoving();
    if (picture) {
        FOrg += FDelta;
        int32_t& origin = FVertical ? FOriginY : FOriginX;
        const int32_t side = FVertical ? picture->Height() : picture->Width();
        origin = RoundHalfEven(FOrg);
        // A step of exactly 0 runs forward along X and backward along Y, as
        // the stored lessons were made with; forward wraps to 1, not 0.
        const bool forward = FVertical ? FDelta > 0 : FDelta >= 0;
        if (forward ? origin > side : origin < 0) {
            origin = forward ? 1 : side - 1;
            FOrg = float(origin);
        }
    }
    FParentSetPos = false;
}

void TDGObjRunScroll::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    const TDibObject* picture = FetchPicture();
    if (!picture)
        return;
    const auto pw = float(picture->Width()), ph = float(picture->Height());
    const auto w = float(FWidth), h = float(FHeight);
    const auto ox = float(FOriginX), oy = float(FOriginY);
    const QPointF flip(FFlipX, FFlipY), plain(1, 1);
    const auto opacity = uint16_t(FTrans);
    // The context draws only what lies on the picture, so a piece reaching
    // past its end reads nothing beyond it.
    if (!FVertical) {
        context.DrawDib(picture, QPointF(Fx, Fy), QPointF(FOrg, oy), QSizeF(pw - FOrg, ph - oy), flip, opacity);
        // One pixel over the first piece's end, as the lessons were drawn.
        if (ox + w > pw)
            context.DrawDib(picture, QPointF(Fx + pw - FOrg - 1, Fy), QPointF(0, oy),
                            QSizeF(FOrg + w - pw, ph - oy), plain, opacity);
        return;
    }
    context.DrawDib(picture, QPointF(Fx, Fy), QPointF(ox, FOrg), QSizeF(pw - ox, ph - FOrg), flip, opacity);
    if (FDelta != 0 && oy + h > ph)
        context.DrawDib(picture, QPointF(Fx, Fy + ph - FOrg), QPointF(ox, 0), QSizeF(w - ox, FOrg + h - ph), plain,
                        opacity);
}

}  // namespace kv
