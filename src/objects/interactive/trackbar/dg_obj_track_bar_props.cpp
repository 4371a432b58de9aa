// The track bar's properties as scripts read and write them by number.
#include "objects/interactive/trackbar/dg_obj_track_bar.h"

#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjTrackBar::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // Each setting but Tracking through its writer, which limits and redraws.
    const int32_t rounded = RoundHalfEven(value);
    switch (number) {
    case pnSize: SetWaySize(rounded); break;
    case pnPosition: SetPosition(float(rounded)); break;
    case pnMax: SetMax(rounded); break;
    case pnColor: SetColor(RoundHalfEven<TColor>(value)); break;
    case pnBorderColor: SetBorderColor(RoundHalfEven<TColor>(value)); break;
    case pnBorderSize: SetBorderSize(float(value)); break;
    // Stored as given, in its low byte: only 0 and 1 mean what they say.
    case pnOrientation: SetOrientation(uint8_t(rounded)); break;
    case pnBoxButtonID: SetBoxID(int16_t(rounded)); break;
    case pnFillPassed: SetFillPass(value != 0); break;
    case pnPassedColor: SetPassColor(RoundHalfEven<TColor>(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjTrackBar::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number != pnPosition)
        return TDGObjBase::GetValue(number, value, text, obj);
    value = FPosition;
    return vkNumber;
}

void TDGObjTrackBar::OfferKindProps(TDataStringList& list)
{
    for (const uint16_t number : {pnPosition, pnMax, pnTracking, pnBoxButtonID, pnColor, pnSize, pnBorderColor,
                                  pnBorderSize, pnFillPassed, pnPassedColor})
        AddPropertyName(list, number);
}

}  // namespace kv
