/*
 * Blinks and draws a scene's text caret: each Draw counts the phase down first, even while hidden,
 * and only then decides whether the line shows.
 */
#include "scene/caret/dib_caret.h"

#include "graphics/draw/dib_context.h"
#include "scene/object/dg_obj_base.h"

namespace kv {

void TDibCaret::ShowCaret(TDGObjBase* owner, int32_t height)
{
    FShowCaret = true;
    FShow = true;
    FOwner = owner;
    FHeight = height;
}

void TDibCaret::Draw(TDGDibContext& context)
{
    if (--FCount <= 0) {
        FShow = !FShow;
        FCount = FSpeed;
    }
    if (FOwner && FShow && FShowCaret) {
        const float x = float(Fx) + 0.5f;
        // Added in double, so the sum cannot overflow 32 bits.
        context.Line(x, float(Fy), x, float(double(Fy) + FHeight), 2, FColor, 60);
    }
}

}  // namespace kv
