// The exercise object's properties as scripts read and write them by
// number, its commands and its "OnChanged" script.
#include "exercises/objects/base/dg_obj_exercise.h"

#include "exercises/models/base/exercise_model.h"
#include "platform/rounding.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

// Gives scripts access to the exercise by property number: settings go to their setters, the rest
// to the model or, for numbers not handled here, to the scene-object base. Writing pnStatus runs a
// command through ExecuteCommand, while reading it gives the model's state as a word. In the other
// direction, a change in the model comes in through ModelChanged, which runs the script and then
// the OnChanged callback.
void TDGObjExercise::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    switch (number) {
    case pnFontName: SetFontName(text); break;
    case pnBold: SetFontBold(on); break;
    case pnItalic: SetFontItalic(on); break;
    case pnSize: SetFontSize(RoundHalfEven(value)); break;
    case pnUseDibFont: SetUseDibFont(on); break;
    case pnFontColor: SetFontColor(RoundHalfEven<TColor>(value)); break;
    case pnScrollbar: SetScrollbarName(text); break;
    case pnEnableUpdate: FModel->SetEnableUpdate(on); break;
    case pnSkewDistance: SetSkewDistance(float(value)); break;
    case pnStatus: ExecuteCommand(text); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

// The returned kind tells the caller which output was filled: text for vkText, value for vkNumber.
// Numbers left to the base return its kind directly.
uint8_t TDGObjExercise::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnEnableUpdate: value = FModel->EnableUpdate() ? 1 : 0; break;
    case pnStatus: text = StatusText(); return vkText;
    case pnResultMark: value = FResultMark; break;
    case pnCanHint: value = FModel->CanHint() ? 1 : 0; break;
    case pnCanDone: value = FModel->CanDone() ? 1 : 0; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjExercise::OfferKindProps(TDataStringList& list)
{
    // The list also holds pnResultMark, pnCanHint and pnCanDone, which GetValue answers but
    // SetValue passes on to the base.
    for (int number : {pnFontName, pnBold, pnItalic, pnSize, pnUseDibFont, pnFontColor, pnEnableUpdate,
                       pnScrollbar, pnStatus, pnResultMark, pnCanHint, pnCanDone})
        AddPropertyName(list, number);
}

// --- commands ---

void TDGObjExercise::ExecuteCommand(QStringView command)
{
    CommitTyping();
    const QStringView word = command.trimmed();
    const auto is = [word](const char16_t* name) {
        return word.compare(QStringView(name), Qt::CaseInsensitive) == 0;
    };
    if (is(u"Done")) {
        FResultMark = FModel->Done();
    } else if (is(u"Answer")) {
        FModel->Answer();
    } else if (is(u"Hint")) {
        FModel->Hint();
    } else if (is(u"Redo")) {
        FModel->ReDo();
        // The mark of the last "Done" outlives "Answer" and "Hint": 80 stays 80 until "Redo"
        // clears it here.
        FResultMark = 0;
    }
}

QString TDGObjExercise::StatusText() const
{
    switch (FModel->Status()) {
    case TExerciseState::esDoing: return QStringLiteral("Doing");
    case TExerciseState::esAnswered: return QStringLiteral("Answered");
    case TExerciseState::esDone: return QStringLiteral("Done");
    }
    // Reached for a state outside the three above, which reads as an empty text.
    return {};
}

// --- the "OnChanged" script ---

void TDGObjExercise::ModelChanged()
{
    macroOnChanged.Run(*this);
    // Calling an empty std::function throws, and an object without a holder may have none set.
    if (OnChanged)
        OnChanged(*this);
}

void TDGObjExercise::CustomScripts(TCustomScriptSlots& list)
{
    macroOnChanged.List(list);
}

}  // namespace kv
