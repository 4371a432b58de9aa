/*
 * Lets the pupil drag captioned buttons over a scrolling picture and marks where they end up.
 * Mouse positions come in view coordinates; adding FOrigin.y() gives the content coordinates in
 * which buttons and regions are compared. MouseDown picks FSelected and the grab offset, MouseMove
 * shifts that button and scrolls, and MouseUp passes it to Drop, which ties it to a region through
 * BelongTo. Answer saves the buttons' places before laying out the solution, and Done takes them
 * back before counting. FSelected and BelongTo are plain pointers, so they must be cleared before
 * the button or region they point at goes.
 */
#include "exercises/models/picmatch/pic_match_model.h"

#include "exercises/models/base/data_text.h"
#include "exercises/models/buffers/pic_match_buffer.h"
#include "graphics/image/large_image.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

TExerPicMatchModel::TExerPicMatchModel(const QRectF& region) : TExerComplexModel(region)
{
    // Nothing here is revealed piece by piece.
    FHintCount = FMaxHint;
    Options = dmHighlight;
}

TExerPicMatchModel::~TExerPicMatchModel() = default;

TExerPicMatchButton& TExerPicMatchModel::AddButton(std::shared_ptr<const TDibObject> dib, int x, int y,
                                                   const QString& text)
{
    auto button = std::make_unique<TExerPicMatchButton>(*this, std::move(dib), x, y, text);
    button->OwnPicture = false;
    return FButtons.Add(std::move(button));
}

void TExerPicMatchModel::DeleteButton(int index)
{
    // Must come before the deletion: afterwards FSelected would dangle, and the next MouseMove or
    // MouseUp would use it.
    if (FSelected && FSelected == GetButton(index))
        FSelected = nullptr;
    FButtons.Delete(index);
}

void TExerPicMatchModel::SetButtonColor(TColor value)
{
    // Setting the colour already held neither rewrites the buttons nor redraws.
    if (value == FButtonColor)
        return;
    FButtonColor = value;
    for (const auto& button : FButtons)
        button->Color() = value;
    DoRefreshEvent();
}

void TExerPicMatchModel::SetButtonOutline(TColor value)
{
    if (value == FButtonOutline)
        return;
    FButtonOutline = value;
    for (const auto& button : FButtons)
        button->OutlineColor() = value;
    DoRefreshEvent();
}

void TExerPicMatchModel::SetShowText(bool value)
{
    if (value == FShowText)
        return;
    FShowText = value;
    for (const auto& button : FButtons)
        button->ShowText = value;
    DoRefreshEvent();
}

// Detaches the buttons but keeps them in the list; SetDataBuffer empties the list itself.
void TExerPicMatchModel::ClearAll()
{
    // The regions go: no button may still sit on one.
    for (const auto& button : FButtons)
        button->ForgetRegions();
    TExerComplexModel::ClearAll();
}

bool TExerPicMatchModel::SetDataBuffer(QByteArrayView bytes)
{
    // Counted for data that fails to read too, as the buttons go in either case. MouseUp compares
    // this number to notice a load made from inside a click.
    ++FLoads;
    FSelected = nullptr;
    FButtons.Clear();
    TExerPicMatchData data;
    if (!data.Read(bytes, FLastError)) {
        qCWarning(lcExercises).noquote() << QStringLiteral("picture matcher: %1").arg(FLastError);
        UpdateControl();
        return false;
    }
    FOldVersion = data.Version < 3;
    // Comes after the read has succeeded, so data that fails to read costs the buttons but does
    // not reach the picture and regions.
    ClearAll();
    FDib = std::move(data.Picture);
    FDibScale = data.Scale;
    LoadItems(data.Items);
    for (TExerPicButtonRecord& record : data.Buttons) {
        auto button = std::make_unique<TExerPicMatchButton>(*this, std::move(record));
        button->Margin = FMargin;
        FButtons.Add(std::move(button));
    }
    Loaded();
    return true;
}

