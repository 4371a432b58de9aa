/*
 * Sizes, draws and hit-tests one frame of a sprite's picture, and reports a change of frame to the
 * object's user macro. The picture's own frame count decides between a frame list and a strip of
 * equal cells. Callers count frames from 1, and the picture calls get the number less 1.
 */
#include "objects/motion/sheet/sprite_sheet.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "scene/geometry/picture_point.h"
#include "scene/movement/object_transform.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"

#include <QSize>
#include <algorithm>
#include <limits>

namespace kv {
namespace {

// The style "OnFrameChange" runs with.
constexpr uint8_t msFrameChange = 17;

}  // namespace

int16_t SheetFrameCount(const TDGObjBase& obj, int16_t cells)
{
    const int frames = obj.DibObject() ? obj.DibObject()->FrameCount() : 0;
    // Capped before the cast, so that 40000 frames give 32767 and not a negative count.
    return frames > 0 ? int16_t(std::min<int>(frames, std::numeric_limits<int16_t>::max())) : cells;
}

void FitSheetFrame(TDGObjBase& obj, int16_t cells, int32_t sourceFrame)
{
    const TDibObject* picture = obj.DibObject();
    if (!picture)
        return;
    const int frames = picture->FrameCount();
    QSize size(picture->FrameWidth(), picture->FrameHeight());
    // A strip 640 wide with 8 cells gives a width of 80; a count of 0 is raised to 1, which also
    // avoids a division by zero. A source frame outside the list, such as 0, keeps the list's
    // common frame size.
    if (frames == 0)
        size = {picture->Width() / std::max<int32_t>(cells, 1), obj.Height()};
    else if (sourceFrame >= 1 && sourceFrame <= frames)
        size = picture->GetFrameInfo(sourceFrame - 1)->OriginSize;
    obj.SetSize(size.width(), size.height());
}

// A strip's cell is found from the object's width, so FitSheetFrame has to have set it: at width
// 80, frame 3 is read from x = 160.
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
    return SolidPicturePoint(picture, transform.Untransform(obj, x, y), obj.Width(), obj.Height(), frame - 1,
                             cells, alphaSensitive);
}

void RunFrameChange(TDGObjBase& obj, int32_t old, int32_t now)
{
    TMacroList* macro = obj.Macro(msUser);
    if (!macro || !obj.Parent())
        return;
    // The values belong to the parent, not to the object, and are set before Execute so that the
    // macro finds them there.
    TSceneEventValues& e = obj.Parent()->EventValues();
    e.Value1 = old;
    e.Value2 = now;
    macro->Execute(&obj, msFrameChange);
}

}  // namespace kv
