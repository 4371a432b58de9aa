/*
 * Implements what the object kinds share: sizes derived from the record, the last drawn place, hit
 * tests and fitting. DrawObject stores the place and marks the object as drawn; until then the hit
 * tests and VisibleIn answer no. The record holds the current size and the origin fields the
 * natural one, from which each fit starts again, so repeated fits don't add up their shrinking.
 */
#include "documents/objects/object_item.h"

#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

namespace {

// Data and document pixels are both 96 per inch; margins are points.
constexpr double Dpi = 96;
constexpr int HitSlack = 5;
constexpr int32_t SmallestSize = 5;

// A point is 1/72 inch, so a margin of 2 points is 2.67 pixels and becomes 3.
int32_t PointsToPixels(double points)
{
    return RoundHalfEven(Dpi * points / 72);
}

// Only an exact 0 is replaced; sizes of 1 to 4 stay as they are.
int32_t AtLeastSmallest(int32_t size)
{
    return size == 0 ? SmallestSize : size;
}

// Right and bottom edges lie outside: a rectangle from 0 to 10 contains 9 but not 10.
bool PtInRect(const TRect& r, QPoint pt)
{
    return pt.x() >= r.Left && pt.x() < r.Right && pt.y() >= r.Top && pt.y() < r.Bottom;
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

TObjectItem::TObjectItem(TEditorInfo& info, uint8_t id, uint16_t kind) : FEditorInfo(&info)
{
    Info.oiID = id;
    Info.oiStyle = kind;
    Info.oiScale = 1;
}

TObjectItem::TObjectItem(TEditorInfo& info, const TObjectInfo& record) : FEditorInfo(&info)
{
    SetObjectInfo(record);
}

TObjectItem::TObjectItem(TEditorInfo& info, const TObjectItem& source, uint8_t id) : FEditorInfo(&info)
{
    SetObjectInfo(source.Info);
    Info.oiID = id;
    Info.oiData = 0;
}

TObjectItem::~TObjectItem() = default;

void TObjectItem::SetObjectInfo(const TObjectInfo& value)
{
    Info = value;
    if (Info.oiScale == 0)
        Info.oiScale = 1;
    // The natural size is kept before division by the scale, which only the size getters apply.
    FOriginWidth = Info.oiWidth;
    FOriginHeight = Info.oiHeight;
}

void TObjectItem::SetSize(uint16_t width, uint16_t height)
{
    Info.oiWidth = width;
    Info.oiHeight = height;
    FOriginWidth = width;
    FOriginHeight = height;
}

void TObjectItem::WriteRecord(TByteWriter& out, uint32_t kindDataSize)
{
    Info.oiSize = kindDataSize;
    // The qualifier reaches the free function, which the member of the same name hides here.
    kv::WriteRecord(out, Info);
}

void TObjectItem::DrawObject(TDGDibContext&, int x, int y, bool)
{
    TheX = x;
    TheY = y;
    // Each draw clears the origin offset, so a caller that wants one must set it after the draw
    // for IsPointIn to use it.
    FOriginX = 0;
    FOriginY = 0;
    FDrawn = true;
}

void TObjectItem::OnClick(int x, int y)
{
    FEditorInfo->ObjectClick(*this, x, y);
}

void TObjectItem::Reset()
{
    Info.oiWidth = uint16_t(FOriginWidth);
    Info.oiHeight = uint16_t(FOriginHeight);
}

// --- sizes ---

int32_t TObjectItem::GetDataWidth() const
{
    return AtLeastSmallest(RoundHalfEven(double(Info.oiWidth) / std::max<int>(Info.oiScale, 1)));
}

int32_t TObjectItem::GetDataHeight() const
{
    return AtLeastSmallest(RoundHalfEven(double(Info.oiHeight) / std::max<int>(Info.oiScale, 1)));
}

int32_t TObjectItem::GetWidth() const
{
    if (!Info.oiFloated)
        return GetDataWidth();
    // The width is divided here again instead of calling GetDataWidth, so that the minimum of 5
    // applies to the sum. Each margin is rounded alone: a width of 100 at scale 2 with 2-point
    // margins gives 50 + 3 + 3 = 56.
    const int32_t w = RoundHalfEven(double(Info.oiWidth) / std::max<int>(Info.oiScale, 1));
    return AtLeastSmallest(w + PointsToPixels(Info.oiMargins.omLeft) + PointsToPixels(Info.oiMargins.omRight));
}

int32_t TObjectItem::GetHeight() const
{
    if (!Info.oiFloated)
        return GetDataHeight();
    const int32_t h = RoundHalfEven(double(Info.oiHeight) / std::max<int>(Info.oiScale, 1));
    return AtLeastSmallest(h + PointsToPixels(Info.oiMargins.omTop) + PointsToPixels(Info.oiMargins.omBottom));
}

int32_t TObjectItem::GetBelowHeight() const
{
    return Info.oiBelowHeight;
}

int32_t TObjectItem::GetPosition() const
{
    return Info.oiPosition;
}

// --- placement and hit tests ---

TRect TObjectItem::GetObjectRect() const
{
    // Margins are not part of this rectangle; the stored y is the top of a floated object and the
    // base line of an inline one.
    if (Info.oiFloated)
        return {TheX, TheY, TheX + GetDataWidth(), TheY + GetDataHeight() + GetBelowHeight()};
    return {TheX, TheY - GetDataHeight(), TheX + GetDataWidth(), TheY + GetBelowHeight()};
}

bool TObjectItem::IsPointIn(QPoint pt) const
{
    if (!FDrawn)
        return false;
    const TRect r = GetObjectRect();
    // The slack makes small objects easier to hit: a span of 100 to 150 accepts 95 up to 154.
    // DoubleClick tests the bare rectangle without slack or offset.
    const TRect grown = {r.Left - HitSlack + FOriginX, r.Top - HitSlack + FOriginY, r.Right + HitSlack + FOriginX,
                         r.Bottom + HitSlack + FOriginY};
    return PtInRect(grown, pt);
}

bool TObjectItem::MouseDown(int x, int y)
{
    if (!FDrawn)
        return false;
    // The flag is set before OnClick, so whoever handles the click already sees the button as
    // down.
    FIsMouseDown = IsPointIn(QPoint(x, y));
    if (FIsMouseDown)
        OnClick(x, y);
    return FIsMouseDown;
}

bool TObjectItem::MouseUp(int, int)
{
    FIsMouseDown = false;
    return false;
}

bool TObjectItem::DoubleClick(int x, int y)
{
    return FDrawn && PtInRect(GetObjectRect(), QPoint(x, y));
}

bool TObjectItem::VisibleIn(const TRect& rt) const
{
    return FDrawn && Overlap(GetObjectRect(), rt);
}

bool TObjectItem::IsWrappedAt(int absY, int height) const
{
    if (FPositionInvalid || !Info.oiFloated || !Info.oiWrapText)
        return false;
    const int bandHeight = height == 0 ? 16 : height;
    // Touching edges don't count. An object at 100 with a height of 50 meets a band starting at
    // 149 but not one at 150, and a default band from 84 ends just before it.
    return absY < GetPosition() + GetHeight() && GetPosition() < absY + bandHeight;
}

TRect TObjectItem::GetWrappedRect(const TRect& bounds) const
{
    const int32_t width = bounds.Right - bounds.Left;
    const int32_t top = GetPosition();
    // Only the height of the bounds matters vertically: 20 high with the object at 50 gives 50 to
    // 69.
    const int32_t bottom = top + (bounds.Bottom - bounds.Top) - 1;
    if (Info.oiLayout == 1)
        return {bounds.Right - width, top, bounds.Right, bottom};
    return {bounds.Left, top, bounds.Left + width - 1, bottom};
}

// --- fitting ---

void TObjectItem::Fit(int width, int height)
{
    Reset();
    if (!FShowContent) {
        Info.oiWidth = Info.oiHeight = 10;
        return;
    }
    // An object without a natural width or height has no aspect ratio to
    // keep: it stays at its natural size.
    if (FOriginWidth == 0 || FOriginHeight == 0)
        return;
    TObjectMargins& m = Info.oiMargins;
    const double halfInch = Dpi * 0.5;
    const double w = width;
    // An inline object leaves 5 pixels of the width free; for a floated one the side margins
    // replace this value.
    double h = 5;
    if (Info.oiFloated) {
        h = Dpi * (m.omLeft + m.omRight) / 72;
        // The margin on the object's own side gives way first, then both. With a width of 60 and
        // margins of 10 points, 33.3 pixels remain; one margin cut to 1 point leaves 45.3, still
        // under 48, so both become 1. The record keeps the reduced margins, as Reset restores
        // sizes only.
        if (halfInch > w - h) {
            (Info.oiLayout != 0 ? m.omRight : m.omLeft) = 1;
            h = Dpi * (m.omLeft + m.omRight) / 72;
            if (halfInch > w - h) {
                m.omLeft = m.omRight = 1;
                h = 2 * Dpi / 72;
            }
        }
    }
    // An inline object of 400 × 200 in a width of 205 becomes 200 × 100.
    if (Info.oiWidth + h > w) {
        Info.oiWidth = RoundHalfEven<uint16_t>(w - h);
        Info.oiHeight = RoundHalfEven<uint16_t>(double(Info.oiWidth) * FOriginHeight / FOriginWidth);
    }
    const double v = height;
    double g = 0;
    if (Info.oiFloated) {
        g = Dpi * (m.omTop + m.omBottom) / 72;
        // Vertically the bottom margin gives way first, and the top one only if that is not
        // enough.
        if (RoundHalfEven(halfInch) > v - g) {
            m.omBottom = 1;
            if (halfInch > v - Dpi * (m.omTop + 1) / 72)
                m.omTop = 1;
            g = Dpi * (m.omTop + m.omBottom) / 72;
        }
    }
    // This runs on the result of the width step and can only shrink it further, so the width limit
    // still holds: 200 × 100 in a height of 50 becomes 100 × 50. The ratio comes from the natural
    // size, which keeps the first rounding out of it.
    if (Info.oiHeight > v - g) {
        Info.oiHeight = RoundHalfEven<uint16_t>(v - g);
        Info.oiWidth = RoundHalfEven<uint16_t>(double(Info.oiHeight) * FOriginWidth / FOriginHeight);
    }
}

}  // namespace kv
