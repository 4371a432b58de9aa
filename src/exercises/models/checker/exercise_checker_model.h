#pragma once

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/base/layout_length.h"
#include "exercises/models/resources/exercise_strips.h"

#include <memory>
#include <vector>

namespace kv {

// One statement: its text ("~" markup), the pupil's status of its box and
// the expected one (0 unmarked, 1 or 2 marked); rectangles in content
// coordinates.
struct TExerCheckerItem {
    QString Sentence;
    QRectF Region;
    QRectF ButtonRng;  // the box's hit area
    float TextHeight = 0;
    uint8_t Status = 0;
    uint8_t Answer = 0;
};

// The true-or-false exercise: a numbered column of statements, each with a
// check box on its right that a click steps through two or three statuses.
// Scrolls down.
//
// Its data text is one statement a line: the expected status, "\", the
// statement; a line without "\" is a statement expected unmarked. Empty
// lines are skipped.
class TExerciseCheckerModel : public TExerciseModel {
public:
    explicit TExerciseCheckerModel(const QRectF& region);
    ~TExerciseCheckerModel() override;

    // Replaces the statements; back to doing. The current statement and the
    // hint count stay.
    void SetDataText(QStringView text);
    // One statement more, parsed as a data line, expected as answer
    // whatever the line says; the other statements keep their marks.
    void AddItem(QStringView line, uint8_t answer);
    int Count() const { return int(FData.size()); }
    // nullptr outside the list.
    const TExerCheckerItem* GetItem(int index) const;
    // A press in view coordinates: a box steps its status, a statement
    // becomes the current one.
    void MouseDown(float x, float y);
    // 1 over a box, else 0.
    int MouseMove(float x, float y) const;

    // Both kept within what can be drawn: a box of 0 to MaxLayoutLength, a
    // distance of that much either way.
    int32_t BoxSize() const { return FBoxSize; }
    void SetBoxSize(int32_t size) { StoreAndLayOut(FBoxSize, LayoutSize(size)); }
    int32_t ItemDistance() const { return FItemDis; }
    void SetItemDistance(int32_t distance) { StoreAndLayOut(FItemDis, LayoutLength(distance)); }
    // 1, 2 or 3: how many statuses a box steps through; below 1 is 2.
    int32_t StatusNumber() const { return FStatusNumber; }
    void SetStatusNumber(int32_t number);
    bool DisplayLine() const { return FDisplayLine; }
    void SetDisplayLine(bool value) { StoreAndRepaint(FDisplayLine, value); }
    // Frames: 0 empty box, 1 status 2, 2 status 1, 3 the wrong mark.
    const TDEXImage* CheckBitmap() const { return FCheckBitmap.Given(); }
    void SetCheckBitmap(const TDEXImage* strip);
    TColor NumberColor() const { return FNumColor; }
    void SetNumberColor(TColor color) { StoreAndRepaint(FNumColor, color); }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor color) { StoreAndRepaint(FLineColor, color); }
    TColor HighlightColor = 0x00F2D6B4;
    int32_t CurrentItem() const { return FCurItem; }

    void SetOrigin(QPointF value) override { ScrollVertically(value.y()); }
    void UpdateScrollbar() override { ReportVerticalRange(); }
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

private:
    static std::unique_ptr<TExerCheckerItem> ParseItem(QStringView line);
    void FitBoxToStrip();
    // The status drawn: the expected one while the solution is shown.
    uint8_t ShownStatus(const TExerCheckerItem& item) const;

    int32_t FBoxSize = 30;
    int32_t FItemDis = 2;
    std::vector<std::unique_ptr<TExerCheckerItem>> FData;
    int32_t FCurItem = -1;
    int32_t FStatusNumber = 2;
    TStripRef FCheckBitmap{TExerciseStrip::Check};
    TColor FNumColor = 0x00000080;
    TColor FLineColor = 0x00FFCA24;
    bool FDisplayLine = true;
    int32_t FIndent = 25;
};

}  // namespace kv
