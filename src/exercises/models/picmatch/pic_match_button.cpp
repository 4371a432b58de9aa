/*
 * Places, sizes, draws and hit-tests one button. Its width and height are never stored but derived
 * from picture or caption by UpdateSize, so a change of either has to end there. Places are
 * written through MoveTo, which bounds them, and read back through Position. MouseDown sets the
 * pressed state that Draw shows and MouseUp consumes, while Check compares the caption with the
 * region in BelongTo. KeepPlace and TakeBackPlace bracket the showing of the solution.
 */
#include "exercises/models/picmatch/pic_match_button.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/exercise_model.h"
#include "exercises/models/base/hit_test.h"
#include "exercises/models/base/layout_length.h"
#include "exercises/models/complex/exer_complex_item.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

#include <QPainter>

namespace kv {

TExerPicMatchButton::TExerPicMatchButton(TExerciseModel& parent, std::shared_ptr<const TDibObject> dib, int x,
                                         int y, const QString& text)
    : FParent(parent)
{
    FRecord.Dib = std::move(dib);
    FRecord.Text = text;
    FRecord.Info.pbiFrames = 2;
    MoveTo(QPoint(x, y));
    // Read back after MoveTo, so that home is the bounded place and ReDo returns exactly there.
    FOrgPos = Position();
    FRecord.TextColor = parent.TextColor;
    FRecord.Color = 0x00006CCB;
    FRecord.OutlineColor = 0x00FFFFFF;
    UpdateSize();
}

TExerPicMatchButton::TExerPicMatchButton(TExerciseModel& parent, TExerPicButtonRecord&& record)
    : FParent(parent), FRecord(std::move(record))
{
    MoveTo(Position());
    // The record holds no separate home: the place it was stored at becomes the home.
    FOrgPos = Position();
    UpdateSize();
}

void TExerPicMatchButton::SetText(const QString& text)
{
    FRecord.Text = text;
    UpdateSize();
}

void TExerPicMatchButton::SetPicture(std::shared_ptr<const TDibObject> dib)
{
    FRecord.Dib = std::move(dib);
    UpdateSize();
}

void TExerPicMatchButton::SetFrames(uint16_t value)
{
    const TDibObject* dib = DibObj();
    // Zero would be a divisor below, and a picture with its own frame list dictates the count
    // itself.
    if (value == 0 || value == Frames() || (dib && dib->FrameCount() > 0))
        return;
    FRecord.Info.pbiFrames = value;
    // The frames lie side by side, so only the width changes: a strip 200 wide with 4 frames makes
    // a button 50 wide.
    if (dib)
        FWidth = dib->Width() / value;
}

void TExerPicMatchButton::UpdateSize()
{
    const TDibObject* dib = DibObj();
    if (dib && dib->FrameCount() > 0) {
        FWidth = dib->FrameWidth();
        FHeight = dib->FrameHeight();
        FRecord.Info.pbiFrames = uint16_t(dib->FrameCount());
    } else if (dib) {
        // A stored record may carry 0 frames; it is then measured as a single one.
        FWidth = dib->Width() / std::max<int>(1, Frames());
        FHeight = dib->Height();
    } else {
        TDibCanvas& canvas = FParent.DibCanvas();
        // The font has to be set before measuring, as the canvas is shared with the model and may
        // hold another.
        canvas.SetFont(FParent.Font());
        FWidth = RoundHalfEven<int32_t>(canvas.TextWidth(Text())) + 16;
        // A line height of 18.5 rounds to 18 and gives 22, so the minimum of 25 applies; a height
        // of 30 gives 34.
        FHeight = std::max(RoundHalfEven<int32_t>(canvas.LineHeight()) + 4, 25);
    }
}

void TExerPicMatchButton::MoveTo(QPoint at)
{
    FRecord.Info.pbiXPos = LayoutExtent(at.x());
    FRecord.Info.pbiYPos = LayoutExtent(at.y());
}

void TExerPicMatchButton::Draw(TDibCanvas& canvas, int32_t orgY) const
{
    QPainter* painter = canvas.Canvas();
    const QRectF r(Position().x(), Position().y() - orgY, FWidth, FHeight);
    const float scale = canvas.ScaleFactor();
    const TDibObject* dib = DibObj();
    if (dib && painter) {
        const int frame = Status == TPicMatchStatus::pmuPressed && Frames() > 1 ? 1 : 0;
        // The painter is used directly here and needs scaled coordinates, whereas the canvas calls
        // below take r unscaled.
        const QRectF to(r.topLeft() * scale, r.size() * scale);
        if (dib->FrameCount() > 0) {
            // The frame list's own placement draws it.
            TDEXImage strip;
            strip.AssignDib(dib);
            strip.DrawInRect(*painter, to, 100, frame, 1, 1);
        } else {
            painter->setOpacity(1);
            painter->drawImage(to, dib->Image(), QRectF(FWidth * frame, 0, FWidth, FHeight));
        }
    } else if (!dib) {
        // A box not yet on a region is slightly transparent and has a bar at its left edge; once
        // placed it is opaque and loses the bar.
        const float o = BelongTo ? 1.0f : 0.85f;
        canvas.FillRect(r, FRecord.Color, o);
        canvas.Rectangle(r, FRecord.OutlineColor, 2, o);
        if (!BelongTo)
            canvas.FillRect(QRectF(r.left(), r.top(), 4, r.height()), FRecord.OutlineColor, 1);
    }
    if (!dib || ShowText) {
        QRectF t = r.translated(-Margin.x(), -Margin.y());
        const float h = TExerciseModel::MeasureText(canvas, t, Text(), FParent.Font().Style, false);
        // Centres the text vertically by its measured height: in a box 40 high, a text of 16
        // starts 12 lower.
        t.setTop(t.top() + (t.height() - h) / 2);
        TExerciseModel::DrawText(canvas, t, Text(), FParent.Font().Style, FRecord.TextColor, TTextAlign::Center,
                                 false, true);
    }
    if (Wrong) {
        const TDEXImage& mark = FWrongBitmap.Get();
        TExerciseModel::DrawDexBitmap(canvas, QRectF(r.topLeft(), QSizeF(mark.Width(), mark.Height())), mark, 0,
                                      100);
    }
}

bool TExerPicMatchButton::PtInButton(float x, float y) const
{
    if (!HitsRect(Region(), QPointF(x, y)))
        return false;
    const TDibObject* dib = DibObj();
    if (!dib)
        return true;
    // The point becomes a pixel counted from the picture's left edge, so in a plain strip the
    // first frame decides, pressed or not. For a button at x = 100, the point 112.5 tests pixel
    // 12.
    const int px = RoundHalfEven<int>(x - Position().x()), py = RoundHalfEven<int>(y - Position().y());
    if (dib->HasAlphaChannel())
        return dib->AlphaAt(px, py) != 0;
    const QImage& image = dib->Image();
    // Rounding can reach one past the last pixel (49.6 becomes 50 in a picture 50 wide), hence the
    // range test before the pixel is read.
    return image.valid(px, py) && qAlpha(image.pixel(px, py)) != 0;
}

bool TExerPicMatchButton::BelongThis(const TExerComplexItem& item) const
{
    const QRectF overlap = Region().intersected(item.Region);
    return overlap.width() > 0 && overlap.height() > 0;
}

bool TExerPicMatchButton::MouseDown(float x, float y)
{
    const bool hit = PtInButton(x, y);
    Status = hit ? TPicMatchStatus::pmuPressed : TPicMatchStatus::pmuNormal;
    return hit;
}

bool TExerPicMatchButton::MouseUp(float x, float y)
{
    // The status is tested before it is reset; a release elsewhere cancels the press without a
    // click.
    const bool click = Status == TPicMatchStatus::pmuPressed && PtInButton(x, y);
    Status = TPicMatchStatus::pmuNormal;
    return click;
}

bool TExerPicMatchButton::Check()
{
    // The texts must be identical, case included. A button on no region is neither right nor
    // wrong, and any earlier mark is removed.
    Wrong = BelongTo && BelongTo->Text() != Text();
    return BelongTo && BelongTo->Text() == Text();
}

void TExerPicMatchButton::ForgetRegions()
{
    BelongTo = nullptr;
    // The kept place points to a region as well; left alone, TakeBackPlace would bring back a
    // pointer to an item that is gone.
    if (FKeptPlace)
        FKeptPlace->BelongTo = nullptr;
}

void TExerPicMatchButton::KeepPlace()
{
    // Copied before ReDo, which moves the button home, and stored after it, since ReDo also drops
    // any kept place.
    const TPlace place{Position(), BelongTo};
    ReDo();
    FKeptPlace = place;
}

void TExerPicMatchButton::TakeBackPlace()
{
    if (!FKeptPlace)
        return;
    MoveTo(FKeptPlace->Position);
    BelongTo = FKeptPlace->BelongTo;
    FKeptPlace.reset();
}

void TExerPicMatchButton::ReDo()
{
    FKeptPlace.reset();
    MoveTo(FOrgPos);
    BelongTo = nullptr;
    Wrong = false;
    Status = TPicMatchStatus::pmuNormal;
}

void TExerPicMatchButton::Offset(float dx, float dy)
{
    // Each move is rounded to whole units and no remainder is carried: from 10, a step of 0.4
    // stays at 10.
    MoveTo(QPoint(RoundHalfEven<int>(Position().x() + dx), RoundHalfEven<int>(Position().y() + dy)));
}

TExerPicButtonRecord TExerPicMatchButton::Record() const
{
    TExerPicButtonRecord record;
    record.Info = FRecord.Info;
    record.Text = FRecord.Text;
    if (OwnPicture)
        record.Dib = FRecord.Dib;
    record.TextColor = FRecord.TextColor;
    record.Color = FRecord.Color;
    record.OutlineColor = FRecord.OutlineColor;
    return record;
}

}  // namespace kv
