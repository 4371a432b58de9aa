#pragma once

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/multicheck/exer_multi_check_item.h"
#include "exercises/models/resources/exercise_strips.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace kv {

// The multi-check exercise: a table of numbered statements with a cell
// for each check column, under a header strip that names the columns and
// stays at the top while the rows scroll. The pupil marks cells; a row is
// right when all its cells are as expected.
//
// Its data text: the first line holds the column titles separated by TAB
// (the first one names the statements); every further line is a row: one
// mark character a check column, "\", the statement.
//
// A click that changes a cell raises OnChanged, as every model does when
// the pupil's answers change, so that the exercise holder's change script
// hears of a table as of every other exercise.
class TExerMultiCheckModel : public TExerciseModel {
public:
    explicit TExerMultiCheckModel(const QRectF& region);
    ~TExerMultiCheckModel() override;

    // Replaces the titles and rows; back to doing. The selected row and the
    // hint count stay.
    void SetDataText(QStringView text);
    int Count() const { return int(FData.size()); }
    // nullptr outside the table.
    const TExerMultiCheckItem* GetItem(int index) const;
    const QStringList& Header() const { return FHeader; }
    // A press in view coordinates: a cell is clicked, a statement selected.
    void MouseDown(float x, float y);
    void SetCurItem(int32_t index) { StoreAndRepaint(FCurItem, index); }
    int32_t CurItem() const { return FCurItem; }

    int32_t ItemDistance() const { return FItemDis; }
    void SetItemDistance(int32_t distance) { StoreAndLayOut(FItemDis, distance); }
    bool DisplayLine() const { return FDisplayLine; }
    void SetDisplayLine(bool value) { StoreAndRepaint(FDisplayLine, value); }
    // The style of rows read from now on; rows read keep theirs.
    TExerciseMultiCheckStyle Style = TExerciseMultiCheckStyle::mcOptions;
    // Cells of checking rows: frame 0 not set, 1 marked, 2 not marked, 3
    // the wrong row.
    const TDEXImage* BitmapCheck() const { return FCheckBitmap.Given(); }
    void SetBitmapCheck(const TDEXImage* strip);
    // Cells of option rows: frame 0 free, 1 chosen, 2 the wrong row.
    const TDEXImage* BitmapQA() const { return FQABitmap.Given(); }
    void SetBitmapQA(const TDEXImage* strip);
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor color) { StoreAndRepaint(FLineColor, color); }
    TColor NumberColor() const { return FNumColor; }
    void SetNumberColor(TColor color) { StoreAndRepaint(FNumColor, color); }
    TColor HighlightColor = 0x00F2D6B4;
    const TCanvasFont& HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const TCanvasFont& font);
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor color);
    TColor HeaderTextColor() const { return FHeaderTextColor; }
    void SetHeaderTextColor(TColor color);
    float HeaderHeight() const { return FHeaderHeight; }
    int32_t ColumnWidth() const { return FColumnWidth; }
    // Where the check columns begin.
    float SentenceWidth() const { return FSentenceWidth; }

    void SetOrigin(QPointF value) override { ScrollVertically(value.y()); }
    void UpdateScrollbar() override { ReportVerticalRange(); }
    void DrawControl(TDibCanvas& canvas) override;
    int32_t GetExerciseHeight() const override;
    int32_t GetExerciseWidth() const override;
    void UpdateControl() override;
    void Hint() override;
    void ReDo() override;
    float Done() override;

protected:
    void FontChanged() override;

private:
    bool Options() const { return Style == TExerciseMultiCheckStyle::mcOptions; }
    // The cells' pictures of the model's style.
    const TDEXImage& CellStrip() const;
    int Columns() const { return std::max(int(FHeader.size()) - 1, 0); }
    void LayOutHeader();
    void PaintHeader();
    // The marks drawn: the expected ones while the solution is shown.
    const std::array<uint8_t, TExerMultiCheckItem::MaxMarks>& ShownMarks(const TExerMultiCheckItem& row) const;

    float FHeaderHeight = 16;
    QStringList FHeader;
    TCanvasFont FHeaderFont{QStringLiteral("Arial"), 12, fsBold};
    TColor FHeaderTextColor = 0x00FFFFFF;
    TColor FHeaderColor = 0x00606060;
    QImage FHeaderBitmap;
    int32_t FColumnWidth = 30;
    float FSentenceWidth = 100;
    int32_t FItemDis = 2;
    std::vector<std::unique_ptr<TExerMultiCheckItem>> FData;
    int32_t FCurItem = -1;
    TStripRef FCheckBitmap{TExerciseStrip::Check};
    TStripRef FQABitmap{TExerciseStrip::Options};
    TColor FNumColor = 0x00000080;
    bool FDisplayLine = true;
    TColor FLineColor = 0x00FFCA24;
    int32_t FIndent = 22;
};

}  // namespace kv
