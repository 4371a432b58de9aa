// How the exercise holder builds the exercise object of a record: made by
// the scene's factory from the kind code of the record kind, so that a kind
// the program lacks is a refused record, never a crash.
#include "exercises/objects/holder/dg_obj_exer_holder.h"

#include "exercises/models/base/exercise_model.h"
#include "exercises/objects/base/dg_obj_exercise.h"
#include "exercises/objects/holder/exercise_record.h"
#include "graphics/text/narrow_buffer.h"
#include "scene/handles/object_manager.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

#include <array>

namespace kv {

namespace {

// The object kind code of each record kind 1 .. 10.
constexpr std::array<uint8_t, 11> ObjectKinds{0, 48, 50, 51, 49, 53, 52, 47, 34, 55, 54};

// The record kinds whose exercise draws a merged request above itself:
// multiple choice, true or false, connector and multi-check.
constexpr bool ShowsRequestPicture(uint16_t recordKind)
{
    return recordKind == 2 || recordKind == 3 || recordKind == 5 || recordKind == 6;
}

// A handler that passes its arguments on to that event of the holder
// while the holder lives, and does nothing once it is gone.
template <auto Event> auto Relay(TDGObjExerHolder& holder)
{
    return [ref = TObjRef<TDGObjExerHolder>(&holder)](const auto&... args) {
        if (TDGObjExerHolder* h = ref.Get())
            (h->*Event)(args...);
    };
}

}  // namespace

std::unique_ptr<TDGObjExercise> TDGObjExerHolder::BuildExercise(const TExerciseRecord& record,
                                                                const QImage& request)
{
    const uint8_t code = record.Kind < ObjectKinds.size() ? ObjectKinds[record.Kind] : 0;
    if (!code) {
        if (FParent)
            FParent->Log(
                QStringLiteral("exercise holder '%1': record kind %2 is no exercise").arg(FName).arg(record.Kind));
        return nullptr;
    }
    TDGScene* scene = OwnScene();
    std::unique_ptr<TDGObjBase> made = scene ? scene->CreateObject(code) : nullptr;
    auto* ex = dynamic_cast<TDGObjExercise*>(made.get());
    if (!ex) {
        if (FParent)
            FParent->Log(
                QStringLiteral("exercise holder '%1': the scene makes no exercise of kind %2 (record kind %3)")
                    .arg(FName)
                    .arg(code)
                    .arg(record.Kind));
        return nullptr;
    }
    std::unique_ptr<TDGObjExercise> built(ex);
    made.release();
    ex->Model().SetEnableUpdate(false);
    PrepareExercise(*ex);
    ex->TakeHolderLook(Look(record.Option));
    if (!request.isNull() && ShowsRequestPicture(record.Kind))
        ex->Model().SetRequestBitmap(request);
    ex->Model().SetEnableUpdate(true);
    if (record.Kind < FirstPictureRecord) {
        ex->SetValue(pnDataText, 0, WideBytesToStr(record.Data), nullptr);
    } else {
        TDGObjectManager& handles = scene->ObjectManager();
        const int32_t handle = handles.AddDataFromBuffer(record.Data);
        ex->SetValue(pnData, handle, QString(), nullptr);
        handles.FreeData(handle);
    }
    return built;
}

void TDGObjExerHolder::PrepareExercise(TDGObjExercise& ex)
{
    ex.SetPosition(Fx, Fy);
    ex.SetSize(FWidth, FHeight);
    ex.SetUseDibFont(FUseDibFont);
    ex.SetFontName(FFontname);
    ex.SetFontSize(FFontSize);
    ex.SetFontBold(FFontBold);
    ex.SetFontItalic(FFontItalic);
    ex.SetFontColor(FTextColor);
    ex.SetAngle(FAngle);
    ex.SetSkew(FSkew);
    ex.SetSkewOrientation(FSkewOrient);
    ex.SetSkewDistance(FSkewDistance);
    ex.SetScrollbarName(FScrollbarName);
    ex.OnChanged = [holder = TObjRef<TDGObjExerHolder>(this)](TDGObjExercise&) {
        if (TDGObjExerHolder* h = holder.Get())
            h->ExerciseChanged();
    };
    ex.BeforePlay();
}

TExerciseHolderLook TDGObjExerHolder::Look(int32_t option)
{
    TExerciseHolderLook look;
    look.Option = option;
    look.UseDibFont = FUseDibFont;
    look.NormalColor = FNormalColor;
    look.AnswerColor = FAnswerColor;
    look.WrongColor = FWrongColor;
    look.NumberColor = FNumberColor;
    look.TitleColor = FRedColor;
    look.ExplainColor = FBlueColor;
    look.DotColor = FDotColor;
    look.LineColor = FLineColor;
    look.HighlightColor = FHighlightColor;
    look.AutoShuffle = FAutoShuffle;
    look.Spacing = FSpace;
    look.HeaderFontName = FHeaderFontName;
    look.HeaderFontSize = FHeaderFontSize;
    look.HeaderFontBold = FHeaderFontBold;
    look.HeaderColor = FHeaderColor;
    look.HeaderTextColor = FHeaderTextColor;
    look.HotTracked = Relay<&TDGObjExerHolder::HotTracked>(*this);
    look.ButtonClicked = Relay<&TDGObjExerHolder::ButtonClicked>(*this);
    look.ButtonAttached = Relay<&TDGObjExerHolder::ButtonAttached>(*this);
    look.QuestionAsked = Relay<&TDGObjExerHolder::QuestionAsked>(*this);
    return look;
}

}  // namespace kv
