#pragma once

#include "exercises/objects/base/dg_obj_text_exercise.h"

namespace kv {

class TQAExerciseModel;

// The multiple-choice object: a multiple-choice model in the scene, its
// answers always in one column, the scene's tick pictures on its answers.
class TDGObjExerQA : public TDGObjTextExercise {
public:
    static constexpr uint8_t Kind = 50;

    TDGObjExerQA();
    explicit TDGObjExerQA(TBlankObject blank) : TDGObjTextExercise(blank) {}

    TQAExerciseModel& QA() const;

    void Create() override;
    // The settings and the data text of the source.
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    void TakeHolderLook(const TExerciseHolderLook& look) override;
    void BeforePlay() override;
    void RefreshContent() override;
    bool MouseDown(float x, float y) override;
    bool MouseWheel(int32_t delta, float x, float y) override;
    // Without Shift or Ctrl: Page Up and Down scroll by the object's
    // height, Home and End to the top and the bottom, Up and Down by 8.
    void KeyDown(uint16_t key, int32_t shift) override;

protected:
    std::unique_ptr<TExerciseModel> CreateModel() override;
    void TextKindProps(TPropTextIo& io) override;
    void ModelSetDataText(const QString& text) override;
};

}  // namespace kv