QByteArray TExerPicMatchModel::GetDataBuffer(int quality) const
{
    if (!FDib)
        return {};
    TExerPicMatchData data;
    data.Scale = RoundHalfEven<uint16_t>(FDibScale);
    data.Items = ItemRecords();
    for (const auto& button : FButtons)
        data.Buttons.push_back(button->Record());
    return data.Write(*FDib, quality);
}

void TExerPicMatchModel::DrawControl(TDibCanvas& canvas)
{
    // The handler is held back while the base draws and called once the buttons are painted, so
    // what it draws lies on top of them.
    auto onDraw = std::move(OnDrawContent);
    OnDrawContent = nullptr;
    TExerComplexModel::DrawControl(canvas);
    for (const auto& button : FButtons)
        button->Draw(canvas, RoundHalfEven<int32_t>(FOrigin.y()));
    OnDrawContent = std::move(onDraw);
    if (OnDrawContent)
        OnDrawContent(*this);
}

bool TExerPicMatchModel::MouseDown(Qt::KeyboardModifiers shift, float x, float y)
{
    const bool base = TExerComplexModel::MouseDown(shift, x, y);
    const float cy = float(y + FOrigin.y());
    // Buttons are drawn from first to last, so the last one is on top; searching backwards gives
    // the press to the one the pupil sees.
    for (auto it = FButtons.rbegin(); it != FButtons.rend(); ++it) {
        TExerPicMatchButton& button = **it;
        if (!button.MouseDown(x, cy))
            continue;
        FSelected = &button;
        // Where inside the button it was grabbed. MouseMove subtracts this, so the button does not
        // jump its corner to the pointer.
        FDX = x - float(button.Position().x());
        FDY = cy - float(button.Position().y());
        DoRefreshEvent();
        return true;
    }
    return base;
}

uint8_t TExerPicMatchModel::MouseMove(Qt::KeyboardModifiers shift, float x, float y)
{
    if (!Doing() || !FSelected)
        return FindButtonAt(x, float(y + FOrigin.y())) ? 4 : TExerComplexModel::MouseMove(shift, x, y);
    TExerPicMatchButton& button = *FSelected;
    const double limit = FDib ? FDib->Height() : FRegion.height();
    // Up to half the button may hang over the right or bottom edge: in a region 400 wide, a button
    // 100 wide stops at x = 350. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    const double nx = std::clamp<double>(x - FDX, 0, std::max(0.0, FRegion.width() - button.Width() / 2.0));
    const double ny = std::clamp<double>(y + FOrigin.y() - FDY, 0, std::max(0.0, limit - button.Height() / 2.0));
    button.MoveTo(QPoint(RoundHalfEven<int>(nx), RoundHalfEven<int>(ny)));
    // The button's top as seen in the view; the origin moves by just what sticks out. With origin
    // 100, view height 300, ny 350 and button height 80, d is 250 and the bottom is at 330, so the
    // origin becomes 130.
    const double d = ny - FOrigin.y();
    if (d < 0)
        SetOrigin(QPointF(FOrigin.x(), FOrigin.y() + d));
    else if (d + button.Height() > FRegion.height())
        SetOrigin(QPointF(FOrigin.x(), FOrigin.y() + (d + button.Height() - FRegion.height())));
    DoRefreshEvent();
    return 4;
}

TExerComplexItem* TExerPicMatchModel::BestTarget(const TExerPicMatchButton& button) const
{
    // Stays null when no inert region accepts the button through BelongThis; Drop then attaches
    // nothing.
    TExerComplexItem* best = nullptr;
    int32_t bestArea = 0;
    for (const auto& item : FList) {
        if (item->Style != TExerComplexItemType::diSpace || !button.BelongThis(*item))
            continue;
        const QRectF overlap = button.Region().intersected(item->Region);
        const int32_t area = RoundHalfEven<int32_t>(overlap.width() * overlap.height());
        // Of equal overlaps the first region wins.
        if (!best || area > bestArea) {
            best = item.get();
            bestArea = area;
        }
    }
    return best;
}

