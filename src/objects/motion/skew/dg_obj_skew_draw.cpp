// The skew object's sheared picture: drawn and hit.
#include "objects/motion/skew/dg_obj_skew.h"

#include "graphics/draw/dib_context.h"
#include "scene/geometry/object_geometry.h"
#include "scene/geometry/picture_point.h"

namespace kv {

void TDGObjSkew::Draw(TDGDibContext& context)
{
    if (!FEnabled || !FDib)
        return;
    // Sideways the rows shift from the centre's row; upright the columns
    // from the centre's column.
    const float skew = DrawnSkew();
    if (Vertical())
        context.DrawSkew(FDib, QPointF(Fx, Fy), QPointF(double(FCenterPos.X) * FWidth, 0), QSizeF(0, skew),
                         uint16_t(FTrans));
    else
        context.DrawSkew(FDib, QPointF(Fx, Fy), QPointF(0, double(FCenterPos.Y) * FHeight), QSizeF(skew, 0),
                         uint16_t(FTrans));
}

void TDGObjSkew::UpdateLocalRect()
{
    FLocalRect = GetSkewedObjRect(*this, 0, true, Vertical(), DrawnSkew(), FCenterPos);
}

bool TDGObjSkew::PtInObject(float x, float y)
{
    if (!FDib)
        return false;
    const TPointF p = UnskewObjPoint(x, y, *this, 0, true, Vertical(), DrawnSkew(), FCenterPos);
    return SolidPicturePoint(*FDib, p, FWidth, FHeight);
}

bool TDGObjSkew::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

TRectF TDGObjSkew::SolidArea() const
{
    // The sheared picture reaches beyond the plain one.
    return FDib ? FLocalRect.Moved(-Fx, -Fy) : TRectF{};
}

}  // namespace kv
