/*
 * Keeps a row's elements in order, passes settings down to them and turns their sizes into one
 * region. Setters for font size, colours and spacing forward to the elements already in the list.
 * The base point is only stored, and Invalidate then places the elements from left to right. The
 * measuring methods read the region that the last Invalidate left, so they are out of date after
 * an edit until the next layout.
 */
#include "canvas/equation/equation.h"

#include "canvas/dib_canvas.h"

#include <algorithm>

namespace kv {

namespace {

// Width of an empty row, so that an empty place in a formula can be seen
// and pointed at.
constexpr double EmptyRowWidth = 16;

}  // namespace

TEquation::TEquation()
{
    Initialize();
}

TEquation::~TEquation() = default;

// The readers start with this call, so a row that was just read has no parent until SetParentObj
// is called.
void TEquation::Initialize()
{
    FParentObj = nullptr;
    FColor = 0;
    FTextColor = 0;
    FList.clear();
    FBasePoint = QPointF();
    FRegion = QRectF();
    FBoundsRect = QRectF();
}

void TEquation::Clear()
{
    FList.clear();
}

void TEquation::Add(std::unique_ptr<TEquationItem> item)
{
    if (!item)
        return;
    item->SetParentObj(this);
    if (FList.empty()) {
        item->SetBasePoint(QPointF(FBasePoint.x() + 1, FBasePoint.y()));
    } else {
        const TEquationItem& last = *FList.back();
        item->SetBasePoint(QPointF(last.BasePoint().x() + last.Rect().width(), last.BasePoint().y()));
    }
    FList.push_back(std::move(item));
}

void TEquation::Insert(int index, std::unique_ptr<TEquationItem> item)
{
    if (!item)
        return;
    if (FList.empty() || index >= Count()) {
        Add(std::move(item));
        return;
    }
    item->SetParentObj(this);
    // Elements from this index on shift up by one; the new one gets no provisional base point here
    // and is placed by the next Invalidate.
    FList.insert(FList.begin() + std::max(index, 0), std::move(item));
}

void TEquation::Delete(int index)
{
    if (index >= 0 && index < Count())
        FList.erase(FList.begin() + index);
}

int TEquation::IndexOf(const TEquationItem* item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FList[i].get() == item)
            return i;
    return -1;
}

TEquationItem* TEquation::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FList[index].get() : nullptr;
}

void TEquation::SetParentObj(TEquationItem* item)
{
    FParentObj = item;
    UpdateParents();
}

// Readers put elements into the list without linking them to the row; this sets those links.
void TEquation::UpdateParents()
{
    for (auto& item : FList)
        item->SetParentObj(this);
}

void TEquation::SetBasePoint(QPointF point)
{
    FBasePoint = point;
}

void TEquation::SetFontSize(float size)
{
    FFontSize = size;
    for (auto& item : FList)
        item->SetFontSize(size);
}

void TEquation::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    for (auto& item : FList)
        item->SetColor(color);
}

void TEquation::SetTextColor(TColor color)
{
    if (color == FTextColor)
        return;
    FTextColor = color;
    for (auto& item : FList)
        item->SetTextColor(color);
}

void TEquation::UpdateSpacing(float w)
{
    for (auto& item : FList)
        item->UpdateSpacing(w);
}

void TEquation::SetDrawRegionEvent(const TEQDrawRegionEvent& e)
{
    for (auto& item : FList)
        item->SetDrawRegionEvent(e);
}

// With base x 10, a first element of spacing 2 and width 20 and a second of spacing 3, the base
// points are at x 12 and 35.
void TEquation::Invalidate(TDibCanvas& canvas)
{
    FBaseline = float(canvas.Baseline());
    double x = FBasePoint.x();
    for (int i = 0; i < Count(); ++i) {
        TEquationItem& item = *FList[i];
        // The previous element was laid out in the pass before, so its width is current.
        if (i > 0)
            x += FList[i - 1]->Width();
        x += item.SpacingFirst();
        item.SetBasePoint(QPointF(x, FBasePoint.y()));
        item.Invalidate(canvas);
    }
    if (FList.empty()) {
        FRegion =
            QRectF(FBasePoint.x(), FBasePoint.y() - canvas.BaselineLocal(), EmptyRowWidth, canvas.TextHeight());
        return;
    }
    double top = FList.front()->Rect().top();
    double bottom = FList.front()->Rect().bottom();
    for (int i = 1; i < Count(); ++i) {
        TEquationItem& item = *FList[i];
        item.SetFontSize(FFontSize);
        top = std::min(top, item.Rect().top());
        bottom = std::max(bottom, item.Rect().bottom());
    }
    // Left and right come from the end elements alone, which relies on list order being
    // left-to-right order.
    FRegion = QRectF(QPointF(FList.front()->Rect().left(), top), QPointF(FList.back()->Rect().right(), bottom));
}

void TEquation::Draw(TDibCanvas& canvas)
{
    for (auto& item : FList)
        item->Draw(canvas);
}

float TEquation::Width() const
{
    return float(std::max(0.0, FRegion.width()));
}

float TEquation::Height() const
{
    return float(std::max(0.0, FRegion.height()));
}

// Y grows downwards: base y 50 and region top 38 give 12, and a region wholly below the base line
// gives 0.
float TEquation::AboveHeight() const
{
    return float(std::max(0.0, FBasePoint.y() - FRegion.top()));
}

float TEquation::BelowHeight() const
{
    return float(std::max(0.0, FRegion.bottom() - FBasePoint.y()));
}

// The first element in list order that reports a hit wins.
TEquationItem* TEquation::PtInExpression(QPointF pt)
{
    for (auto& item : FList)
        if (TEquationItem* hit = item->PtInExpression(pt))
            return hit;
    return nullptr;
}

}  // namespace kv
