/*
 * Implements the state that scene objects share: identity, visibility, focus, picture, position,
 * size, hit tests and script slots. Setters return early when nothing changes; otherwise they
 * store the new value first and then tell children, events and the parent scene, so code called on
 * the way reads the new state. Position changes made by the setters pass through PositionChanged,
 * while scene scrolling uses ChangePosition and raises no events. The parent may be null
 * throughout, and is tested before use.
 */
#include "scene/object/dg_obj_base.h"

#include "graphics/image/dib_object.h"
#include "graphics/text/case_fold.h"
#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/animator.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"
#include "scene/path/path_object.h"

#include <algorithm>

namespace kv {

// The tagged constructor makes just the path object; the defaults come from Create, so a
// constructor that passes the tag itself has to see to them.
TDGObjBase::TDGObjBase() : TDGObjBase(BlankObject)
{
    TDGObjBase::Create();
}

void TDGObjBase::Create()
{
    SetObjName(QStringLiteral("Noname"));
    FActive = true;
    FNegCollide = true;
    FShowHotrack = true;
    FHottrackColor = 0xFFFFFF;
    FHotOpacity = 10;
    FHotDelta = 5;
    FID = -1;
    FEnabled = true;
    FFlipX = 1;
    FFlipY = 1;
    FTrans = 100;
    FDibStyle = 1;
    FHotCursor = 1;
    DesignVisible = true;
    FIgnoreClick = true;
    EnableEndEvent = true;
    EnableClickEvent = true;
    EnableCollideEvent = true;
}

TDGObjBase::TDGObjBase(TBlankObject) : FPathObj(std::make_unique<TDGPathObject>()) {}

TDGObjBase::~TDGObjBase() = default;

// --- identity ---

TDGObjBase* TDGObjBase::ObjOfName(QStringView name)
{
    // Depth first, the object before its members: of several objects answering to one name, the
    // first in list order is returned.
    if (AnswersName(name))
        return this;
    if (TDGObjectList* members = ProvideObjectList())
        for (const auto& member : *members)
            if (TDGObjBase* found = member->ObjOfName(name))
                return found;
    return nullptr;
}

void TDGObjBase::GetObjNamesToList(QStringView name, TDataStringList& list)
{
    const QString wanted = name.toString().toLower(), own = FName.toLower();
    // Matches when either name contains the other, ignoring case: "button" and "MyButton12" both
    // find "Button1". An empty search name matches every object.
    if (own.contains(wanted) || wanted.contains(own))
        list.AddData(FName, FStyle);
}

bool TDGObjBase::IsDrawingObject(uint8_t kind)
{
    // Kinds not listed count as not drawing, so a new drawing kind needs its own case.
    switch (kind) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 20:
    case 21:
    case 22:
    case 25:
    case 26:
    case 27:
    case 33:
    case 41:
    case 44:
    case 61: return true;
    default: return false;
    }
}

bool TDGObjBase::GetObjectVisible() const
{
    // FEnabled is the object's own visible flag; a hidden group anywhere up the chain hides the
    // object too.
    return FEnabled && (!FGroup || FGroup->GetObjectVisible());
}

// --- state writers ---

void TDGObjBase::ChangeActive(bool value)
{
    if (value == FActive)
        return;
    FActive = value;
    // An inactive object must not keep a pressed button or the scene's focus.
    if (!value) {
        FLeftDown = false;
        if (FParent && FParent->FocusedObj() == this)
            FParent->SetFocus(nullptr);
    }
}

// Unlike ChangeActive, this leaves the pressed state and focus alone. True means the value changed
// in a scene that is not in design mode.
bool TDGObjBase::StoreActive(bool value)
{
    if (value == FActive)
        return false;
    FActive = value;
    return FParent && !FParent->Designing();
}

void TDGObjBase::ChangeVisible(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    // Children change before this object's own show or hide event. A child that already has the
    // value returns at once, and its own children are not visited through it.
    for (TDGObjBase* child : Children())
        child->ChangeVisible(value);
    if (value) {
        DoShowEvent();
    } else {
        Clean();
        DoHideEvent();
        // Repeated here because Clean returns early for an object without a picture.
        FLeftDown = false;
        if (FParent && FParent->FocusedObj() == this)
            FParent->SetFocus(nullptr);
    }
    if (FParent)
        FParent->ResetCursor();
}

void TDGObjBase::ChangeSensitive(bool value)
{
    if (value == FSensitive)
        return;
    FSensitive = value;
    // Switching on also ends click ignoring; switching off does not bring it back.
    if (value)
        ChangeIgnoreClick(false);
    if (FParent)
        FParent->ResetCursor();
}

void TDGObjBase::SetFocus()
{
    if (FParent)
        FParent->SetFocus(this);
}

// --- picture ---

