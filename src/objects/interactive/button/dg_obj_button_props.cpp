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
    // Through the writers, which hold the values to their ranges and set
    // off what follows, whether or not they change.
    switch (number) {
    case pnSpeed: SetSpeed(rounded); break;
    case pnMaxFrames: SetFrames(rounded); break;
    case pnDowned: SetDowned(on); break;
    case pnGroupID: SetGroupID(rounded); break;
    case pnNormalStart: SetNormalStart(rounded); break;
    case pnNormalEnd: SetNormalEnd(rounded); break;
    case pnHotStart: SetHotStart(rounded); break;
    case pnHotEnd: SetHotEnd(rounded); break;
    case pnPressedStart: SetPressedStart(rounded); break;
    case pnPressedEnd: SetPressedEnd(rounded); break;
    case pnClickable: ChangeIgnoreClick(!on); break;
    case pnAngle: SetAngle(float(value)); break;
    case pnFrame: SetCurrentFrame(RoundHalfEven(value)); break;
    case pnScaleX: SetScaleX(float(value)); break;
    case pnScaleY: SetScaleY(float(value)); break;
    case pnCenterX: SetCenterX(float(value)); break;
    case pnCenterY: SetCenterY(float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjButton::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    // What the settings do not hold.
    switch (number) {
    case pnMousePressed: value = FMousePressed; break;
    case pnMouseIn: value = FMouseIn; break;
    case pnClickable: value = !FIgnoreClick; break;
    case pnFrame: value = FCurrentFrame; break;
    case pnStatus: value = FCurrentState; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjButton::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them, the frame, the
    // mouse and the click among them.
    static constexpr uint16_t Offered[] = {
        pnAlphaSensitive, pnMaxFrames, pnFrame,    pnUpDownStyle, pnDowned,       pnGroupID,
        pnNormalStart,    pnNormalEnd, pnHotStart, pnHotEnd,      pnPressedStart, pnPressedEnd,
        pnSpeed,          pnRecycled,  pnMouseIn,  pnAngle,       pnScaleX,       pnScaleY,
        pnProportional,   pnCenterX,   pnCenterY,  pnClickable,
    };
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
