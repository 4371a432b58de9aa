#pragma once

#include "exercises/objects/complex/dg_obj_custom_complex.h"

#include <QString>
#include <functional>
#include <memory>

namespace kv {

class TCustomScriptSlots;
class TExerQuestionerModel;
struct TExerQuestionItem;

// The questioner object: numbered buttons over a picture, each asking a
// question of the exercise's list. A release on a button makes its
// question the current one (QuestionIndex, 1-based), runs "OnQuestion"
// with the question's number, text, reply and sound, and tells the host;
// a script or the holder then writes the pupil's reply through Answer
// (325), which Done compares with the accepted answers. Without a current
// question the reply reads empty and a write changes nothing.
class TDGObjQuestioner : public TDGObjCustomComplex {
public:
    static constexpr uint8_t Kind = 55;

    TDGObjQuestioner();
    explicit TDGObjQuestioner(TBlankObject blank);
    ~TDGObjQuestioner() override;

    TExerQuestionerModel& Questioner() const;
    int32_t QuestionIndex() const { return FQuesIndex; }
    void SetQuestionIndex(int32_t value) { FQuesIndex = value; }
    // Of the current question; empty without one.
    QString Question() const;
    QString CurrentAnswer() const;
    void SetCurrentAnswer(const QString& value);
    // Raised after the "OnQuestion" script, for the exercise holder.
    std::function<void(TDGObjQuestioner& sender, TExerQuestionItem& question)> OnQuestionClick;

    void Create() override;
    // The family's copy with the item settings; no data.
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    void BeforePlay() override;
    // The option word's highlight; each question asked told to the holder.
    void TakeHolderLook(const TExerciseHolderLook& look) override;

protected:
    // The family's settings, then the item settings.
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;
    // Scripts: 1 "OnChanged", 2 "OnQuestion".
    void CustomScripts(TCustomScriptSlots& list) override;
    QString PlaceholderText() const override { return QStringLiteral("Questioner Exercise"); }
    std::unique_ptr<TExerciseModel> CreateModel() override;
    bool ModelMouseMove(float x, float y) override;

private:
    void InstallRelay();
    void QuestionAsked(TExerQuestionItem& question);
    TExerQuestionItem* CurrentQuestion() const;

    int32_t FQuesIndex = 0;
    std::unique_ptr<TMacroList> macroOnQuesClick;
};

}  // namespace kv
