#pragma once

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/resources/exercise_strips.h"

#include <QRandomGenerator>
#include <memory>
#include <vector>

namespace kv {

// One item of either column; rectangles in content coordinates. A left
// item knows the right item that is its answer and the one the pupil
// connected it to (0-based, -1 for none).
struct TExerMatchItem {
    QString Sentence;
    float Height = 0;
    float TextHeight = 0;
    QRectF Region;
    QRectF ButtonRgn;  // the knob
    int32_t Correct = -1;
    int32_t CurrentConnect = -1;
};

// The connector exercise: two columns of items side by side; the pupil
// connects each left item to a right one by dragging a line from the knob
// beside it to a knob of the right column. Scrolls down.
//
// Its data text: the left items one a line, "\", then a line of answers —
// for each left item in turn the 1-based number of its right item,
// separated by "," — and the right items one a line.
class TExerciseMatcherModel : public TExerciseModel {
public:
    explicit TExerciseMatcherModel(const QRectF& region);
    ~TExerciseMatcherModel() override;

    // Replaces both columns; back to doing, no hints taken. A text without
    // "\" leaves the exercise empty.
    void SetDataText(QStringView text);
    int LeftCount() const { return int(FLeftList.size()); }
    int RightCount() const { return int(FRightList.size()); }
    // nullptr outside the column.
    const TExerMatchItem* LeftItem(int index) const;
    const TExerMatchItem* RightItem(int index) const;
    // The right column in a random order from `random`; answers and
    // connections follow their items.
    void Shuffle(QRandomGenerator& random);

    // Gap between the columns.
    int32_t BetweenSpace() const { return FSpace; }
    void SetBetweenSpace(int32_t space) { StoreAndLayOut(FSpace, space); }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor color) { StoreAndRepaint(FLineColor, color); }
    TColor HighlightColor = 0x00F2D6B4;
    // Knobs: frame 0 free, 1 connected. The knobs are laid out again.
    const TDEXImage* ButtonBitmap() const { return FMarkBm.Given(); }
    void SetButtonBitmap(const TDEXImage* strip);
    // Column widths, 0 for automatic; a width from 1 to 79 is 80.
    int32_t FixLeftWidth() const { return FFixedLeftWidth; }
    void SetFixedLeftWidth(int32_t width);
    int32_t FixRightWidth() const { return FFixedRightWidth; }
    void SetFixedRightWidth(int32_t width);
    // Left width in the low 16 bits, right width in the high ones, as the
    // exercise records store them; not limited.
    void SetOption(uint32_t option);
    // Stored for the host; nothing shuffles by itself.
    bool AutoShuffle = false;
    float LeftWidth() const { return FLeftWidth; }
    float RightWidth() const { return FRightWidth; }
    int32_t CurrentIndex() const { return FCurrentIndex; }
    int32_t RightCurrentIndex() const { return FRightCurrentIndex; }
    // Selects a left item (-1 none) and highlights its right one.
    void SetCurrentIndex(int32_t index);
    // The knob centres where lines meet, (-1, -1) outside the column.
    QPointF LeftCenter(int index) const;
    QPointF RightCenter(int index) const;

    // View coordinates. A press on a left knob starts a line; MouseMove
    // answers 1 over a left knob while none is dragged; a release on a right
    // knob connects.
    void MouseDown(float x, float y);
    int MouseMove(float x, float y);
    void MouseUp(float x, float y);

    void SetOrigin(QPointF value) override { ScrollVertically(value.y()); }
    void UpdateScrollbar() override { ReportVerticalRange(); }
    void DrawControl(TDibCanvas& canvas) override;
    int32_t GetExerciseHeight() const override { return FMaxHeight + RequestHeight(); }
    int32_t GetExerciseWidth() const override;
    void UpdateControl() override;
    void Hint() override;
    void ReDo() override;
    float Done() override;
    bool CanDone() const override;

protected:
    void FontChanged() override;

private:
    float MinRowHeight() const;
    void ColumnWidths();
    void LayOutColumn(std::vector<std::unique_ptr<TExerMatchItem>>& column, bool left);
    void DrawItem(TDibCanvas& canvas, const TExerMatchItem& item, bool selected, bool left) const;
    void DrawConnection(TDibCanvas& canvas, QPointF from, QPointF to, TColor color) const;
    // The connection drawn: the answer while the solution is shown.
    int32_t ShownConnect(const TExerMatchItem& item) const;
    int RightKnobAt(QPointF point) const;

    std::vector<std::unique_ptr<TExerMatchItem>> FLeftList;
    std::vector<std::unique_ptr<TExerMatchItem>> FRightList;
    int32_t FSpace = 80;
    TStripRef FMarkBm{TExerciseStrip::Knobs};
    int32_t FCurrentIndex = -1;
    int32_t FRightCurrentIndex = -1;
    QPointF StartPoint;
    QPointF EndPoint;
    TColor FLineColor = 0x00FFC624;
    int32_t FFixedLeftWidth = 0;
    int32_t FFixedRightWidth = 0;
    int32_t FMaxHeight = 0;
    bool IsLeftDown = false;
    // The dragged item had a connection, which the press took away.
    bool FDragUnlinked = false;
    float FLeftWidth = 0;
    float FRightWidth = 0;
};

}  // namespace kv