void TExerPicMatchModel::Drop(TExerPicMatchButton& button)
{
    TExerComplexItem* old = button.BelongTo;
    // Detached first, so a drop outside the regions leaves the button where it was released,
    // belonging to nothing and with no OnAttached call.
    button.BelongTo = nullptr;
    TExerComplexItem* target = BestTarget(button);
    if (!target)
        return;
    button.MoveTo(target->Region.topLeft().toPoint());
    // Keeps the rule of one button a region: an earlier occupant is sent home and detached before
    // this button takes the place.
    for (const auto& other : FButtons) {
        if (other.get() != &button && other->BelongTo == target) {
            other->MoveTo(other->Home());
            other->BelongTo = nullptr;
        }
    }
    button.BelongTo = target;
    // Dropping a button back on the region it came from snaps it again but is not reported.
    if (old != target && OnAttached)
        OnAttached(*this);
}

bool TExerPicMatchModel::MouseUp(Qt::KeyboardModifiers shift, float x, float y)
{
    const float cy = float(y + FOrigin.y());
    const uint32_t loads = FLoads;
    // Goes by index and tests for null because OnClick may delete buttons, which would break an
    // iterator. Each button is given the release before OnClick is tested, so it gets it without a
    // handler too.
    for (int i = FButtons.Count() - 1; i >= 0; --i) {
        TExerPicMatchButton* button = FButtons.Get(i);
        if (!button || !button->MouseUp(x, cy) || !OnClick)
            continue;
        OnClick(*this, button->Text());
        // The click's script loaded other data: the release was the old
        // buttons', which are gone.
        if (FLoads != loads)
            return false;
    }
    // Read after the clicks: a handler that deleted the dragged button has cleared FSelected
    // through DeleteButton.
    if (FSelected)
        Drop(*FSelected);
    FSelected = nullptr;
    return TExerComplexModel::MouseUp(shift, x, y);
}

float TExerPicMatchModel::Done()
{
    if (FButtons.Empty())
        return TExerComplexModel::Done();
    // What is marked is where the pupil put the buttons, not the solution.
    if (FState == TExerciseState::esAnswered) {
        for (const auto& button : FButtons)
            button->TakeBackPlace();
    }
    int correct = 0;
    for (const auto& button : FButtons)
        correct += button->Check() ? 1 : 0;
    // The regions that expect a button: inert ones with a text. A region without text does not
    // lower the score.
    const auto n = std::count_if(FList.begin(), FList.end(), [](const auto& item) {
        return item->Style == TExerComplexItemType::diSpace && !item->Text().isEmpty();
    });
    FState = TExerciseState::esDone;
    DoRefreshEvent();
    // With 3 buttons right for 4 such regions the score is 0.75. The cap holds it at 1 when more
    // buttons pass Check than there are regions, and no regions give 0 instead of a division by
    // zero.
    return n < 1 ? 0.0f : std::min(1.0f, float(correct) / float(n));
}

void TExerPicMatchModel::Answer()
{
    // A second run would call KeepPlace on the solution's places and lose the pupil's own.
    if (FState == TExerciseState::esAnswered)
        return;
    for (const auto& button : FButtons)
        button->KeepPlace();
    for (const auto& item : FList) {
        if (item->Style != TExerComplexItemType::diSpace || item->Text().isEmpty())
            continue;
        for (const auto& button : FButtons) {
            // A button already tied to a region is passed over, so two regions with the same text
            // take two different buttons; the break below gives each region one at most.
            if (button->BelongTo || button->Text() != item->Text())
                continue;
            button->MoveTo(item->Region.topLeft().toPoint());
            button->BelongTo = item.get();
            button->Wrong = false;
            break;
        }
    }
    FState = TExerciseState::esAnswered;
    DoRefreshEvent();
}

void TExerPicMatchModel::ReDo()
{
    for (const auto& button : FButtons)
        button->ReDo();
    FState = TExerciseState::esDoing;
    DoRefreshEvent();
}

}  // namespace kv
