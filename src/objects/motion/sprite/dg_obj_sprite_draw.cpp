// The sprite's current frame: its picture, drawn, and hit.
#include "objects/motion/sprite/dg_obj_sprite.h"

#include "graphics/image/dib_object.h"
#include "objects/motion/sheet/sprite_sheet.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {

// Fits the play range and frame size to a new picture, paints frame FCount, and tests points
// against that same frame. Draw fetches a missing picture from the parent by FID; the hit tests do
// not, and report a miss until there is one.
void TDGObjSprite::ChangeDibObject(TDibObject* picture)
{
    TDGObjBase::ChangeDibObject(picture);
    if (!FDib || FDib->FrameCount() == 0)
        return;
    TakeFrameCount();
    // With FMaxCount at 4, a range of 2 to 9 becomes 2 to 4.
    FStartFrame = std::min(FStartFrame, FMaxCount);
    FEndFrame = std::min(FEndFrame, FMaxCount);
    UpdateFrameSize();
}

void TDGObjSprite::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    if (!FDib && FParent) {
        FDib = FParent->Reload(FID);
        TakeFrameCount();
    }
    if (!FDib)
        return;
    DrawSheetFrame(context, *this, *FDib, FCount, FTransform);
    if (FParent && FParent->Designing() && FTransform.FTransformChildren)
        ChangeFlipChildren();
}

bool TDGObjSprite::PtInObject(float x, float y)
{
    return FDib && SheetFrameHit(*this, *FDib, x, y, FCount, FMaxCount, FTransform, FAlphaSensitive);
}

bool TDGObjSprite::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

}  // namespace kv
