// The scroll bar's properties as scripts read and write them by number.
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"

#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjScrollbar::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const int32_t rounded = RoundHalfEven(value);
    switch (number) {
    case pnPosition: SetPosition(float(rounded)); break;
    case pnMax: SetMax(rounded); break;
    case pnDibID:
        // Only a negative id is taken: the bar lets go of its picture and draws its own track.
        if (value < 0)
            DropPicture();
        break;
    case pnAngle: SetAngle(float(value)); break;
    case pnColor: SetColor(RoundHalfEven<TColor>(value)); break;
    case pnOrientation: SetOrientation(uint8_t(rounded)); break;
    case pnUpButtonID: SetUpButtonID(rounded); break;
    case pnDownButtonID: SetDownButtonID(rounded); break;
    case pnBoxButtonID: SetBoxButtonID(rounded); break;
    case pnAffectObject: FRelObjName = text; break;
    case pnBoxColor: SetBoxColor(RoundHalfEven<TColor>(value)); break;
    case pnSmallStyle: SetSmallStyle(value != 0); break;
    case pnCenterX: SetCenterX(float(value)); break;
    case pnCenterY: SetCenterY(float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjScrollbar::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnPosition: value = FPosition; break;
    case pnMax: value = FMax; break;
    case pnDibID: value = FID; break;
    case pnAngle: value = FAngle; break;
    case pnColor: value = FColor; break;
    case pnOrientation: value = FOrient; break;
    case pnUpButtonID: value = FUpID; break;
    case pnDownButtonID: value = FDownID; break;
    case pnBoxButtonID: value = FBoxID; break;
    case pnAffectObject: text = FRelObjName; return vkText;
    case pnBoxColor: value = FThumbColor; break;
    case pnSmallStyle: value = FSmallStyle; break;
    case pnCenterX: value = FCenterPos.X; break;
    case pnCenterY: value = FCenterPos.Y; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjScrollbar::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    for (const int number : {int(pnPosition), int(pnMax), int(pnAngle), int(pnCenterX), int(pnCenterY)})
        AddPropertyName(list, number);
}

}  // namespace kv
