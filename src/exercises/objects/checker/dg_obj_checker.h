#pragma once

#include "exercises/objects/base/dg_obj_text_exercise.h"

namespace kv {

class TExerciseCheckerModel;

// The true-or-false object: a column of statements with check boxes that
// the scene's check-box pictures draw.
class TDGObjChecker : public TDGObjTextExercise {
public:
    static constexpr uint8_t Kind = 51;

    TDGObjChecker();
    explicit TDGObjChecker(TBlankObject blank) : TDGObjTextExercise(blank) {}

    TExerciseCheckerModel& Checker() const;
    bool ThreeStates() const { return FThreeStates; }
    // A change makes the boxes step through three statuses, or two.
    void SetThreeStates(bool value);
    // "status\line", or a line expected as status 1, added to the
    // statements (their marks kept); the line is read as a data line, so
    // what stands before a further "\" is dropped. Blank text adds nothing.
    void AddNewItem(const QString& text);

    void Create() override;
    // The settings of the source, without its statements.
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    void TakeHolderLook(const TExerciseHolderLook& look) override;
    void BeforePlay() override;
    void RefreshContent() override;
    bool MouseMove(float x, float y) override;
    bool MouseWheel(int32_t delta, float x, float y) override;

protected:
    std::unique_ptr<TExerciseModel> CreateModel() override;
    void TextKindProps(TPropTextIo& io) override;
    // NewItem after the settings.
    void OfferTextKindProps(TDataStringList& list) override;
    void ModelSetDataText(const QString& text) override;
    void Tapped(QPointF p) override;

private:
    bool FThreeStates = false;
};

}  // namespace kv
