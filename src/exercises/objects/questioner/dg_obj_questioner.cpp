/*
 * Lets scripts and a host ask the questions of a questioner model and write the replies. A click
 * in the model reaches QuestionAsked, which makes that question current, runs the script and then
 * calls the host's handler. The current question is kept as a number, FQuesIndex, and not as a
 * pointer; CurrentQuestion looks it up at each use, so reads and writes of the reply have to allow
 * for finding none. The relay in the model points back to this object and must be installed after
 * each new model and removed at destruction.
 */
#include "exercises/objects/questioner/dg_obj_questioner.h"

#include "exercises/models/questioner/exer_questioner_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "platform/rounding.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

namespace kv {

TDGObjQuestioner::TDGObjQuestioner() : TDGObjCustomComplex(BlankObject)
{
    TDGObjQuestioner::Create();
}

// Does not call Create, so no relay is installed at this point.
TDGObjQuestioner::TDGObjQuestioner(TBlankObject blank) : TDGObjCustomComplex(blank) {}

TDGObjQuestioner::~TDGObjQuestioner()
{
    // The model's question event points here; a blank object never read
    // has no model.
    if (HasModel())
        Questioner().OnClick = nullptr;
}

TExerQuestionerModel& TDGObjQuestioner::Questioner() const
{
    // An unchecked cast that relies on CreateModel making this type.
    return static_cast<TExerQuestionerModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjQuestioner::CreateModel()
{
    return std::make_unique<TExerQuestionerModel>(QRectF(0, 0, FWidth, FHeight));
}

void TDGObjQuestioner::Create()
{
    // Questions count from 1, so 0 means that none is current yet.
    FQuesIndex = 0;
    macroOnQuesClick.reset();
    TDGObjCustomComplex::Create();
    FStyle = Kind;
    FID = -1;
    // Needs the model, so it must follow the base Create.
    InstallRelay();
}

void TDGObjQuestioner::CopyFrom(const TDGObjBase& source)
{
    TDGObjCustomComplex::CopyFrom(source);
    FStyle = Kind;
    FID = -1;
    // The copy starts with no current question, whatever the source had.
    FQuesIndex = 0;
    InstallRelay();
}

// A questioner placed in a scene by itself runs its script as one that the
// holder made does: the relay is always there, the host's handler is
// called when it is set.
void TDGObjQuestioner::InstallRelay()
{
    Questioner().OnClick = [this](TExerQuestionerModel&, TExerQuestionItem& question) { QuestionAsked(question); };
}

void TDGObjQuestioner::BeforePlay()
{
    TDGObjCustomComplex::BeforePlay();
    // With no scene the model keeps its present bitmap.
    if (const TDGScene* scene = OwnScene())
        Questioner().SetWrongBitmap(scene->BitmapWrong);
}

bool TDGObjQuestioner::ModelMouseMove(float x, float y)
{
    const uint8_t hot = Questioner().MouseMove({}, x, y);
    // Codes 1 to 4 count as hot; 0 and anything from 5 up do not.
    return hot >= 1 && hot <= 4;
}

// --- the current question ---

TExerQuestionItem* TDGObjQuestioner::CurrentQuestion() const
{
    // Numbered from 1; a script may give any number.
    return Questioner().Questions().NumberedQuestion(FQuesIndex);
}

QString TDGObjQuestioner::Question() const
{
    const TExerQuestionItem* question = CurrentQuestion();
    return question ? question->Question : QString();
}

QString TDGObjQuestioner::CurrentAnswer() const
{
    const TExerQuestionItem* question = CurrentQuestion();
    return question ? question->CurrentAnswer : QString();
}

void TDGObjQuestioner::SetCurrentAnswer(const QString& value)
{
    // A reply written while no question is current is dropped without a message.
    if (TExerQuestionItem* question = CurrentQuestion())
        question->CurrentAnswer = value;
}

void TDGObjQuestioner::QuestionAsked(TExerQuestionItem& question)
{
    // The index is set before the script runs, because the script may write its reply through
    // pnAnswer. With question 3 clicked, FQuesIndex becomes 3, and a script writing "cat" reaches
    // SetCurrentAnswer, which stores it in question 3.
    FQuesIndex = question.ItemIndex;
    if (macroOnQuesClick) {
        TVariableList vars;
        vars.AddVar(QStringLiteral("$Index"), vkNumber, question.ItemIndex);
        vars.AddVar(QStringLiteral("$Question"), vkText, 0, question.Question);
        // This is the reply as it stood before the script; a reply written by the script does not
        // change the variable.
        vars.AddVar(QStringLiteral("$CurAnswer"), vkText, 0, question.CurrentAnswer);
        vars.AddVar(QStringLiteral("$QuesSoundID"), vkNumber, question.QuesSound);
        // Passed as 0 for every question, which keeps the variable list in line with the signature
        // given in CustomScripts.
        vars.AddVar(QStringLiteral("$Picture"), vkNumber, 0);
        RunCustomScript(*this, macroOnQuesClick.get(), vars, QStringLiteral("OnQuestion"));
    }
    // The host is called with the question itself, so it sees a reply that the script has just
    // written.
    if (OnQuestionClick)
        OnQuestionClick(*this, question);
}

// --- the property text and numbers ---

void TDGObjQuestioner::KindProps(TPropTextIo& io)
{
    TDGObjCustomComplex::KindProps(io);
    ItemSettingsProps(io);
}

void TDGObjQuestioner::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // A number taken by the item settings never reaches the switch, so a case added below works
    // only for numbers they decline.
    if (SetItemSetting(number, value, text))
        return;
    switch (number) {
    // Rounded half to even, so 2.5 selects question 2. The number is stored unchecked; one without
    // a question makes the reply and the question text read empty.
    case pnItemIndex: FQuesIndex = RoundHalfEven(value); break;
    case pnAnswer: SetCurrentAnswer(text); break;
    default: TDGObjCustomComplex::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjQuestioner::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (uint8_t kind = 0; GetItemSetting(number, value, text, kind))
        return kind;
    switch (number) {
    case pnItemIndex: value = FQuesIndex; return vkNumber;
    case pnAnswer: text = CurrentAnswer(); return vkText;
    // The question text can be read but not set here: SetValue passes pnQuestion to the base.
    case pnQuestion: text = Question(); return vkText;
    default: return TDGObjCustomComplex::GetValue(number, value, text, obj);
    }
}

void TDGObjQuestioner::OfferKindProps(TDataStringList& list)
{
    TDGObjCustomComplex::OfferKindProps(list);
    for (int number : {pnCheckMode, pnSelData, pnHighlightColor, pnConnectColor, pnAutoShuffle, pnItemIndex,
                       pnAnswer, pnQuestion})
        AddPropertyName(list, number);
}

// --- custom scripts ---

void TDGObjQuestioner::CustomScripts(TCustomScriptSlots& list)
{
    TDGObjCustomComplex::CustomScripts(list);
    // Added after the base's script, which makes this number 2. The names listed here must match
    // those that QuestionAsked adds.
    list.Add(u"OnQuestion", u"OnQuestion($Index, $Question, $CurAnswer, $QuesSoundID, $Picture)",
             macroOnQuesClick);
}

void TDGObjQuestioner::TakeHolderLook(const TExerciseHolderLook& look)
{
    TakeHolderHighlight(look);
    // Keeps its own copy of the callback, so look need not outlive this call, and does nothing
    // when that copy is empty. The host gets the question's parts and not the item, with the sound
    // converted to a 32-bit number.
    OnQuestionClick = [asked = look.QuestionAsked](TDGObjQuestioner&, TExerQuestionItem& question) {
        if (asked)
            asked(question.ItemIndex, question.Question, question.CurrentAnswer, int32_t(question.QuesSound));
    };
}

}  // namespace kv
