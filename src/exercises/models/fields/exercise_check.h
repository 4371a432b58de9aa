#pragma once

#include "exercises/models/fields/exercise_common_edit.h"
#include "exercises/models/resources/exercise_strips.h"

namespace kv {

class TDEXImage;
class TExerciseEdit;

// How a check box cycles and is marked. Normal: 0, 1, 2, then 1 and 2 in
// turn, right when it shows the expected value. Option: one of a group,
// chosen or not. Three states: 0, 1, 2 round again, right when equal.
enum class TExerciseCheckMode : uint8_t { cmNormal, cmOption, cmThreeState };

// The check-box answer (style 3). Its answer is the expected value as
// decimal text; it needs no editing control. It draws one frame of its
// strip: the host's, else the program's own (option pictures in option
// mode, check boxes otherwise).
class TExerciseCheck : public TExerciseCommonEdit {
public:
    explicit TExerciseCheck(const QRectF& region);

    uint8_t CheckValue() const { return FCheck; }
    void SetCheckValue(uint8_t value) { FCheck = value; }
    TExerciseCheckMode Mode() const { return FMode; }
    void SetMode(TExerciseCheckMode mode);
    // The options of one group untick each other.
    int32_t GroupID = 0;
    const TDEXImage* CheckBitmap() const { return FCheckBitmap.Given(); }
    void SetCheckBitmap(const TDEXImage* strip) { FCheckBitmap.Set(strip); }
    // The corrected statement that its creator attached, shown exactly while
    // the box holds 2; not owned, and the creator clears it before it goes.
    TExerciseEdit* RepairBox = nullptr;

    void DoAnswer() override;
    bool Check() override;
    void Reset() override;
    void DrawContent(TDibCanvas& canvas, QPointF origin) override;
    bool MouseDown(float x, float y) override;

private:
    int ExpectedValue() const;
    void ShowRepairBox();

    uint8_t FCheck = 0;
    TExerciseCheckMode FMode = TExerciseCheckMode::cmNormal;
    TStripRef FCheckBitmap{TExerciseStrip::Check};
};

}  // namespace kv
