/*
 * Keeps a list of exercises built from records and puts one of them in view. A record is read,
 * built into an exercise object, handed to the scene, which owns it, and remembered as an item
 * with its mark, help text and request. ShowExerise then makes it current, and the marking
 * commands and state queries work on that current exercise or run through the whole list. A single
 * holder replaces its exercise with each new record that has data, while a multiple holder
 * collects them. Items refer to exercises they don't own, so each use checks that the exercise
 * still exists.
 */
#include "exercises/objects/holder/dg_obj_exer_holder.h"

#include "documents/view/document_view.h"
#include "exercises/models/base/exercise_model.h"
#include "exercises/models/sentences/sentence_list.h"
#include "exercises/objects/base/dg_obj_exercise.h"
#include "exercises/objects/holder/exercise_record.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene/handles/held_objects.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"

namespace kv {

// An item whose exercise is gone counts as hidden.
bool TDGExerciseItem::Visible() const
{
    const TDGObjExercise* ex = Exercise.Get();
    return ex && ex->Enabled();
}

void TDGExerciseItem::SetVisible(bool value)
{
    if (TDGObjExercise* ex = Exercise.Get())
        ex->ChangeVisible(value);
}

TDGObjExerHolder::TDGObjExerHolder() : TDGObjBase(BlankObject)
{
    TDGObjExerHolder::Create();
}

TDGObjExerHolder::TDGObjExerHolder(TBlankObject blank) : TDGObjBase(blank) {}

// The held exercises stay with the scene, which frees them: only the items go.
TDGObjExerHolder::~TDGObjExerHolder() = default;

void TDGObjExerHolder::Create()
{
    // The base goes first, so that the style and script name set below are the ones that stand.
    TDGObjBase::Create();
    FID = -1;
    FDib = nullptr;
    FStyle = Kind;
    macroUserName = QStringLiteral("OnHotrack");
    FAutoShuffle = true;
    FMinHeight = 40;
    FMaxHeight = 300;
    FScalePara = 1;
    FFontname = QStringLiteral("Arial");
    FFontSize = 12;
    FTextColor = 0x00000000;
    FNormalColor = 0x00945000;
    FAnswerColor = 0x008000A6;
    FWrongColor = 0x000000D0;
    FLineColor = 0x00FFCA24;
    FHighlightColor = 0x00F2D6B4;
    FHeaderFontName = QStringLiteral("Arial");
    FHeaderFontSize = 14;
    FHeaderFontBold = true;
    FHeaderColor = 0x00C0C0C0;
    FHeaderTextColor = 0x00FFFFFF;
    FNumberColor = 0x00963C00;
    FRedColor = 0x00162292;
    FBlueColor = 0x009C5E22;
    FDotColor = 0x00BE8634;
    FSpace = 80;
    FEnableTracking = true;
}

void TDGObjExerHolder::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    macroUserName = QStringLiteral("OnHotrack");
    FScalePara = 1;
    // The source may be an object of another kind; the clone then ends with the base's copy and
    // the values set above.
    const auto* from = dynamic_cast<const TDGObjExerHolder*>(&source);
    if (!from)
        return;
    // Held exercises, marks, the record number and the resolved objects
    // are the clone's own.
    FRecno = 0;
    FEnableTracking = from->FEnableTracking;
    // Names are resolved here only if the clone already sits in a playing scene.
    if (FParent && OwnScene() && OwnScene()->Playing())
        ResolveNames();
}

TDGScene* TDGObjExerHolder::OwnScene() const
{
    return FParent ? FParent->DGScene() : nullptr;
}

TDGExerciseItem* TDGObjExerHolder::Current() const
{
    // An index of -1 means none is current. Any other index must lie within FExers, which
    // ShowExerise checks and Clear keeps by resetting it.
    return FCurrentExerIndex >= 0 ? FExers[size_t(FCurrentExerIndex)].get() : nullptr;
}

TDGObjExercise* TDGObjExerHolder::CurrentExercise() const
{
    const TDGExerciseItem* item = Current();
    // Null both when nothing is current and when the current item's exercise no longer exists.
    return item ? item->Exercise.Get() : nullptr;
}

TDGObjExercise* TDGObjExerHolder::CurrentQuestioner() const
{
    const TDGExerciseItem* item = Current();
    return item && item->Style == QuestionerRecord ? item->Exercise.Get() : nullptr;
}

TDGObjExercise* TDGObjExerHolder::CurrentPicture() const
{
    const TDGExerciseItem* item = Current();
    // Every record kind from FirstPictureRecord upwards counts as a picture exercise.
    return item && item->Style >= FirstPictureRecord ? item->Exercise.Get() : nullptr;
}

// --- adding records ---

