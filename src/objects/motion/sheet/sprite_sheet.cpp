#include "objects/motion/sheet/sprite_sheet.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "scene/geometry/picture_point.h"
#include "scene/movement/object_transform.h"
#include "scene/object/dg_obj_base.h"

#include <algorithm>
#include <limits>

namespace kv {

int16_t SheetFrameCount(const TDibObject& picture, int16_t cells)
{
    const int frames = picture.FrameCount();
    return frames > 0 ? int16_t(std::min<int>(frames, std::numeric_limits<int16_t>::max())) : cells;
}

QSize SheetFrameSize(const TDibObject& picture, int16_t cells, int32_t sourceFrame, int32_t height)
{
    const int frames = picture.FrameCount();
    if (frames == 0)
        return {picture.Width() / std::max<int32_t>(cells, 1), height};
    if (sourceFrame >= 1 && sourceFrame <= frames)
        return picture.GetFrameInfo(sourceFrame - 1)->OriginSize;
    return {picture.FrameWidth(), picture.FrameHeight()};
}

void DrawSheetFrame(TDGDibContext& context, const TDGObjBase& obj, const TDibObject& picture, int frame,
                    const TObjTransform& transform)
{
    const QPointF flip(obj.FlipX(), obj.FlipY());
    const uint16_t opacity = uint16_t(obj.Transparent());
    if (picture.FrameCount() > 0) {
        const TPointF c = transform.FCenterPos;
        context.DrawFrameScaleRotate(&picture, frame - 1, obj.Fx, obj.Fy, transform.FScaleX, transform.FScaleY,
                                     transform.FAngle, QPointF(c.X, c.Y), opacity, flip);
        return;
    }
    // A strip is drawn without rotation or scale.
    context.DrawDib(&picture, QPointF(obj.Fx, obj.Fy), QPointF((double(frame) - 1) * obj.Width(), 0),
                    QSizeF(obj.Width(), obj.Height()), flip, opacity);
}

bool SheetFrameHit(const TDGObjBase& obj, const TDibObject& picture, float x, float y, int frame, int cells,
                   const TObjTransform& transform, bool alphaSensitive)
{
    return SolidPicturePoint(picture, transform.Untransform(obj, x, y), obj.Width(), obj.Height(), frame - 1, cells,
                             alphaSensitive);
}

}  // namespace kv
