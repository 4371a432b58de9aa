#pragma once

#include "exercises/objects/base/dg_obj_text_exercise.h"

namespace kv {

class TExerMultiCheckModel;

// The multi-check object: a table of statements with check columns under a
// header, its cells drawn from the scene's check and option pictures.
class TDGObjMultiChecker : public TDGObjTextExercise {
public:
    static constexpr uint8_t Kind = 52;

    TDGObjMultiChecker();
    explicit TDGObjMultiChecker(TBlankObject blank) : TDGObjTextExercise(blank) {}

    TExerMultiCheckModel& MultiCheck() const;
    // 0 each cell toggles, 2 three states, any other value one mark per
    // statement; rows already read keep the way they were made.
    uint8_t CheckMode() const { return FCheckMode; }
    void SetCheckMode(uint8_t value);

    void Create() override;
    // The settings of the source, its check mode with the model's style to
    // match, without its table.
    void CopyFrom(const TDGObjBase& source) override;
    void TakeHolderLook(const TExerciseHolderLook& look) override;
    void BeforePlay() override;
    void RefreshContent() override;
    bool MouseWheel(int32_t delta, float x, float y) override;

protected:
    std::unique_ptr<TExerciseModel> CreateModel() override;
    void TextKindProps(TPropTextIo& io) override;
    void OfferTextKindProps(TDataStringList& list) override;
    void ModelSetDataText(const QString& text) override;
    void Tapped(QPointF p) override;

private:
    void SetScenePictures();

    uint8_t FCheckMode = 1;
};

}  // namespace kv
