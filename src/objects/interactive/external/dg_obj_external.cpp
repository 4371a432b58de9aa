/*
 * Gives each mouse event to the base class first and then, if the scene's parent listens, to that
 * host, whose answer replaces the base's. A disabled or inactive object ignores all three events.
 */
#include "objects/interactive/external/dg_obj_external.h"

#include "scene/object/prop_text_io.h"
#include "scene/object/scene_services.h"

namespace kv {

TDGObjExternal::TDGObjExternal() : TDGObjBase(BlankObject)
{
    TDGObjExternal::Create();
}

TDGObjExternal::TDGObjExternal(TBlankObject blank) : TDGObjBase(blank) {}

void TDGObjExternal::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    FMouseIn = false;
    FNameID = 0;
}

void TDGObjExternal::KindProps(TPropTextIo& io)
{
    io.Int16(u"NameID", FNameID, 0);
}

// --- the mouse, told to the host ---

bool TDGObjExternal::Hosted() const
{
    return FParent && FParent->HasExternalMouse();
}

bool TDGObjExternal::MouseMove(float x, float y)
{
    if (!FEnabled || !FActive)
        return false;
    const bool inside = PtInObject(x, y);
    // The base may record the mouse-in state itself; the host hears of the
    // change from the state before this move.
    const bool wasInside = FMouseIn;
    const bool answer = TDGObjBase::MouseMove(x, y);
    if (!Hosted())
        return answer;
    // Outside to inside sends mtOver, inside to outside mtLeave, inside to inside mtMove; a move
    // that stays outside tells the host nothing and returns false.
    bool taken = false;
    if (inside != wasInside)
        taken = FParent->ExternalMouse(this, inside ? mtOver : mtLeave);
    else if (inside)
        taken = FParent->ExternalMouse(this, mtMove);
    // Recorded here in case the base did not, or the next move inside would count as another
    // entry.
    SetMouseIn(inside);
    return taken;
}

bool TDGObjExternal::MouseDown(float x, float y)
{
    if (!FEnabled || !FActive)
        return false;
    TDGObjBase::MouseDown(x, y);
    if (!Hosted())
        return false;
    // The base has had the press by now; this test limits what the host hears.
    if (!ObjRect().Contains(x, y))
        return false;
    return FParent->ExternalMouse(this, mtDown);
}

bool TDGObjExternal::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    if (!FEnabled || !FActive)
        return false;
    TDGObjBase::MouseUp(x, y, gesture);
    // No position test, so a host told of a press also hears of a release outside the rectangle.
    return Hosted() && FParent->ExternalMouse(this, mtUp);
}

}  // namespace kv
