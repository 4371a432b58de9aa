/*
 * Fits the shared picture-exercise base to kind 47. Property numbers go first to the base's item
 * settings and reach its general handling when none of those matches, while the property text puts
 * the family's settings before the item settings. A holder's look is written over the model's own
 * settings.
 */
#include "exercises/objects/complex_exercise/dg_obj_complex.h"

#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <utility>

namespace kv {

// BlankObject leaves the object without a model until Create runs in the body.
TDGObjComplex::TDGObjComplex() : TDGObjCustomComplex(BlankObject)
{
    TDGObjComplex::Create();
}

void TDGObjComplex::Create()
{
    TDGObjCustomComplex::Create();
    FStyle = Kind;
}

void TDGObjComplex::CopyFrom(const TDGObjBase& source)
{
    TDGObjCustomComplex::CopyFrom(source);
    FStyle = Kind;
}

void TDGObjComplex::KindProps(TPropTextIo& io)
{
    TDGObjCustomComplex::KindProps(io);
    ItemSettingsProps(io);
}

void TDGObjComplex::OfferKindProps(TDataStringList& list)
{
    TDGObjCustomComplex::OfferKindProps(list);
    for (int number : {pnCheckMode, pnHighlightColor, pnConnectColor, pnAutoShuffle, pnData})
        AddPropertyName(list, number);
}

void TDGObjComplex::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (!SetItemSetting(number, value, text))
        TDGObjCustomComplex::SetValue(number, value, text, obj);
}

uint8_t TDGObjComplex::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    uint8_t kind = 0;
    // The item setting reports its own value kind through the local, which is returned only when
    // the number was recognised.
    return GetItemSetting(number, value, text, kind) ? kind
                                                     : TDGObjCustomComplex::GetValue(number, value, text, obj);
}

void TDGObjComplex::TakeHolderLook(const TExerciseHolderLook& look)
{
    TExerComplexModel& m = Complex();
    m.SetTextColors(look.NormalColor, look.AnswerColor, look.WrongColor);
    m.AutoShuffle = look.AutoShuffle;
    RelayHotTrack(look);
    SetFontBold(look.OptionBit(hoBoldText));
    // Bits are only added here: an option already on in the model stays on when the holder's word
    // lacks its bit.
    for (auto [bit, option] : {std::pair{hoOptionCheck, dmOptionCheck}, std::pair{hoThreeState, dmThreeState},
                               std::pair{hoHighlight, dmHighlight}}) {
        if (look.OptionBit(bit))
            m.Options = uint8_t(m.Options | option);
    }
    // A zero colour counts as none: the highlight then keeps its colour and the line alone takes
    // the holder's.
    if (const TColor color = look.OptionColor()) {
        m.HighlightColor = color;
        m.ConnectLineColor = color;
    } else {
        m.ConnectLineColor = look.LineColor;
    }
}

}  // namespace kv
