#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"

namespace kv {

namespace {

constexpr uint8_t KindScrollBox = 57;

// Above 0 becomes 0, then below the lowest offset becomes that: a scene
// smaller than its view ends with a positive offset.
float ClampOffset(float offset, int32_t view, int32_t full)
{
    if (offset > 0)
        offset = 0;
    if (offset < float(view - full))
        offset = float(view - full);
    return offset;
}

}  // namespace

void TDGScene::ShiftObjects(TPointF delta)
{
    for (const auto& obj : FObjList)
        obj->ChangePosition(delta);
    // Everything moved at once: no damage to follow.
    NeedFullRedraw = true;
}

void TDGScene::Scroll(TDGObjBase* obj, float dx, float dy)
{
    if (FDesigning)
        return;
    if (obj && obj->Style() == KindScrollBox) {
        obj->HScroll(float(RoundHalfEven<int32_t>(dx)));
        return;
    }
    const TPointF old{FXPos, FYPos};
    FXPos = ClampOffset(old.X - dx, FViewWidth, FWidth);
    FYPos = ClampOffset(old.Y - dy, FViewHeight, FHeight);
    const TPointF d{FXPos - old.X, FYPos - old.Y};
    ShiftObjects(d);
    if (TMacroList* m = FScripts.Get(smOnScroll)) {
        FEvents.Value1 = d.X;
        FEvents.Value2 = d.Y;
        m->Execute(nullptr, smOnScroll);
    }
    ResetCursor();
}

void TDGScene::ScrollTo(TDGObjBase* obj, float x, float y)
{
    Scroll(obj, FXPos + x, FYPos + y);
}

void TDGScene::SetPositionX(float x)
{
    // The lower limit first here, so a scene smaller than its view ends at 0.
    if (x < float(FViewWidth - FWidth))
        x = float(FViewWidth - FWidth);
    if (x > 0)
        x = 0;
    ShiftObjects({x - FXPos, 0});
    FXPos = x;
}

void TDGScene::SetPositionY(float y)
{
    if (y < float(FViewHeight - FHeight))
        y = float(FViewHeight - FHeight);
    if (y > 0)
        y = 0;
    ShiftObjects({0, y - FYPos});
    FYPos = y;
}

}  // namespace kv
