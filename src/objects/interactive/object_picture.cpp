/*
 * Turns an object's getters into a single DrawDib call, leaving early for a missing or empty
 * picture or a side of 0 or less; the null test comes first because IsEmpty is called through the
 * pointer.
 */
#include "objects/interactive/object_picture.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "scene/object/dg_obj_base.h"

namespace kv {

void DrawObjectPicture(TDGDibContext& context, const TDGObjBase& obj)
{
    const TDibObject* dib = obj.DibObject();
    if (!dib || dib->IsEmpty() || obj.Width() <= 0 || obj.Height() <= 0)
        return;
    context.DrawDib(dib, QPointF(obj.XPos(), obj.YPos()), QPointF(obj.OriginX(), obj.OriginY()),
                    QSizeF(obj.Width(), obj.Height()), QPointF(obj.FlipX(), obj.FlipY()),
                    uint16_t(obj.Transparent()));
}

}  // namespace kv
