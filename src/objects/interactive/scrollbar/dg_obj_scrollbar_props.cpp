// The scroll bar's properties as scripts read and write them by number.
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"

#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjScrollbar::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // Each setting but the affected object's name through its writer, which
    // limits and redraws.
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
    case pnDibID: value = FID; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjScrollbar::OfferKindProps(TDataStringList& list)
{
    for (const int number : {int(pnPosition), int(pnMax), int(pnAngle), int(pnCenterX), int(pnCenterY)})
        AddPropertyName(list, number);
}

}  // namespace kv
