// The moving button's properties by number, for scripts, formulas and animations.
#include "objects/interactive/moving_button/dg_obj_button_ex.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

// Reads and writes are offered to FMotion first, and the button's own handling runs only for
// numbers the movement declines. A number both know therefore belongs to the movement. The offered
// list works the other way round, with the button's names ahead of the movement's.
void TDGObjButtonEx::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (!FMotion.SetValue(*this, number, value))
        TDGObjButton::SetValue(number, value, text, obj);
}

uint8_t TDGObjButtonEx::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (!FMotion.GetValue(*this, number, value))
        return TDGObjButton::GetValue(number, value, text, obj);
    // The movement answers with numbers alone, so text left over from an earlier read is emptied.
    text.clear();
    return vkNumber;
}

void TDGObjButtonEx::OfferKindProps(TDataStringList& list)
{
    TDGObjButton::OfferKindProps(list);
    static constexpr uint16_t Offered[] = {
        pnDX,         pnDY,          pnRegionLeft,  pnRegionTop, pnRegionRight, pnRegionBottom,
        pnFlip,       pnEnableFlipX, pnEnableFlipY, pnAutoMove,  pnAutoRotate,  pnStep,
        pnTurbulence, pnFrequency,   pnAmplify,     pnMoving,
    };
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