TDGExerciseItem* TDGObjExerHolder::AddExerciseEx(QByteArrayView compressed, const QString& helpText)
{
    TExerciseRecord record;
    QString error;
    TDGExerciseItem* item = nullptr;
    if (ReadExerciseRecord(compressed, record, error))
        item = AddRecord(record, helpText);
    else if (FParent)
        FParent->Log(QStringLiteral("exercise holder '%1': %2").arg(FName, error));
    // The newest exercise is the last one: with two held, a third gets index 2. In a single holder
    // AddRecord's Clear has set the current index to -1, so index 0 counts as a change and is
    // shown. With nothing held the call does nothing.
    ShowExerise(Count() - 1);
    return item;
}

TDGExerciseItem* TDGObjExerHolder::AddRecord(const TExerciseRecord& record, const QString& helpText)
{
    // A record without exercise data makes nothing and changes nothing.
    if (record.Data.isEmpty())
        return nullptr;
    // Rendered before the build because the exercise takes the picture as an input; the image is
    // null when requests are shown apart.
    const QImage request =
        FMergeRequest ? RenderRequest(record.Request, record.RequestType, record.RequestTemplate) : QImage();
    std::unique_ptr<TDGObjExercise> ex = BuildExercise(record, request);
    // A record of no exercise still replaces what a single holder held; a
    // multiple holder keeps its current exercise in view until there is
    // another to show.
    if (!FMultiple)
        Clear();
    else if (ex)
        HideCurrent();
    if (!ex)
        return nullptr;
    TDGExerciseItem* item = HoldExercise(std::move(ex), record.Kind);
    item->HelpText = helpText;
    // A request not merged into the exercise's picture is kept with it, to
    // be shown apart whenever the exercise is current.
    if (!FMergeRequest && !record.Request.isEmpty()) {
        item->Request = record.Request;
        item->RequestType = record.RequestType;
        item->RequestTemplate = record.RequestTemplate;
    }
    return item;
}

bool TDGObjExerHolder::AddExerciseFromID(const TDGData& data, const QString& help)
{
    // Empty data is turned away before AddExerciseEx, so it is neither logged as an error nor
    // changes what is shown.
    return !data.Bytes().isEmpty() && AddExerciseEx(data.Bytes(), help) != nullptr;
}

// Ownership passes to the scene, and the item keeps only a reference. The holder must already be
// in a scene.
TDGExerciseItem* TDGObjExerHolder::HoldExercise(std::unique_ptr<TDGObjExercise> ex, uint8_t recordKind)
{
    auto item = std::make_unique<TDGExerciseItem>();
    item->Exercise = ex.get();
    item->Style = recordKind;
    // Taken before the move below, which leaves ex empty.
    TDGObjExercise& held = *ex;
    OwnScene()->InsertObjectAbove(this, std::move(ex));
    held.ChangeParentObjName(FName);
    held.ChangeVisible(FEnabled);
    // In a multiple holder a new exercise starts hidden until ShowExerise makes it current.
    if (FMultiple)
        held.ChangeVisible(false);
    FExers.push_back(std::move(item));
    return FExers.back().get();
}

void TDGObjExerHolder::HideCurrent()
{
    if (TDGObjExercise* ex = CurrentExercise())
        ex->ChangeVisible(false);
}

// A single holder shows its first item whatever index is asked for. An index that is already
// current or out of range changes nothing, so the request and the sentence list are not rebuilt
// for it.
void TDGObjExerHolder::ShowExerise(int index)
{
    if (!FMultiple)
        index = 0;
    if (index == FCurrentExerIndex || index < 0 || index >= Count())
        return;
    // The old exercise must be hidden before the index moves, since HideCurrent finds it through
    // that index.
    HideCurrent();
    FCurrentExerIndex = index;
    TDGExerciseItem& item = *FExers[size_t(index)];
    item.SetVisible(FEnabled);
    if (TDGObjScrollbar* bar = FScrollbar.Get())
        bar->SetRelObj(item.Exercise.Get());
    // An exercise without a request empties the request view, so that the previous exercise's
    // request doesn't linger. A request of type 0 is shown with its own template setting, which is
    // stored before the call.
    if (!FMergeRequest) {
        if (item.Request.isEmpty()) {
            ShowRequestDoc({});
        } else if (item.RequestType == 0) {
            FUseTemplate = item.RequestTemplate;
            ShowRequestDoc(item.Request);
        }
    }
    RefreshSentences();
}

void TDGObjExerHolder::RefreshSentences()
{
    const TDGObjExercise* ex = CurrentExercise();
    FSentences = ex ? ex->Model().GetSentences() : nullptr;
    // The current sentence belonged to the previous list, so it is dropped along with it.
    FCurrSent = nullptr;
}

void TDGObjExerHolder::Clear()
{
    // Reset before the items go, so that Current doesn't index a list that is being emptied.
    FCurrentExerIndex = -1;
    TDGScene* scene = OwnScene();
    for (const auto& item : FExers) {
        // The scene owns the exercises and has to delete them; without a scene only the items are
        // dropped.
        if (TDGObjExercise* ex = item->Exercise.Get(); ex && scene)
            scene->DeleteThis(ex);
    }
    FExers.clear();
    FSentences.reset();
    FCurrSent = nullptr;
}

