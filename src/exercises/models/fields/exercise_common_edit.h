#pragma once

#include "graphics/draw/colors.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>

namespace kv {

class IDibCanvasControl;
class TDibCanvas;

enum class TExerciseStatus : uint8_t { exNormal, exAnswered, exWrong };
// The order of the stored alignment codes: 0 centre, 1 leading, 2 trailing.
enum class TTextAlign : uint8_t { Center, Leading, Trailing };

// One answer field that a model places over its content: a rectangle in the
// model's content coordinates, the pupil's text, the expected answer
// (alternatives separated by "\"), a status colour, and whether it still
// counts for the score. Typing happens in an editing control that the host
// attaches while the field is current; the text goes between the two
// through IDibCanvasControl. The control stays the host's: it attaches it
// with SetControl and clears it (SetControl(nullptr)) before the control
// goes.
class TExerciseCommonEdit {
public:
    virtual ~TExerciseCommonEdit();
    TExerciseCommonEdit(const TExerciseCommonEdit&) = delete;
    TExerciseCommonEdit& operator=(const TExerciseCommonEdit&) = delete;

    // Wired by the field list.
    std::function<void(TExerciseCommonEdit& sender)> OnClick;
    std::function<void(TExerciseCommonEdit& sender)> OnRepaint;

    // 1 one-line edit, 2 several-line edit, 3 check box, 5 choice list.
    uint8_t Style() const { return FStyle; }
    const QRectF& Region() const { return FRegion; }
    void SetRegion(const QRectF& region) { FRegion = region; }
    TExerciseStatus Status() const { return FStatus; }
    // Normal: normal colour, editable; answered: answer colour, read-only;
    // wrong: wrong colour.
    void SetStatus(TExerciseStatus status);
    const QString& Answer() const { return FAnswer; }
    void SetAnswer(const QString& answer) { FAnswer = answer; }
    const QString& Text() const { return FCurrentText; }
    // Copied into the attached control.
    void SetText(const QString& text);
    TColor Color() const { return FCurrentColor; }
    void SetColor(TColor color) { FCurrentColor = color; }
    TColor NormalColor = 0x02945000;
    TColor AnswerColor = 0x028000A6;
    TColor WrongColor = 0x020000D0;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // 1 while the field counts for the score; 0 once its answer was shown.
    uint8_t Mark() const { return FMark; }
    // Becoming current needs an editing control.
    bool RequireControl() const { return FRequireControl; }
    // An invisible field takes no input.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TTextAlign Alignment() const { return FAlign; }
    void SetAlignment(TTextAlign align) { FAlign = align; }
    IDibCanvasControl* Control() const { return FControl; }
    void SetControl(IDibCanvasControl* control) { FControl = control; }
    int32_t Tag = 0;
    // The text is "~" markup of the text canvas.
    bool UseFormatText() const { return FUseFormatText; }
    void SetUseFormatText(bool value) { FUseFormatText = value; }
    float TextWidth() const { return FTextWidth; }

    // The first alternative shown, read-only, no longer counted.
    virtual void DoAnswer();
    // Right or wrong; the field is read-only afterwards and, when wrong,
    // shows the wrong colour.
    virtual bool Check();
    // Empty, editable, counted again.
    virtual void Reset();
    // Draws onto the canvas with the content point origin at its top-left.
    virtual void DrawContent(TDibCanvas& canvas, QPointF origin);
    // Content coordinates. True for a press or release on the field when it
    // takes input.
    virtual bool MouseDown(float x, float y);
    bool MouseUp(float x, float y) const;
    // The host's control goes: its text becomes the field's.
    void ControlDestroying(IDibCanvasControl* control);
    // A read-only field whose text does not fit still takes a press, so
    // that a control can scroll it.
    virtual bool NeedScrolling() const { return false; }

    void Repaint();
    // The text from the attached control, or into it.
    void DestroyControl();
    void PushTextToControl();

protected:
    TExerciseCommonEdit(const QRectF& region, uint8_t style);

    // The one-line text of one-line edits and choice lists, clipped to the
    // field; nothing while a control is attached, for an empty text, or off
    // the canvas.
    void DrawTextContent(TDibCanvas& canvas, QPointF origin);
    // The field's rectangle on the canvas, or an empty one when it misses
    // the canvas.
    QRectF RectOnCanvas(const TDibCanvas& canvas, QPointF origin) const;
    void CheckedAs(bool right);
    // The text shown as the solution; the field no longer counts.
    void ShowAnswer(const QString& text);

    TExerciseStatus FStatus = TExerciseStatus::exNormal;
    uint8_t FStyle = 1;
    bool FReadOnly = false;
    QString FCurrentText;
    QString FAnswer;
    uint8_t FMark = 1;
    TColor FCurrentColor = NormalColor;
    QRectF FRegion;
    TTextAlign FAlign = TTextAlign::Leading;
    bool FVisible = true;
    IDibCanvasControl* FControl = nullptr;
    bool FRequireControl = true;
    float FTextWidth = 0;
    bool FUseFormatText = false;
};

}  // namespace kv
