#pragma once

#include "exercises/objects/base/exercise_holder_look.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"
#include "scene/object/object_ref.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <vector>

namespace kv {

class TCustomScriptSlots;
class TDGObjExercise;
class TDGObjODF;
class TDocumentView;
struct TCharFormatHelper;
class TDGObjScrollbar;
class TDGScene;
class TMacroList;
class TSentenceList;
struct TWaveSentence;
struct TExerciseRecord;

// One held exercise. The scene owns the exercise object; the item only
// refers to it, so an exercise the scene frees (a script deleted it) reads
// as none from then on.
struct TDGExerciseItem {
    TObjRef<TDGObjExercise> Exercise;
    // The record kind (1 .. 10) the exercise came from.
    uint16_t Style = 0;
    // The exercise's last score, -1 until it is scored and after a redo.
    float Mark = -1;
    QString HelpText;
    // The request document kept with the exercise, when requests are not
    // merged into it; empty for none.
    QByteArray Request;
    uint8_t RequestType = 0;
    bool RequestTemplate = false;

    // Read: the exercise's visibility (false without one); write: its
    // visibility writer.
    bool Visible() const;
    void SetVisible(bool value);
};

// The exercise holder (kind 56): runs a sequence of exercises built from
// exercise records, each an ordinary exercise object that the holder puts
// into its scene right above itself, over its own rectangle, as its child.
// One of them is current and shown; scripts move between them (multiple
// mode) or replace the one held (single mode), and write the commands Done,
// Answer, Hint and Redo to the current one or to all. The holder draws
// nothing and, while the scene plays, takes no input: it goes to the held
// exercises.
//
// Records come from scene data entries (ADDEXERCISE) or from a memo field
// of a table that a database object of the scene opens (Recno and
// AddExercises). Split by subject: the record and the held list
// (dg_obj_exer_holder.cpp), building each kind (_build), the table and the
// named objects (_table), properties and scripts (_props), read-along and
// events (_play).
class TDGObjExerHolder : public TDGObjBase, public TObjExercises {
public:
    static constexpr uint8_t Kind = 56;

    TDGObjExerHolder();
    explicit TDGObjExerHolder(TBlankObject blank);
    ~TDGObjExerHolder() override;

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;

    // --- exercises (dg_obj_exer_holder.cpp) ---
    // Reads one compressed record and adds its exercise; then the last held
    // exercise is made current, whatever became of the record. nullptr, with
    // a log line, for a record that does not read or names a kind the scene
    // cannot make; nullptr without a line for data of size 0.
    TDGExerciseItem* AddExerciseEx(QByteArrayView compressed, const QString& helpText);
    // The record held by a scene data entry (ADDEXERCISE), which is left as
    // it is; false when no exercise was added.
    bool AddExerciseFromID(const TDGData& data, const QString& help) override;
    TObjExercises* AsExercises() override { return this; }
    // In multiple mode; outside it, exercise 0. Nothing for the current
    // index or one outside the list.
    void ShowExerise(int index);
    // Every held exercise is deleted through the scene.
    void Clear();
    void ClearContents() override { Clear(); }
    bool IsEmpty() const;
    int Count() const { return int(FExers.size()); }
    const TDGExerciseItem* Item(int index) const { return FExers[size_t(index)].get(); }
    // The current exercise object; nullptr for none, or once the scene freed it.
    TDGObjExercise* CurrentExercise() const;

    // --- marks and commands ---
    float Done();
    float DoneAll();
    void Answer();
    void AnswerAll();
    void Redo();
    void RedoAll();
    void HintMe();
    // Trimmed, without case: Done, DoneAll, Answer, AnswerAll, Hint, Redo,
    // RedoAll; any other text does nothing.
    void ExecuteCommand(QStringView command);
    bool CanAnswer() const;
    bool CanHint() const;
    bool CanDone() const;
    bool Doing() const;
    bool ButtonsNeeded() const;
    QString GetHelpText() const;
    // The least score of its last check with which the pupil may ask for an
    // exercise's solution: half of it right.
    static constexpr float AnswerThreshold = 0.5f;

    // --- read-along and events (dg_obj_exer_holder_play.cpp) ---
    void SetSelText(const QString& text);
    QString SelText() const;
    void SetEnableTracking(bool value);
    // A time of the current exercise's sentence timings; below 0 no text.
    void SetSoundPos(int32_t pos);
    // The events of held exercises, which run the holder's scripts.
    // The pointer entered an item: the OnHotrack script with the id as the
    // event's text and, read as a number, its first value.
    void HotTracked(const QString& id);
    void ButtonClicked(const QString& text);
    void ButtonAttached();
    void QuestionAsked(int32_t index, const QString& question, const QString& answer, int32_t soundID);
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override { return Unbounded; }
    void Action(TDGDibContext& context) override;
    void BeforePlay() override;
    void AfterResize() override;
    void ChangeVisible(bool value) override;
    // Shows nothing of its own.
    void Draw(TDGDibContext&) override {}
    // Its exercises leave the scene with it.
    void BeforeFree() override;

    // --- the table and the named objects (dg_obj_exer_holder_table.cpp) ---
    // Asks for record n of the table: loaded on the next tick.
    void SetRecno(int32_t n);
    // Loads each record of a comma list at once (multiple mode only).
    void AddExercises(QStringView list);
    void SetRequestDocName(const QString& name);
    void SetScrollbarName(const QString& name);
    void SetODFName(const QString& name);
    // The template document as a full path: resolved against the scene's
    // folder, then the data folder, never leading out of them; empty when
    // there is none or the name would leave them.
    QString TemplatePath() const;

