/*
 * Holds the table's data and the pupil's work on it: reads the text, turns presses into marks or a
 * selection, and gives hints and the score. SetDataText builds the header and rows and then has
 * UpdateControl place them; MouseDown relies on those regions and widths to find what was pressed.
 * FState decides which marks are shown and whether presses count.
 */
#include "exercises/models/multicheck/exer_multi_check_model.h"

#include "exercises/models/base/data_text.h"
#include "platform/rounding.h"

namespace kv {

namespace {

constexpr const char* Model = "multi-check";

}  // namespace

TExerMultiCheckModel::TExerMultiCheckModel(const QRectF& region) : TExerciseModel(region)
{
    PrepareContext();
    // Named with its class because a virtual call in a constructor would not reach a derived class
    // anyway.
    TExerMultiCheckModel::FontChanged();
}

TExerMultiCheckModel::~TExerMultiCheckModel() = default;

void TExerMultiCheckModel::FontChanged()
{
    TExerciseModel::FontChanged();
    // Set before the layout, which uses it as the left edge of every statement.
    FIndent = NumberColumnWidth();
    UpdateControl();
}

void TExerMultiCheckModel::SetDataText(QStringView text)
{
    FData.clear();
    FHeader.clear();
    const QList<QStringView> lines = DataLines(BoundedDataText(text, Model));
    if (!lines.isEmpty()) {
        // The statements' title, then one a check column, as many as a row
        // has marks.
        const QList<QStringView> titles = lines.first().split(u'\t');
        // One statement title and at most 51 check columns. DrawControl indexes a row's marks by
        // column, so more titles would read past the arrays.
        const qsizetype most = TExerMultiCheckItem::MaxMarks + 1;
        if (titles.size() > most)
            qCWarning(lcExercises).noquote() << QStringLiteral("%1: only the first %2 check columns are read")
                                                    .arg(QLatin1String(Model))
                                                    .arg(most - 1);
        for (qsizetype k = 0; k < std::min(titles.size(), most); ++k)
            FHeader.append(DataItemText(titles[k], Model));
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!RoomForDataItem(Count(), Model, "rows"))
            break;
        auto row = std::make_unique<TExerMultiCheckItem>();
        row->SetContent(lines[i]);
        row->Style = Style;
        FData.push_back(std::move(row));
    }
    UpdateControl();
    FState = TExerciseState::esDoing;
}

const TExerMultiCheckItem* TExerMultiCheckModel::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FData[size_t(index)].get() : nullptr;
}

void TExerMultiCheckModel::MouseDown(float x, float y)
{
    // The header strip lies over the rows that scrolled under it.
    if (!Doing() || (!FHeader.isEmpty() && y < FHeaderHeight))
        return;
    // Converted only after the header test, which needs y in the view, as the strip does not
    // scroll.
    const QPointF point = ContentPoint(x, y);
    const QRectF cells(QPointF(FSentenceWidth + 1, 0), QPointF(FRegion.width(), 0));
    for (size_t i = 0; i < FData.size(); ++i) {
        TExerMultiCheckItem& row = *FData[i];
        const QRectF rowCells(QPointF(cells.left(), row.Region.top()),
                              QPointF(cells.right(), row.Region.bottom()));
        if (HitsRect(rowCells, point)) {
            // With statements 456 wide and columns of 48, x = 530 gives 74 / 48 = column 1, the
            // second. The lower bound of 1 prevents a division by zero. A column the row lacks is
            // refused by CheckItem, and then nothing is raised.
            const int column = RoundHalfEven(point.x() - FSentenceWidth) / std::max(FColumnWidth, 1);
            if (row.CheckItem(column)) {
                DoRefreshEvent();
                Changed();
            }
            return;
        }
        if (HitsRect(row.Region, point)) {
            SetCurItem(int32_t(i));
            return;
        }
    }
}

const std::array<uint8_t, TExerMultiCheckItem::MaxMarks>&
TExerMultiCheckModel::ShownMarks(const TExerMultiCheckItem& row) const
{
    return FState == TExerciseState::esAnswered ? row.Answer : row.Status;
}

void TExerMultiCheckModel::Hint()
{
    // The selected index may be -1, or beyond the rows after new data was read, since SetDataText
    // keeps it.
    if (!CanHint() || !GetItem(FCurItem))
        return;
    FData[size_t(FCurItem)]->Hint();
    ++FHintCount;
    DoRefreshEvent();
}

float TExerMultiCheckModel::Done()
{
    if (FData.empty())
        return 0;
    int right = 0;
    // A row counts whole or not at all: one wrong or unset cell loses it.
    for (const auto& row : FData)
        right += row->Check() ? 1 : 0;
    return Marked(right, Count());
}

void TExerMultiCheckModel::ReDo()
{
    for (const auto& row : FData)
        row->Reset();
    FState = TExerciseState::esDoing;
    DoRefreshEvent();
}

void TExerMultiCheckModel::SetBitmapCheck(const TDEXImage* strip)
{
    // Set stands first in the condition so that the strip is stored even when the other style is
    // shown or no layout is wanted yet.
    if (FCheckBitmap.Set(strip) && !Options() && FUpdated)
        UpdateControl();
}

void TExerMultiCheckModel::SetBitmapQA(const TDEXImage* strip)
{
    if (FQABitmap.Set(strip) && Options() && FUpdated)
        UpdateControl();
}

void TExerMultiCheckModel::SetHeaderFont(const TCanvasFont& font)
{
    if (font == FHeaderFont)
        return;
    FHeaderFont = font;
    // A new font can change the column widths and the strip's height, so the whole table is laid
    // out again; the colours below need only the strip.
    FontChanged();
}

void TExerMultiCheckModel::SetHeaderColor(TColor color)
{
    if (color == FHeaderColor)
        return;
    FHeaderColor = color;
    // The colours are part of the header's picture, so a repaint alone would show the old ones.
    PaintHeader();
    DoRefreshEvent();
}

void TExerMultiCheckModel::SetHeaderTextColor(TColor color)
{
    if (color == FHeaderTextColor)
        return;
    FHeaderTextColor = color;
    PaintHeader();
    DoRefreshEvent();
}

}  // namespace kv