void TDGObjBase::ChangeDibObject(TDibObject* picture)
{
    // Create sets FID to -1, so a fresh object refuses pictures here until it gets an ID;
    // SetExternalDib has no such test.
    if (FID < 0 || picture == FDib)
        return;
    SetExternalDib(picture);
}

void TDGObjBase::SetExternalDib(TDibObject* picture)
{
    FDib = picture;
    // Taking the picture away keeps the last size.
    if (picture) {
        ChangeWidth(picture->Width());
        ChangeHeight(picture->Height());
    }
    if (FParent)
        FParent->SetNeedDrawNow();
}

void TDGObjBase::Clean()
{
    if (!FDib)
        return;
    if (FParent) {
        FParent->TryRemoveDib(FID, this);
        if (FParent->FocusedObj() == this)
            FParent->SetFocus(nullptr);
    }
    FLeftDown = false;
}

// --- position and size ---

void TDGObjBase::SetXPos(float x)
{
    if (x == Fx)
        return;
    const float old = Fx;
    // Stored before the notification, because PositionChanged only passes on the difference and
    // does not write the position itself.
    Fx = x;
    PositionChanged(old, Fy, x, Fy);
}

void TDGObjBase::SetYPos(float y)
{
    if (y == Fy)
        return;
    const float old = Fy;
    Fy = y;
    PositionChanged(Fx, old, Fx, y);
}

void TDGObjBase::SetPosition(float x, float y)
{
    const float oldX = Fx, oldY = Fy;
    // Both coordinates are stored before one notification, so a diagonal move raises one move
    // event; SetXPos followed by SetYPos would raise two.
    Fx = x;
    Fy = y;
    if (x != oldX || y != oldY)
        PositionChanged(oldX, oldY, x, y);
}

void TDGObjBase::PositionChanged(float oldX, float oldY, float newX, float newY)
{
    const float dx = newX - oldX, dy = newY - oldY;
    if (dx == 0 && dy == 0)
        return;
    // Children shift by the same distance through their own setters, so their events and their own
    // children follow. A move from 10 to 15 takes a child at 40 to 45.
    for (TDGObjBase* child : Children()) {
        child->SetXPos(child->Fx + dx);
        child->SetYPos(child->Fy + dy);
        child->UpdateLocalRect();
        child->FParentSetPos = true;
    }
    DoMoveEvent(dx, dy, false);
    CollisionStep(dx, dy);
    if (NeedsKeys() && FParent && FParent->FocusedObj() == this)
        FParent->FocusedObjectMoved();
    // Refreshed after the move event and the collision step, so the cached rectangle takes in any
    // position they leave behind.
    UpdateLocalRect();
    if (FParent)
        FParent->SetNeedDrawNow();
    if (OnMoved)
        OnMoved(this);
}

void TDGObjBase::ChangePosition(TPointF delta)
{
    // A Locked object stays put while the scene scrolls. For others the position, cached rectangle
    // and drag region shift together to stay in step.
    if (FLocked)
        return;
    Fx += delta.X;
    Fy += delta.Y;
    FLocalRect = FLocalRect.Moved(delta.X, delta.Y);
    FDragRegion = FDragRegion.Moved(delta.X, delta.Y);
}

TPointF TDGObjBase::ScrollOffset() const
{
    if (FLocked || !FParent)
        return {};
    return {FParent->PositionX(), FParent->PositionY()};
}

void TDGObjBase::ChangeWidth(int32_t value)
{
    // Negative sizes become 0 before the comparison, so -5 on an object of width 0 is no change.
    value = std::max(value, 0);
    if (value == FWidth)
        return;
    FWidth = value;
    AfterResize();
}

void TDGObjBase::ChangeHeight(int32_t value)
{
    value = std::max(value, 0);
    if (value == FHeight)
        return;
    FHeight = value;
    AfterResize();
}

void TDGObjBase::SetSize(int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    FWidth = width;
    FHeight = height;
    // Runs once with both sides already set, where ChangeWidth and ChangeHeight would each run it.
    AfterResize();
    UpdateLocalRect();
}

namespace {

// Raised to 0, then lowered to size - 1: the lower limit wins for size 0.
// The size may come unchecked from a stored record, so the limit is taken wide.
int32_t ClampOrigin(int32_t value, int32_t size)
{
    return int32_t(std::min<int64_t>(std::max(value, 0), int64_t(size) - 1));
}

}  // namespace

void TDGObjBase::SetOriginX(int32_t value)
{
    // At width 40, 55 becomes 39 and -3 becomes 0. The limit is the width at the time of the call,
    // so set the size first.
    FOriginX = ClampOrigin(value, FWidth);
}

void TDGObjBase::SetOriginY(int32_t value)
{
    FOriginY = ClampOrigin(value, FHeight);
}

