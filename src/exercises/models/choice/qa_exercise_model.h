#pragma once

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/resources/exercise_strips.h"

#include <QTimer>
#include <memory>
#include <vector>

namespace kv {

// One answer line of a question; rectangles in content coordinates.
struct TQAAnswerItem {
    QString Content;
    // The width the text needs, and the height it took in the question's
    // picture (to centre the tick on).
    float Width = 0;
    float TextHeight = 0;
    QRectF Region;
    // Where a click chooses the answer: the tick, placed by every draw pass.
    QRectF CheckRegion;
};

// One question: its text, its answer lines and the number of its correct
// one (1-based, 0 for none), the pupil's choice (0-based, -1 for none), and
// its picture, drawn once per layout.
struct TQAQuestionItem {
    int32_t FHeight = 0;  // the least step from one answer row to the next
    QImage FCacheBm;
    QString Question;
    std::vector<TQAAnswerItem> Answers;
    uint16_t Correct = 0;
    int32_t CurrentSelect = -1;
    QRectF Region;
    bool IsWrong = false;
    int32_t ItemIndex = 0;  // the number shown in front of it

    bool Right() const { return CurrentSelect == Correct - 1; }
};

// The multiple-choice exercise: questions one under another, each with its
// answer lines and a tick in front of every answer; the pupil chooses one
// answer a question. Layout requests within 25 ms collapse into one.
//
// Its data text is a run of fields each ended by "\": question text,
// number of the correct answer, answer lines (one answer a line), and again
// from the question. Text after the last "\" is not read.
class TQAExerciseModel : public TExerciseModel {
public:
    explicit TQAExerciseModel(const QRectF& region);
    ~TQAExerciseModel() override;

    // Replaces the questions; back to doing. The hint count stays.
    void SetDataText(QStringView text);
    int Count() const { return int(FData.size()); }
    // nullptr outside the list.
    const TQAQuestionItem* GetItem(int index) const;
    // A click in view coordinates; true when it chose an answer.
    bool MouseDown(float x, float y);

    // Answers may stand in two columns when they are all narrow enough.
    bool AutoColumns = true;
    TColor NumberColor() const { return FNumberColor; }
    void SetNumberColor(TColor color) { StoreAndRepaint(FNumberColor, color); }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor color) { StoreAndRepaint(FLineColor, color); }
    int32_t StartNumber() const { return FStartNumber; }
    void SetStartNumber(int32_t number) { StoreAndRepaint(FStartNumber, number); }
    // Both kept within ±MaxLayoutLength.
    int32_t NumberWidth() const { return FNumWidth; }
    void SetNumberWidth(int32_t width);
    int32_t Indent() const { return FIndent; }
    void SetIndent(int32_t indent);
    // Ticks: frame 0 free, 1 chosen, 2 chosen and wrong.
    const TDEXImage* CheckBitmap() const { return FCheckBitmap.Given(); }
    void SetCheckBitmap(const TDEXImage* strip);
    bool AlwaysShowNumber() const { return FAlwaysShowNumber; }
    void SetAlwaysShowNumber(bool value) { StoreAndRepaint(FAlwaysShowNumber, value); }
    // Kept for the host, which saves it; the "~" codes are always drawn.
    bool UseFormatText() const { return FUseFormatText; }
    void SetUseFormatText(bool value) { StoreAndRepaint(FUseFormatText, value); }
    // An answer was clicked since the data text was set.
    bool Choosen() const { return FHasChoosen; }
    float LineHeight() const { return FLineHeight; }

    // The relayout timer's tick. Public so that tests tick it without
    // waiting; nothing while the timer is stopped.
    void WaitUpdateTick();
    bool RelayoutPending() const { return FWaitUpdate.isActive(); }

    void SetOrigin(QPointF value) override;
    void UpdateScrollbar() override;
    void DrawControl(TDibCanvas& canvas) override;
    int32_t GetExerciseHeight() const override;
    int32_t GetExerciseWidth() const override;
    void UpdateControl() override;
    void Hint() override;
    void ReDo() override;
    float Done() override;
    bool CanDone() const override;

protected:
    void FontChanged() override;
    void RequestChanged() override { UpdateControl(); }

private:
    void Relayout();
    float LayoutQuestion(TQAQuestionItem& question, float y, int width);
    // Into `budget` pixels, which it takes from.
    void PaintQuestion(TQAQuestionItem& question, qint64& budget);
    float Measure(QRectF& rect, QStringView text);
    void SetAnswers(TQAQuestionItem& question, QStringView field, uint16_t correct);
    // The line height of the font, raised to fit the tick.
    void SetLineHeight();
    // The choice drawn: the solution while it is shown, else the pupil's.
    int32_t ShownSelect(const TQAQuestionItem& question) const;

    QTimer FWaitUpdate;
    TColor FNumberColor = 0x0002963C;
    TColor FLineColor = 0x00909090;
    int32_t FStartNumber = 1;
    float FLineHeight = 0;
    int32_t FMaxHeight = 0;
    int32_t FNumWidth = 25;
    int32_t FIndent = 50;
    std::vector<std::unique_ptr<TQAQuestionItem>> FData;
    int32_t FCurrentItem = -1;
    TStripRef FCheckBitmap{TExerciseStrip::Options};
    bool FHasChoosen = false;
    bool FUseFormatText = true;
    bool FAlwaysShowNumber = false;
};

}  // namespace kv
