// The scale object's record, clone, writers and script properties.
#include "objects/motion/scale/dg_obj_scale.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <algorithm>

namespace kv {

// Holds the settings of a picture that grows and shrinks, and applies what property text and
// scripts write to them. Text fills the fields directly, while a script's scale goes through
// SetScale, which bounds it. A changed scale or a written centre is followed by UpdateLocalRect,
// so that the local rectangle keeps up with them.
TDGObjScale::TDGObjScale() : TDGObjBase(BlankObject)
{
    TDGObjScale::Create();
}

void TDGObjScale::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FCenterPos = {0.5f, 0.5f};
    FScale = 1;
    FMin = 0.1f;
    FMax = 1;
    FReturn = true;
    // At 0.05 a tick the way from 0.1 to 1 takes 18 steps.
    FDs = 0.05f;
    FRebirth = FRandom = false;
    FRegion = {};
    UpdateLocalRect();
}

void TDGObjScale::KindProps(TPropTextIo& io)
{
    // Stored as read, beyond the bounds of the writers.
    io.Float({u"Scale", pnScale}, FScale);
    io.Float({u"Min", pnScaleFrom}, FMin);
    io.Float({u"Max", pnScaleTo}, FMax);
    io.Bool({u"Return", pnReturn}, FReturn);
    io.Float({u"DS", pnIncreasement}, FDs);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
    io.Bool({u"Rebirth", pnRebirth}, FRebirth);
    io.Bool({u"Random", pnRandom}, FRandom);
    io.Float({u"CenterX", pnCenterX}, FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FCenterPos.Y, 0.5f);
}

void TDGObjScale::KindPropChanged(uint16_t number)
{
    // Setting the scale to itself runs it through the bounds again, so a lowered ScaleTo pulls it
    // down at once.
    if (number == pnScaleFrom || number == pnScaleTo)
        SetScale(FScale);
}

void TDGObjScale::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number : {pnScaleFrom, pnScaleTo, pnScale, pnIncreasement, pnReturn, pnRandom, pnRebirth,
                             pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom, pnCenterX, pnCenterY})
        AddPropertyName(list, number);
}

// --- writers ---

void TDGObjScale::SetScale(float value)
{
    value = std::clamp(value, 0.01f, 5.0f);
    // ScaleFrom only tells the direction; ScaleTo is the limit. From 0.1 up to 1 a write of 3
    // gives 1, and from 2 down to 0.5 a write of 0.2 gives 0.5. With a step of 0 neither bound
    // counts and 3 stays 3.
    if (FDs != 0) {
        if (FMax > FMin)
            value = std::min(value, FMax);
        else
            value = std::max(value, FMax);
    }
    // Compared after the bounds, so a write they cut back to the present scale ends here.
    if (value == FScale)
        return;
    FScale = value;
    UpdateLocalRect();
}

void TDGObjScale::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The scale through its bounds, the centre with the bounds it moves,
    // whether or not they change.
    switch (number) {
    case pnScale: SetScale(float(value)); break;
    case pnCenterX:
        FCenterPos.X = float(value);
        UpdateLocalRect();
        break;
    case pnCenterY:
        FCenterPos.Y = float(value);
        UpdateLocalRect();
        break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

void TDGObjScale::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

}  // namespace kv
