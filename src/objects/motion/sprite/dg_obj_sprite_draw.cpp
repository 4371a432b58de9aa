// The sprite's current frame: its picture, drawn, and hit.
#include "objects/motion/sprite/dg_obj_sprite.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {

void TDGObjSprite::ChangeDibObject(TDibObject* picture)
{
    TDGObjBase::ChangeDibObject(picture);
    if (!FDib || FDib->FrameCount() == 0)
        return;
    TakeFrameCount();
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
    if (FDib->FrameCount() > 0) {
        // A frame beyond the list draws nothing.
        context.DrawFrameScaleRotate(FDib, FCount - 1, Fx, Fy, FScaleX, FScaleY, FAngle,
                                     QPointF(FCenterPos.X, FCenterPos.Y), uint16_t(FTrans),
                                     QPointF(FFlipX, FFlipY));
    } else {
        // A strip is drawn without rotation or scale.
        context.DrawDib(FDib, QPointF(Fx, Fy), QPointF((double(FCount) - 1) * FWidth, 0),
                        QSizeF(FWidth, FHeight), QPointF(FFlipX, FFlipY), uint16_t(FTrans));
    }
    if (FParent && FParent->Designing() && FTransformChildren)
        ChangeFlipChildren();
}

bool TDGObjSprite::PtInObject(float x, float y)
{
    if (!FDib)
        return false;
    const TPointF a = AbsolutePoint(x, y);
    const QPoint p(RoundHalfEven(a.X), RoundHalfEven(a.Y));
    if (p.x() < 0 || p.x() >= FWidth || p.y() < 0 || p.y() >= FHeight)
        return false;
    if (!FAlphaSensitive)
        return true;
    QPoint pixel;
    return FDib->PosInFrame(p, FCount - 1, FMaxCount, false, 1, 1, pixel) &&
           FDib->AlphaAt(pixel.x(), pixel.y()) != 0;
}

bool TDGObjSprite::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

}  // namespace kv