    // --- properties and scripts (dg_obj_exer_holder_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    void SetSkewDistance(float value);
    void SetMinDocHeight(int32_t value);
    void SetMaxDocHeight(int32_t value);
    void SetMultiple(bool value) { FMultiple = value; }

    // --- request documents (dg_obj_exer_holder_request.cpp) ---
    // The picture of a request document laid out at the holder's width, as
    // merged requests show it above their exercise; a null picture for a
    // holder narrower than 100, no bytes, a request type other than 0, a
    // holder in no scene, or bytes that are no document.
    QImage RenderRequest(const QByteArray& document, uint8_t requestType, bool useTemplate);
    // The hidden view requests are rendered through; nullptr before the
    // first merged request.
    const TDocumentView* RequestView() const { return FDoc.get(); }

protected:
    void CustomScripts(TCustomScriptSlots& list) override;
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // An unmerged request shown in the bound document object (bytes empty:
    // the object is hidden), the object fitted to it when AutoArrange is on.
    void ShowRequestDoc(const QByteArray& document);
    // The document object as high as its document within the minimum and
    // maximum height, the holder and its current exercise right below it,
    // the holder's bottom edge kept.
    void ArrangeRequestDoc();
    // Record kinds the holder treats apart. Kinds before the first picture
    // kind carry a data text; the picture kinds (complex, hot-region
    // picture, questioner, picture matcher) carry a buffer, select text and
    // track the pointer.
    static constexpr uint16_t FirstPictureRecord = 7;
    static constexpr uint16_t HotRegionRecord = 8;
    static constexpr uint16_t QuestionerRecord = 9;

    // The holder's scene file, where exercises are made and inserted;
    // nullptr outside one.
    TDGScene* OwnScene() const;
    // The current exercise when it came from a questioner's record, or from
    // one of a picture kind; nullptr otherwise.
    TDGObjExercise* CurrentQuestioner() const;
    TDGObjExercise* CurrentPicture() const;
    TDGExerciseItem* AddRecord(const TExerciseRecord& record, const QString& helpText);
    // --- dg_obj_exer_holder_request.cpp ---
    // The hidden view, made on first need while the holder is in a scene.
    TDocumentView* CreateDocView();
    // The hidden view makes a font: the OnCreateFont script may change its
    // face, size and colour.
    void DocCreateFont(TCharFormatHelper& format);
    // --- dg_obj_exer_holder_build.cpp ---
    // The exercise object of a record kind, made by the scene's factory,
    // prepared, given the holder's look and the data; nullptr, with a log
    // line, for a kind the scene cannot make.
    std::unique_ptr<TDGObjExercise> BuildExercise(const TExerciseRecord& record, const QImage& request);
    void PrepareExercise(TDGObjExercise& ex);
    TExerciseHolderLook Look(int32_t option);
    TDGExerciseItem* HoldExercise(std::unique_ptr<TDGObjExercise> ex, uint8_t recordKind);
    void HideCurrent();
    TDGExerciseItem* Current() const;
    void ExerciseChanged();
    void RefreshSentences();
    // --- dg_obj_exer_holder_table.cpp ---
    void ResolveNames();
    void LoadRecord(int32_t n);
    // The help text of the record the table stands on.
    QString ReadHelpText();
    bool TableBound() const;

    bool FNeedLoading = false;
    float FAngle = 0;
    bool FSkew = false;
    uint8_t FSkewOrient = 0;
    float FSkewDistance = 0;
    std::vector<std::unique_ptr<TDGExerciseItem>> FExers;
    int FCurrentExerIndex = -1;
    bool FMultiple = false;
    float FMark = 0;
    float FResultMark = 0;
    bool FAutoShuffle = false;
    bool FMergeRequest = false;
    bool FUseTemplate = false;
    QString FTemplate;
    QString FReqDocName;
    TDGObjRef FReqDoc;
    bool FAutoArrange = false;
    int32_t FMinHeight = 0;
    int32_t FMaxHeight = 0;
    float FScalePara = 0;
    bool FUseDibFont = false;
    // Never shown: it only lays request documents out and draws them.
    std::unique_ptr<TDocumentView> FDoc;
    bool FRendering = false;
    QString FFontname;
    int32_t FFontSize = 0;
    bool FFontBold = false;
    bool FFontItalic = false;
    TColor FTextColor = 0;
    QString FScrollbarName;
    TObjRef<TDGObjScrollbar> FScrollbar;
    TColor FNormalColor = 0;
    TColor FAnswerColor = 0;
    TColor FWrongColor = 0;
    TColor FLineColor = 0;
    TColor FHighlightColor = 0;
    QString FHeaderFontName;
    float FHeaderFontSize = 0;
    bool FHeaderFontBold = false;
    TColor FHeaderColor = 0;
    TColor FHeaderTextColor = 0;
    TColor FNumberColor = 0;
    TColor FRedColor = 0;
    TColor FBlueColor = 0;
    TColor FDotColor = 0;
    int32_t FSpace = 0;
    bool FEnableTracking = false;
    std::unique_ptr<TSentenceList> FSentences;
    const TWaveSentence* FCurrSent = nullptr;
    QString FODFName;
    TObjRef<TDGObjODF> FODF;
    QString FFieldname;
    QString FHelpname;
    int32_t FRecno = 0;
    std::unique_ptr<TMacroList> macroChanged;
    std::unique_ptr<TMacroList> macroButtonClick;
    std::unique_ptr<TMacroList> macroButtonAttached;
    std::unique_ptr<TMacroList> macroOnQuesClick;
    std::unique_ptr<TMacroList> macroCreateFont;
};

}  // namespace kv
