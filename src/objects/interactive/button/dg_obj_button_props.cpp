// The button's properties by number, for scripts, formulas and animations.
#include "objects/interactive/button/dg_obj_button.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjButton::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    const int16_t rounded = RoundHalfEven<int16_t>(value);
    switch (number) {
    case pnSpeed: SetSpeed(rounded); break;
    case pnMaxFrames: SetFrames(rounded); break;
    case pnUpDownStyle: FUpDownButton = on; break;
    case pnDowned: SetDowned(on); break;
    case pnGroupID: SetGroupID(rounded); break;
    case pnNormalStart: SetNormalStart(rounded); break;
    case pnNormalEnd: SetNormalEnd(rounded); break;
    case pnHotStart: SetHotStart(rounded); break;
    case pnHotEnd: SetHotEnd(rounded); break;
    case pnPressedStart: SetPressedStart(rounded); break;
    case pnPressedEnd: SetPressedEnd(rounded); break;
    case pnRecycled: FRecycled = on; break;
    case pnClickable: ChangeIgnoreClick(!on); break;
    case pnAngle: SetAngle(float(value)); break;
    case pnFrame: SetCurrentFrame(RoundHalfEven(value)); break;
    case pnScaleX: SetScaleX(float(value)); break;
    case pnScaleY: SetScaleY(float(value)); break;
    case pnCenterX: SetCenterX(float(value)); break;
    case pnCenterY: SetCenterY(float(value)); break;
    case pnProportional: FProportional = on; break;
    case pnAlphaSensitive: FAlphaSensitive = on; break;
    case pnTransChilds: FTransformChildren = on; break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjButton::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnSpeed: value = FSpeed; break;
    case pnMaxFrames: value = FFrames; break;
    case pnUpDownStyle: value = FUpDownButton; break;
    case pnDowned: value = FDownState; break;
    case pnGroupID: value = FGroupID; break;
    case pnNormalStart: value = FNStart; break;
    case pnNormalEnd: value = FNEnd; break;
    case pnHotStart: value = FHStart; break;
    case pnHotEnd: value = FHEnd; break;
    case pnPressedStart: value = FPStart; break;
    case pnPressedEnd: value = FPEnd; break;
    case pnRecycled: value = FRecycled; break;
    case pnMousePressed: value = FMousePressed; break;
    case pnMouseIn: value = FMouseIn; break;
    case pnClickable: value = !FIgnoreClick; break;
    case pnAngle: value = FAngle; break;
    case pnFrame: value = FCurrentFrame; break;
    case pnScaleX: value = FScaleX; break;
    case pnScaleY: value = FScaleY; break;
    case pnStatus: value = FCurrentState; break;
    case pnCenterX: value = FCenterPos.X; break;
    case pnCenterY: value = FCenterPos.Y; break;
    case pnProportional: value = FProportional; break;
    case pnAlphaSensitive: value = FAlphaSensitive; break;
    case pnTransChilds: value = FTransformChildren; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjButton::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    static constexpr uint16_t Offered[] = {
        pnAlphaSensitive, pnMaxFrames, pnFrame, pnUpDownStyle, pnDowned, pnGroupID, pnNormalStart, pnNormalEnd,
        pnHotStart, pnHotEnd, pnPressedStart, pnPressedEnd, pnSpeed, pnRecycled, pnMouseIn, pnAngle, pnScaleX,
        pnScaleY, pnProportional, pnCenterX, pnCenterY, pnClickable,
    };
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
