// The extended sprite's shown frame: its picture, drawn, and hit.
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"

#include "graphics/image/dib_object.h"
#include "objects/motion/sheet/sprite_sheet.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {

// Fits the range and frame size to a new picture, paints the shown frame and tests points against
// it. The picture's frame is FFrame; FCount is the number of the item. Draw goes through
// TakePicture, which fetches a missing picture, while the hit tests use only one already there.
void TDGObjSpriteEx::ChangeDibObject(TDibObject* picture)
{
    TDGObjBase::ChangeDibObject(picture);
    if (!FDib || FDib->FrameCount() == 0)
        return;
    TakeFrameCount();
    FStartFrame = std::min<int32_t>(FStartFrame, FMaxCount);
    FEndFrame = std::min<int32_t>(FEndFrame, FMaxCount);
    UpdateFrameSize();
}

bool TDGObjSpriteEx::TakePicture()
{
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (!FDib)
        return false;
    // Taken on each call, not only after a fetch.
    TakeFrameCount();
    return true;
}

void TDGObjSpriteEx::Draw(TDGDibContext& context)
{
    if (!FEnabled || !TakePicture())
        return;
    DrawSheetFrame(context, *this, *FDib, FFrame, FTransform);
    if (FParent && FParent->Designing() && FTransform.FTransformChildren)
        ChangeFlipChildren();
}

bool TDGObjSpriteEx::PtInObject(float x, float y)
{
    // The last argument is fixed at true, where the plain sprite passes its FAlphaSensitive
    // setting.
    return FDib && SheetFrameHit(*this, *FDib, x, y, FFrame, FMaxCount, FTransform, true);
}

bool TDGObjSpriteEx::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

TRectF TDGObjSpriteEx::SolidArea() const
{
    // The turned and scaled frame may reach beyond the plain one.
    return FDib ? FLocalRect.Moved(-Fx, -Fy) : TRectF{};
}

}  // namespace kv