bool TDGObjExerHolder::IsEmpty() const
{
    return FExers.empty();
}

// --- marks and commands ---

float TDGObjExerHolder::Done()
{
    TDGObjExercise* ex = CurrentExercise();
    if (!ex) {
        FMark = 0;
        return FMark;
    }
    // Text still being typed must reach the model before marking, or it would not count.
    ex->CommitTyping();
    FMark = ex->Model().Done();
    // CanAnswer reads the mark kept in the item, not the holder's own.
    Current()->Mark = FMark;
    return FMark;
}

float TDGObjExerHolder::DoneAll()
{
    float sum = 0;
    int count = 0;
    for (const auto& item : FExers) {
        TDGObjExercise* ex = item->Exercise.Get();
        // Exercises that can't be edited are left out of the mean as well as the marking: marks of
        // 80 and 40 beside one such exercise give 60. With nothing to mark the result is 0.
        if (!ex || !ex->Model().Editable())
            continue;
        ex->CommitTyping();
        item->Mark = ex->Model().Done();
        sum += item->Mark;
        ++count;
    }
    return count ? sum / float(count) : 0;
}

void TDGObjExerHolder::Answer()
{
    if (TDGObjExercise* ex = CurrentExercise())
        ex->Model().Answer();
}

void TDGObjExerHolder::AnswerAll()
{
    for (const auto& item : FExers) {
        if (TDGObjExercise* ex = item->Exercise.Get())
            ex->Model().Answer();
    }
}

void TDGObjExerHolder::Redo()
{
    if (TDGObjExercise* ex = CurrentExercise()) {
        ex->Model().ReDo();
        // -1 takes the place of the old mark, so CanAnswer no longer goes by an attempt that was
        // undone.
        Current()->Mark = -1;
    }
}

void TDGObjExerHolder::RedoAll()
{
    for (const auto& item : FExers) {
        if (TDGObjExercise* ex = item->Exercise.Get()) {
            ex->Model().ReDo();
            item->Mark = -1;
        }
    }
}

void TDGObjExerHolder::HintMe()
{
    if (TDGObjExercise* ex = CurrentExercise())
        ex->Model().Hint();
}

// Commands are matched whole, without regard to case or outer spaces, so " doneall " runs DoneAll.
// An unknown word does nothing, and only the two marking commands change FResultMark.
void TDGObjExerHolder::ExecuteCommand(QStringView command)
{
    const QStringView word = command.trimmed();
    const auto is = [word](const char16_t* name) {
        return word.compare(QStringView(name), Qt::CaseInsensitive) == 0;
    };
    if (is(u"Done"))
        FResultMark = Done();
    else if (is(u"DoneAll"))
        FResultMark = DoneAll();
    else if (is(u"Answer"))
        Answer();
    else if (is(u"AnswerAll"))
        AnswerAll();
    else if (is(u"Hint"))
        HintMe();
    else if (is(u"Redo"))
        Redo();
    else if (is(u"RedoAll"))
        RedoAll();
}

bool TDGObjExerHolder::CanAnswer() const
{
    const TDGExerciseItem* item = Current();
    const TDGObjExercise* ex = CurrentExercise();
    if (!ex)
        return false;
    const TExerciseState state = ex->Model().Status();
    // A questioner may show its answers as soon as it is done, whatever the mark. Other kinds need
    // a mark of at least AnswerThreshold and must not be showing the answers already.
    if (item->Style == QuestionerRecord)
        return state == TExerciseState::esDone;
    return item->Mark >= AnswerThreshold && state != TExerciseState::esAnswered;
}

bool TDGObjExerHolder::CanHint() const
{
    const TDGObjExercise* ex = CurrentExercise();
    return ex && ex->Model().CanHint();
}

bool TDGObjExerHolder::CanDone() const
{
    const TDGObjExercise* ex = CurrentExercise();
    // A current exercise implies a current item, so Current needs no check of its own after ex.
    // Hot region records can't be marked, whatever their model says.
    return ex && Current()->Style != HotRegionRecord && ex->Model().CanDone();
}

bool TDGObjExerHolder::Doing() const
{
    const TDGObjExercise* ex = CurrentExercise();
    return ex && ex->Model().Doing();
}

bool TDGObjExerHolder::ButtonsNeeded() const
{
    const TDGObjExercise* ex = CurrentExercise();
    // The same test by which DoneAll picks the exercises it marks.
    return ex && ex->Model().Editable();
}

QString TDGObjExerHolder::GetHelpText() const
{
    const TDGExerciseItem* item = Current();
    return item ? item->HelpText : QString();
}

}  // namespace kv
