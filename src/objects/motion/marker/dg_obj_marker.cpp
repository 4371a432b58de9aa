// The marker: its record, and the crossings and the overlap it reports.
#include "objects/motion/marker/dg_obj_marker.h"

#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <cmath>

namespace kv {
namespace {

// Whether a coordinate that went from `was` to `now` crossed 0; a start on
// 0 itself never does.
bool Crossed(float was, float now)
{
    // Coming down to 0 counts, coming up to it does not: 5 to 0 crosses and -5 to 0 does not,
    // while -5 to 2 does.
    return (was > 0 && now <= 0) || (was < 0 && now > 0);
}

}  // namespace

TDGObjMarker::TDGObjMarker() : TDGObjBase(BlankObject)
{
    TDGObjMarker::Create();
}

void TDGObjMarker::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FNameID = 0;
    FWidth = 20;
    FHeight = 50;
    // Puts the marker's foot on the view's bottom edge, as it is 50 high: a view of 600 gives 550.
    if (FParent)
        Fy = float(FParent->ViewHeight() - 50);
    macroUserName = QStringLiteral("OnInView");
}

void TDGObjMarker::KindProps(TPropTextIo& io)
{
    io.Int16(u"NameID", FNameID, 0);
}

void TDGObjMarker::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // Set after the base copy, so that nothing it brought over from the source stays in these
    // fields.
    FID = -1;
    FStyle = Kind;
    FNameID = 0;
    macroUserName = QStringLiteral("OnInView");
}

void TDGObjMarker::RunInView()
{
    TMacroList* macro = Macro(msUser);
    if (!macro || !FParent)
        return;
    macro->Execute(this, msUser);
}

void TDGObjMarker::ChangePosition(TPointF delta)
{
    // Read before the base class moves the object, as the crossing is judged from both places.
    const float oldX = Fx, oldY = Fy;
    TDGObjBase::ChangePosition(delta);
    if (!FEnabled || !FActive || !FParent)
        return;
    TSceneEventValues& values = FParent->EventValues();
    values.Value1 = values.Value2 = 0;
    // A crossing of the left edge settles the matter, even when the jump is too long to count; the
    // top edge is then not tried. In a view 800 wide, 300 to -10 runs the script and 500 to -400
    // does not.
    if (Crossed(oldX, Fx)) {
        if (std::abs(Fx - oldX) < float(FParent->ViewWidth()))
            RunInView();
        return;
    }
    if (Crossed(oldY, Fy) && std::abs(Fy - oldY) < float(FParent->ViewHeight()))
        RunInView();
}

void TDGObjMarker::Action(TDGDibContext& /*context*/)
{
    TDGObjBase* target = FWillCollideObj.Get();
    if (!FActive || !FCollide || !target)
        return;
    TMacroList* macro = Macro(msCollide);
    // Without a script it goes on testing.
    if (macro && ObjRect().IntersectsWith(target->ObjRect())) {
        macro->Execute(this, msCollide);
        // Turned off after the script has run, so the script cannot keep the test going by turning
        // collisions on itself.
        FCollide = false;
    }
}

}  // namespace kv
