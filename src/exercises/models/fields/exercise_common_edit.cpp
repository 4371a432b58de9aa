/*
 * Keeps the text of one answer field, marks it against the answer and draws it while no editing
 * control is attached. FCurrentText is what Check and drawing read: SetText passes it on to the
 * control, and DestroyControl or ControlDestroying fetches it back, so one of these has to run
 * before typed text can be judged. Colour and read-only state change together through SetStatus,
 * which DoAnswer, Check and Reset use.
 */
#include "exercises/models/fields/exercise_common_edit.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/answers/answer_text.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/base/hit_test.h"
#include "graphics/draw/dib_canvas_control.h"

#include <QPainter>

namespace kv {

TExerciseCommonEdit::TExerciseCommonEdit(const QRectF& region, uint8_t style) : FStyle(style), FRegion(region) {}

TExerciseCommonEdit::~TExerciseCommonEdit() = default;

void TExerciseCommonEdit::SetStatus(TExerciseStatus status)
{
    FStatus = status;
    switch (status) {
    case TExerciseStatus::exNormal:
        FCurrentColor = NormalColor;
        FReadOnly = false;
        break;
    case TExerciseStatus::exAnswered:
        FCurrentColor = AnswerColor;
        FReadOnly = true;
        break;
    // Being wrong does not itself lock the field; FReadOnly stays as it was, and CheckedAs sets
    // it.
    case TExerciseStatus::exWrong: FCurrentColor = WrongColor; break;
    }
}

void TExerciseCommonEdit::SetText(const QString& text)
{
    if (text == FCurrentText)
        return;
    FCurrentText = text;
    PushTextToControl();
}

void TExerciseCommonEdit::DoAnswer()
{
    // Without an answer there is nothing to show, and the field keeps its text, status and mark.
    if (FAnswer.isEmpty())
        return;
    // An answer that begins with "\" has no first alternative of its own
    // and is shown whole.
    const qsizetype cut = FAnswer.indexOf(u'\\');
    // For "cat\dog" cut is 3 and "cat" is shown; without a "\" cut is -1 and the whole answer is.
    ShowAnswer(cut > 0 ? FAnswer.left(cut) : FAnswer);
}

void TExerciseCommonEdit::ShowAnswer(const QString& text)
{
    SetText(text);
    FMark = 0;
    SetStatus(TExerciseStatus::exAnswered);
}

bool TExerciseCommonEdit::Check()
{
    // This value stands only for a field left empty, which is right just when no answer is
    // expected.
    bool right = FAnswer.isEmpty();
    if (!FCurrentText.isEmpty()) {
        // Each alternative by the lenient rules; an empty answer takes no
        // typed text.
        QString alternatives = FAnswer;
        // DataLines splits at line breaks, so "cat\dog" has to become two lines before each can be
        // compared.
        alternatives.replace(u'\\', u'\n');
        right = false;
        for (QStringView alternative : DataLines(alternatives))
            right = right || SameAnswerText(alternative, FCurrentText);
    }
    CheckedAs(right);
    return right;
}

void TExerciseCommonEdit::CheckedAs(bool right)
{
    SetStatus(right ? TExerciseStatus::exNormal : TExerciseStatus::exWrong);
    // Has to follow SetStatus, since exNormal makes the field editable again and a right answer
    // would stay open to changes.
    FReadOnly = true;
}

void TExerciseCommonEdit::Reset()
{
    SetStatus(TExerciseStatus::exNormal);
    SetText(QString());
    FMark = 1;
}

bool TExerciseCommonEdit::MouseDown(float x, float y)
{
    return MouseUp(x, y);
}

bool TExerciseCommonEdit::MouseUp(float x, float y) const
{
    if (FReadOnly && !NeedScrolling())
        return false;
    return HitsRect(FRegion, QPointF(x, y));
}

void TExerciseCommonEdit::ControlDestroying(IDibCanvasControl* control)
{
    if (!control)
        return;
    FCurrentText = control->GetText();
    // The text is taken from whichever control is passed, but the field lets go only of its own,
    // so a newer control stays attached.
    if (control == FControl)
        FControl = nullptr;
}

void TExerciseCommonEdit::Repaint()
{
    if (OnRepaint)
        OnRepaint(*this);
}

// Only fetches the text; the control remains attached until SetControl or ControlDestroying
// changes FControl.
void TExerciseCommonEdit::DestroyControl()
{
    if (FControl)
        FCurrentText = FControl->GetText();
}

void TExerciseCommonEdit::PushTextToControl()
{
    if (FControl)
        FControl->SetText(FCurrentText);
}

QRectF TExerciseCommonEdit::RectOnCanvas(const TDibCanvas& canvas, QPointF origin) const
{
    const QRectF rect = FRegion.translated(-origin);
    // A partly visible field gives its full rectangle, not the visible part, so that aligned text
    // does not shift at the canvas edge.
    return rect.intersects(QRectF(0, 0, canvas.Width(), canvas.Height())) ? rect : QRectF();
}

void TExerciseCommonEdit::DrawContent(TDibCanvas& canvas, QPointF origin)
{
    DrawTextContent(canvas, origin);
}

void TExerciseCommonEdit::DrawTextContent(TDibCanvas& canvas, QPointF origin)
{
    QPainter* painter = canvas.Canvas();
    QRectF rect = RectOnCanvas(canvas, origin);
    if (FControl || FCurrentText.isEmpty() || rect.isEmpty() || !painter)
        return;
    const float scale = canvas.ScaleFactor();
    canvas.SetTextColor(FCurrentColor);
    painter->save();
    // The painter's clip is in scaled units, while the canvas text calls below take unscaled ones.
    // IntersectClip narrows a clip the caller has set instead of replacing it, and restore brings
    // that one back.
    painter->setClipRect(QRectF(rect.topLeft() * scale, rect.size() * scale), Qt::IntersectClip);
    if (FUseFormatText) {
        rect.adjust(4, 1, -4, -1);
        canvas.DrawFormatText(rect, FCurrentText, dtoLeft);
        FTextWidth = float(rect.width());
    } else {
        const float width = canvas.TextWidth(FCurrentText);
        double x = rect.left();
        // In a field 100 wide, a text of 40 starts at 30 when centred and at 60 when trailing. A
        // centred text of 120 starts at -10 and is clipped on both sides.
        if (FAlign == TTextAlign::Center)
            x += (rect.width() - width) / 2;
        else if (FAlign == TTextAlign::Trailing)
            x = rect.right() - width;
        FTextWidth = canvas.TextOut(float(x), float(rect.top() + 1), FCurrentText);
    }
    painter->restore();
}

}  // namespace kv
