// The scroll box's properties as scripts read and write them by number.
#include "objects/interactive/scrollbox/dg_obj_scrollbox.h"

#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

// Whole-number settings are rounded half to even, so 2.5 is taken as 2; the origin alone keeps its
// fraction.
void TDGObjScrollbox::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The stored settings but Spacing and AutoCenter through their writers,
    // which lay the rows out again.
    const int32_t rounded = RoundHalfEven(value);
    switch (number) {
    case pnPosition: SetOrg(float(value)); break;
    case pnItemIndex:
        // CentreOn starts a glide if the item is off the middle, and Action carries it out tick by
        // tick; JumpTo moves the origin at once and ends any motion. Both ignore an index outside
        // the list.
        if (FAutoCenter)
            CentreOn(rounded);
        else
            JumpTo(rounded);
        break;
    case pnOrientation: SetOrientation(uint8_t(rounded)); break;
    case pnScrollbar: SetScrollbarName(text); break;
    case pnEnableUpdate: SetEnableUpdate(value != 0); break;
    case pnLeading: SetLeading(rounded); break;
    case pnBottomSpace: SetMoreSpace(rounded); break;
    default: TDGObjGroup::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjScrollbox::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnPosition: value = FOrg; break;
    case pnMax: value = FMaxScroll; break;
    // This is the item last announced as centred, so during a glide to item 3 a read still gives
    // the old index.
    case pnItemIndex: value = FItemIndex; break;
    case pnEnableUpdate: value = FEnableUpdate; break;
    default: return TDGObjGroup::GetValue(number, value, text, obj);
    }
    // Shared by the cases above, which all yield numbers; the group returns its own kind.
    return vkNumber;
}

void TDGObjScrollbox::OfferKindProps(TDataStringList& list)
{
    for (const uint16_t number : {pnOrientation, pnItemIndex, pnEnableUpdate, pnSpacing, pnAutoCenter, pnLeading,
                                  pnBottomSpace, pnMax, pnPosition})
        AddPropertyName(list, number);
}

}  // namespace kv
