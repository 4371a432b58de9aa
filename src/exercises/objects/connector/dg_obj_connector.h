#pragma once

#include "exercises/objects/base/dg_obj_text_exercise.h"

namespace kv {

class TExerciseMatcherModel;

// The connector object: two columns whose items the pupil connects by
// dragging lines between their knobs, the knobs drawn from the scene's
// connect picture. A clone starts empty, with the model's own settings.
class TDGObjConnector : public TDGObjTextExercise {
public:
    static constexpr uint8_t Kind = 53;

    TDGObjConnector();
    explicit TDGObjConnector(TBlankObject blank) : TDGObjTextExercise(blank) {}

    TExerciseMatcherModel& Matcher() const;

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;
    void TakeHolderLook(const TExerciseHolderLook& look) override;
    void RefreshContent() override;
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;
    bool MouseWheel(int32_t delta, float x, float y) override;

protected:
    std::unique_ptr<TExerciseModel> CreateModel() override;
    void TextKindProps(TPropTextIo& io) override;
    void ModelSetDataText(const QString& text) override;

private:
    // The settings of a matcher model, this object's or another.
    static void MatcherProps(TPropTextIo& io, TExerciseMatcherModel& m);
};

}  // namespace kv
