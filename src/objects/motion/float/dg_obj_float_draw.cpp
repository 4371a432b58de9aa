// The float object's picture: drawn and hit, turned and scaled.
#include "objects/motion/float/dg_obj_float.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "scene/geometry/picture_point.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {

void TDGObjFloat::Draw(TDGDibContext& context)
{
    if (!FEnabled || !Shown())
        return;
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (FDib) {
        const TPointF c = FTransform.FCenterPos;
        const QPointF center(c.X, c.Y), flip(FFlipX, FFlipY);
        if (FSourceFrame >= 1 && FSourceFrame <= FDib->FrameCount()) {
            context.DrawFrameScaleRotate(FDib, FSourceFrame - 1, Fx, Fy, FTransform.FScaleX, FTransform.FScaleY,
                                         FTransform.FAngle, center, uint16_t(FTrans), flip);
        } else if (FOriginY <= FDib->Height() - 1 && FOriginX <= FDib->Width() - 1) {
            // The whole picture, only while the origin lies on it.
            FOriginX = std::max(FOriginX, 0);
            FOriginY = std::max(FOriginY, 0);
            context.DrawScaleRotate(FDib, Fx, Fy, FTransform.FScaleX, FTransform.FScaleY, FTransform.FAngle, flip,
                                    center, uint16_t(FTrans));
        }
    }
    if (FParent && FParent->Designing() && FTransform.FTransformChildren)
        ChangeFlipChildren();
}

void TDGObjFloat::UpdateLocalRect()
{
    FLocalRect = Shown() ? FTransform.Rect(*this) : TRectF{Fx, Fy, 0, 0};
}

bool TDGObjFloat::PtInObject(float x, float y)
{
    if (!FDib || !Shown())
        return false;
    // The frame shown: the source frame, or else the whole picture, as it is
    // drawn (not the frame list's first frame, which would leave the rest
    // of the picture untouchable).
    const int count = FDib->FrameCount();
    const int frame = FSourceFrame >= 1 && FSourceFrame <= count ? FSourceFrame - 1 : -1;
    return SolidPicturePoint(*FDib, FTransform.Untransform(*this, x, y), FWidth, FHeight, frame, count,
                             FAlphaSensitive);
}

bool TDGObjFloat::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

TRectF TDGObjFloat::SolidArea() const
{
    // The turned and scaled picture may reach beyond the plain one.
    return FDib && Shown() ? FLocalRect.Moved(-Fx, -Fy) : TRectF{};
}

}  // namespace kv
