#include "platform/rounding.h"
#include "scene/scene/dg_scene.h"

namespace kv {

void TDGScene::RaiseUserEvent(TDGObjBase* obj, double p1, double p2)
{
    if (OnUserEvent)
        OnUserEvent(this, obj, RoundHalfEven<int32_t>(p1), RoundHalfEven<int32_t>(p2));
}

void TDGScene::RaiseStringEvent(TDGObjBase* obj, double p1, const QString& text)
{
    if (OnStringEvent)
        OnStringEvent(this, obj, RoundHalfEven<int32_t>(p1), text);
}

int32_t TDGScene::RequireBuffer(double id, double data)
{
    if (!OnRequireBuffer)
        return 0;
    QByteArray buffer;
    OnRequireBuffer(this, RoundHalfEven<int32_t>(id), RoundHalfEven<int32_t>(data), buffer);
    return FObjManagement.AddDataFromBuffer(std::move(buffer));
}

void TDGScene::DrawExternal(TDGObjBase* group, TDGObjBase* obj, TDGDibContext& context)
{
    if (!OnTask || !obj)
        return;
    // Inside the object's bracket of a recorded frame: what the host draws
    // is the object's look, and damage follows it like any other.
    OnTask(this, group, atDraw, obj->ExternalID(), obj, context);
}

bool TDGScene::ExternalMouse(TDGObjBase* obj, TMouseTask task)
{
    bool processed = false;
    if (OnMouseEvent && obj)
        OnMouseEvent(this, task, obj->ExternalID(), obj, processed);
    return processed;
}

}  // namespace kv
