/*
 * Runs a tick box: a press moves FCheck on as the mode says, Check compares it with the number in
 * FAnswer, and drawing chooses a picture frame by it. An attached RepairBox is adjusted after a
 * press or a shown answer, and Reset hides it.
 */
#include "exercises/models/fields/exercise_check.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/fields/exercise_edit.h"
#include "graphics/text/number_text.h"
#include "scene/images/dex_image.h"

#include <QPainter>

namespace kv {

TExerciseCheck::TExerciseCheck(const QRectF& region) : TExerciseCommonEdit(region, 3)
{
    // A new box thus has a number for ExpectedValue to read.
    FAnswer = QStringLiteral("0");
    FRequireControl = false;
}

void TExerciseCheck::SetMode(TExerciseCheckMode mode)
{
    FMode = mode;
    FCheckBitmap.SetFallback(mode == TExerciseCheckMode::cmOption ? TExerciseStrip::Options
                                                                  : TExerciseStrip::Check);
}

int TExerciseCheck::ExpectedValue() const
{
    return StrValueToInt(FAnswer);
}

void TExerciseCheck::ShowRepairBox()
{
    if (!RepairBox)
        return;
    RepairBox->SetVisible(FCheck == 2);
    // Reaching 1 also empties the correction; at 0 the box is only hidden and keeps its text.
    if (FCheck == 1)
        RepairBox->SetText(QString());
}

bool TExerciseCheck::Check()
{
    const int expected = ExpectedValue();
    bool right = false;
    switch (FMode) {
    // An expected 0 is never right in this mode, whereas a three-state box left at 0 would then be
    // right.
    case TExerciseCheckMode::cmNormal: right = expected > 0 && FCheck == expected; break;
    // With 2 expected, both 0 and 2 pass; an expected value other than 1 or 2 is never right.
    case TExerciseCheckMode::cmOption:
        // An option that must stay unchosen is right while it is.
        right = (expected == 2 && FCheck != 1) || (expected == 1 && FCheck == 1);
        break;
    case TExerciseCheckMode::cmThreeState: right = FCheck == expected; break;
    }
    CheckedAs(right);
    return right;
}

void TExerciseCheck::DoAnswer()
{
    // The answer is a number here, so it goes into FCheck and not into the field's text. It must
    // be set before ShowRepairBox, which reads it.
    FCheck = uint8_t(ExpectedValue());
    FReadOnly = true;
    SetStatus(TExerciseStatus::exAnswered);
    FMark = 0;
    ShowRepairBox();
}

void TExerciseCheck::Reset()
{
    SetStatus(TExerciseStatus::exNormal);
    FCheck = 0;
    FMark = 1;
    FReadOnly = false;
    if (RepairBox)
        RepairBox->SetVisible(false);
}

bool TExerciseCheck::MouseDown(float x, float y)
{
    const bool hit = TExerciseCommonEdit::MouseDown(x, y);
    // A read-only field can still report a hit when NeedScrolling is true, but its value must not
    // change.
    if (FReadOnly || !hit)
        return hit;
    if (FMode == TExerciseCheckMode::cmOption) {
        // The list unticks the other options of the group first.
        if (OnClick)
            OnClick(*this);
        // Pressing a chosen option again leaves it chosen.
        FCheck = 1;
    } else {
        // A normal box never returns to empty.
        const bool threeState = FMode == TExerciseCheckMode::cmThreeState;
        FCheck = FCheck < 2 ? FCheck + 1 : (threeState ? 0 : 1);
        ShowRepairBox();
    }
    Repaint();
    return hit;
}

void TExerciseCheck::DrawContent(TDibCanvas& canvas, QPointF origin)
{
    QPainter* painter = canvas.Canvas();
    const TDEXImage& strip = FCheckBitmap.Get();
    if (!painter || strip.Width() <= 0 || strip.Height() <= 0)
        return;
    const bool option = FMode == TExerciseCheckMode::cmOption;
    // Frame 2 of the option pictures is the wrong mark, so an option holding 2 is drawn with frame
    // 0.
    const int frame = FCheck <= 1 ? FCheck : (option ? 0 : 2);
    QSizeF size(strip.Width(), strip.Height());
    // Only shrinks, and keeps the proportions: a picture of 40 by 20 in a field 10 high becomes 20
    // by 10.
    if (size.height() > FRegion.height())
        size *= FRegion.height() / size.height();
    const float scale = canvas.ScaleFactor();
    const QPointF centre = FRegion.translated(-origin).center() * scale;
    const QRectF rect(centre - QPointF(size.width(), size.height()) * scale / 2, size * scale);
    strip.DrawInRect(*painter, rect, 100, frame, 1, 1);
    // The wrong mark is laid over the state already drawn, so the pupil's choice remains part of
    // the picture.
    if (FStatus == TExerciseStatus::exWrong)
        strip.DrawInRect(*painter, rect, 100, option ? 2 : 3, 1, 1);
}

}  // namespace kv