void TDGObjBase::ChangeFlipX(int32_t value)
{
    // Only the low 16 bits count: 0 and 65535 (read as -1) both mirror, while 1 does not.
    FFlipX = int16_t(value) < 1 ? -1 : 1;
    UpdateLocalRect();
}

void TDGObjBase::ChangeFlipY(int32_t value)
{
    FFlipY = int16_t(value) < 1 ? -1 : 1;
    UpdateLocalRect();
}

void TDGObjBase::ChangeTransparent(int32_t value)
{
    // Cut to 16 bits before clamping: 150 gives 100, but 40000 wraps to -25536 and gives 0.
    FTrans = std::clamp<int16_t>(int16_t(value), 0, 100);
}

TRectF TDGObjBase::ObjRect() const
{
    // Summed in double, since a float would already round a large width before the addition.
    return {Fx, Fy, float(double(Fx) + FWidth), float(double(Fy) + FHeight)};
}

bool TDGObjBase::IsInView() const
{
    if (!FParent)
        return false;
    const QRect view = FParent->VisibleBounds();
    // Left plus width is used because QRect::right() lies one less than that.
    const TRectF bounds{float(view.left()), float(view.top()), float(double(view.left()) + view.width()),
                        float(double(view.top()) + view.height())};
    return ObjRect().IntersectsWith(bounds);
}

// --- hit tests ---

bool TDGObjBase::PtInObject(float x, float y)
{
    // Scene coordinates become whole object pixels, halves to even: 12.5 on an object at 10 gives
    // column 2.
    const QPoint p(RoundHalfEven(double(x) - Fx), RoundHalfEven(double(y) - Fy));
    if (FStyle == 255)
        return p.x() >= 0 && p.x() < FWidth && p.y() >= 0 && p.y() < FHeight;
    // Outside style 255 a hit needs a picture and a pixel that is not fully transparent.
    return FDib && AlphaAt(float(p.x()), float(p.y())) != 0;
}

bool TDGObjBase::IsSolidAt(float x, float y)
{
    if (!FDib && FStyle != 255)
        return false;
    // Takes object coordinates, not scene ones. Written as a negated test so that NaN is rejected
    // as well.
    if (!(x >= 0 && x < float(FWidth) && y >= 0 && y < float(FHeight)))
        return false;
    if (FStyle == 255)
        return true;
    // A mirrored column counts from the far edge: object column 0 shows the
    // picture's last column, Width - 1.
    int32_t px = RoundHalfEven(x), py = RoundHalfEven(y);
    if (FFlipX < 0)
        px = FWidth - 1 - px;
    if (FFlipY < 0)
        py = FHeight - 1 - py;
    return FDib->AlphaAt(px, py) != 0;
}

TRectF TDGObjBase::SolidArea() const
{
    if (FStyle == 255)
        return BoundsRect();
    if (!FDib)
        return {};
    // The picture's columns (rows) from the near edge, or from the far one
    // when mirrored, with a pixel more for the rounding there.
    const auto span = [](int32_t side, int32_t picture, bool mirrored, float& from, float& to) {
        // For an object 100 wide with a picture of 80, the span is 0 to 80, or 19 to 100 when
        // mirrored.
        from = mirrored ? float(std::max(0.0, double(side) - picture - 1)) : 0.0f;
        to = mirrored ? float(side) : float(std::min(side, picture));
    };
    TRectF area;
    span(FWidth, FDib->Width(), FFlipX < 0, area.Left, area.Right);
    span(FHeight, FDib->Height(), FFlipY < 0, area.Top, area.Bottom);
    return area;
}

uint8_t TDGObjBase::AlphaAt(float x, float y) const
{
    if (!FDib)
        return 0;
    QPoint pixel;
    // A point that maps to no picture pixel counts as fully transparent.
    if (!FDib->PosInFrame(QPoint(RoundHalfEven(x), RoundHalfEven(y)), -1, 0, false, FFlipX, FFlipY, pixel))
        return 0;
    return FDib->AlphaAt(pixel.x(), pixel.y());
}

// --- scripts ---

bool TDGObjBase::IsBaseMacroStyle(uint8_t style)
{
    return (style >= msClick && style <= msDraw) || (style >= msMouseOver && style <= msMouseWheel) ||
        (style >= msBeforeDraw && style <= msAnimationEnd);
}

TMacroList* TDGObjBase::Macro(uint8_t style) const
{
    // The bound is tested before indexing; an empty slot also answers nullptr.
    return style < MacroSlots ? FMacros[style].get() : nullptr;
}

void TDGObjBase::SetMacro(uint8_t style, std::unique_ptr<TMacroList> macro)
{
    // A script for any other style is not stored and is freed on return, as this method owns it by
    // then.
    if (IsBaseMacroStyle(style))
        FMacros[style] = std::move(macro);
}

}  // namespace kv
