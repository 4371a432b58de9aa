// The exercise holder while the scene plays: the tick that loads a record
// asked for, visibility and size passed to the exercises, read-along, and
// the scripts that the held exercises' events run.
#include "exercises/objects/holder/dg_obj_exer_holder.h"

#include "exercises/models/sentences/sentence_list.h"
#include "exercises/objects/base/dg_obj_exercise.h"
#include "graphics/text/number_text.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"
#include "script/interpreter/event_variables.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

namespace kv {

void TDGObjExerHolder::Action(TDGDibContext& context)
{
    // The flag is cleared before the record loads, so a request made while LoadRecord runs stays
    // set for the next tick. It is also spent while the scene is being designed or when no table
    // is bound: that request is dropped, not kept waiting.
    if (std::exchange(FNeedLoading, false) && FParent && !FParent->Designing() && TableBound())
        LoadRecord(FRecno);
    TDGObjBase::Action(context);
}

void TDGObjExerHolder::BeforePlay()
{
    TDGObjBase::BeforePlay();
    // A load asked for before play began is dropped here, so the first tick does not act on it.
    FNeedLoading = false;
    ResolveNames();
}

void TDGObjExerHolder::BeforeFree()
{
    // Comes before the base call because held exercises are deleted through the scene, which the
    // holder must still belong to.
    Clear();
    TDGObjBase::BeforeFree();
}

void TDGObjExerHolder::AfterResize()
{
    // The other held exercises are not resized here; PrepareExercise gives a new one the holder's
    // size at the time it is built.
    if (TDGObjExercise* ex = CurrentExercise())
        ex->SetSize(FWidth, FHeight);
}

void TDGObjExerHolder::ChangeVisible(bool value)
{
    // The base shows every child with the holder; only the current exercise
    // is meant to be seen, so the others are hidden again.
    TDGObjBase::ChangeVisible(value);
    // An item whose exercise the scene has freed reports false from Visible and is passed over.
    for (int i = 0; i < Count(); ++i) {
        if (i != FCurrentExerIndex && FExers[size_t(i)]->Visible())
            FExers[size_t(i)]->SetVisible(false);
    }
    // The current exercise follows FEnabled as it stands after the base call, not the argument.
    if (TDGExerciseItem* item = Current())
        item->SetVisible(FEnabled);
}

bool TDGObjExerHolder::PtInObject(float x, float y)
{
    // While the scene plays every press goes to the held exercises.
    if (const TDGScene* scene = OwnScene(); scene && scene->Playing())
        return false;
    // The point is turned back into the holder's own unskewed box and tested half-open: at width
    // 100, x = 0 hits and x = 100 misses.
    const TPointF p = UnskewObjPointCentered(x, y, *this, FAngle, FSkew, FSkewOrient != 0, FSkewDistance);
    return p.X >= 0 && p.Y >= 0 && p.X < float(FWidth) && p.Y < float(FHeight);
}

bool TDGObjExerHolder::IsSolidAt(float x, float y)
{
    // x and y count from the holder's corner, so its position is added: with Fx = 200, x = 5 tests
    // 205. While the scene plays the answer is false, as PtInObject gives it.
    return PtInObject(x + Fx, y + Fy);
}

// --- read-along ---

void TDGObjExerHolder::SetSelText(const QString& text)
{
    if (TDGObjExercise* ex = CurrentPicture())
        ex->SetValue(pnSelData, 0, text, nullptr);
}

QString TDGObjExerHolder::SelText() const
{
    TDGObjExercise* ex = CurrentPicture();
    if (!ex)
        return {};
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    ex->GetValue(pnSelData, value, text, obj);
    return text;
}

void TDGObjExerHolder::SetEnableTracking(bool value)
{
    // Stored even when no picture exercise is current, so that GetValue can still report the
    // setting.
    FEnableTracking = value;
    if (TDGObjExercise* ex = CurrentPicture())
        ex->SetValue(pnEnableTracking, value ? 1 : 0, QString(), nullptr);
}

void TDGObjExerHolder::SetSoundPos(int32_t pos)
{
    if (!FSentences)
        return;
    if (pos < 0) {
        SetSelText(QString());
        return;
    }
    const TWaveSentence* sentence = FSentences->ItemInTime(uint32_t(pos));
    // A time that falls in no sentence leaves the last text selected. Sentences are compared by
    // address, so repeated calls within one sentence do not write its text again, while two
    // sentences with equal text still count as different.
    if (!sentence || sentence == FCurrSent)
        return;
    FCurrSent = sentence;
    SetSelText(sentence->Content);
}

// --- the events of held exercises ---

void TDGObjExerHolder::ExerciseChanged()
{
    if (macroChanged)
        macroChanged->Execute(this, msCustom);
}

void TDGObjExerHolder::HotTracked(const QString& id)
{
    TMacroList* macro = Macro(msUser);
    if (!macro || !FParent)
        return;
    // The event values belong to the scene and are filled right before the script runs; Value2 is
    // set to 0 so that nothing from an earlier event shows through.
    TSceneEventValues& event = FParent->EventValues();
    event.String = id;
    event.Value1 = StrValueToInt(id);
    event.Value2 = 0;
    macro->Execute(this, msData);
}

void TDGObjExerHolder::ButtonClicked(const QString& text)
{
    TVariableList vars;
    vars.AddVar(QStringLiteral("$Text"), vkText, 0, text);
    RunCustomScript(*this, macroButtonClick.get(), vars, QStringLiteral("OnButtonClicked"));
}

void TDGObjExerHolder::ButtonAttached()
{
    if (macroButtonAttached)
        macroButtonAttached->Execute(this, msCustom);
}

void TDGObjExerHolder::QuestionAsked(int32_t index, const QString& question, const QString& answer,
                                     int32_t soundID)
{
    TVariableList vars;
    // These names must match the call form that CustomScripts registers for OnQuestion, since
    // scripts read the values by them.
    vars.AddVar(QStringLiteral("$Index"), vkNumber, index);
    vars.AddVar(QStringLiteral("$Question"), vkText, 0, question);
    vars.AddVar(QStringLiteral("$CurAnswer"), vkText, 0, answer);
    vars.AddVar(QStringLiteral("$QuesSoundID"), vkNumber, soundID);
    vars.AddVar(QStringLiteral("$Picture"), vkNumber, 0);
    RunCustomScript(*this, macroOnQuesClick.get(), vars, QStringLiteral("OnQuestion"));
}

}  // namespace kv
