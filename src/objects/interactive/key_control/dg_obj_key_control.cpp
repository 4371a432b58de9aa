/*
 * Turns mouse presses on rectangular regions into held keys of the scene. MouseDown and MouseMove
 * find the region under the point and make its key the current one; Action sends the waiting press
 * on the next tick; MouseUp, hiding and destruction send the release. FCurrentKey remembers what
 * has to be released and FNextKey what still has to be pressed. The regions themselves travel as
 * property text, one line each.
 */
#include "objects/interactive/key_control/dg_obj_key_control.h"

#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/scene_services.h"

#include <QList>

namespace kv {
namespace {

// The keys a pad holds: Left, Right, Up, Down and Space.
bool IsPadKey(int32_t key)
{
    return key >= 1 && key <= 5;
}

// The rectangle's four numbers joined by ",", a TAB and the key.
QString RegionLine(const TKeyRegionInfo& region)
{
    const TKeyRect& q = region.kriRect;
    return QStringLiteral("%1,%2,%3,%4\t%5").arg(q.Left).arg(q.Top).arg(q.Right).arg(q.Bottom).arg(region.kriKey);
}

// Parts that are missing or do not read are 0; an empty line is no region.
bool ReadRegion(QStringView value, TKeyRegionInfo& region)
{
    if (value.isEmpty())
        return false;
    // Without a TAB the whole line is sides and the key is 0. The sides "10,20,60", a TAB and "3"
    // give Left 10, Top 20, Right 60, Bottom 0 and key 3.
    const qsizetype tab = value.indexOf(u'\t');
    const QList<QStringView> sides = value.first(tab < 0 ? value.size() : tab).split(u',');
    const auto side = [&sides](int i) { return i < sides.size() ? sides[i].toInt() : 0; };
    region.kriRect = {side(0), side(1), side(2), side(3)};
    region.kriKey = tab < 0 ? 0 : value.sliced(tab + 1).toInt();
    return true;
}

}  // namespace

TDGObjKeyControl::TDGObjKeyControl() : TDGObjBase(BlankObject)
{
    TDGObjKeyControl::Create();
}

TDGObjKeyControl::TDGObjKeyControl(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjKeyControl::~TDGObjKeyControl()
{
    SendKey(FCurrentKey, false);
}

void TDGObjKeyControl::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FIgnoreClick = false;
    FRegions.clear();
    FCurrentKey = 0;
    FNextKey = 0;
}

void TDGObjKeyControl::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FCurrentKey = 0;
    FNextKey = 0;
}

bool TDGObjKeyControl::ReadFromStream(TByteReader& in, int32_t version)
{
    FRegions.clear();
    return TDGObjBase::ReadFromStream(in, version);
}

// --- the property text ---

void TDGObjKeyControl::KindProps(TPropTextIo& io)
{
    io.Lines(u"Region", FRegions, RegionLine, ReadRegion);
}

// --- keys ---

void TDGObjKeyControl::SendKey(int32_t key, bool down)
{
    // Numbers outside 1 to 5 stop here, so callers may pass 0 for no key, as the destructor does
    // when nothing is held.
    if (FParent && IsPadKey(key))
        FParent->KeyScene().SetKeyState(key, down);
}

void TDGObjKeyControl::SetCurrentKey(int32_t key)
{
    // A drag inside one region comes here with each move; returning early keeps the key held
    // without a new release and press.
    if (key == FCurrentKey)
        return;
    SendKey(FCurrentKey, false);
    FCurrentKey = key;
    // Key 0 also clears a press still waiting, so Action presses nothing after the release.
    FNextKey = key;
}

int TDGObjKeyControl::RegionAt(float x, float y) const
{
    const int32_t px = RoundHalfEven(double(x) - Fx), py = RoundHalfEven(double(y) - Fy);
    for (size_t i = 0; i < FRegions.size(); ++i) {
        const TKeyRect& r = FRegions[i].kriRect;
        // Regions from 0 to 50 and from 50 to 100 share no column: px 50 belongs to the second.
        if (px >= r.Left && px < r.Right && py >= r.Top && py < r.Bottom)
            return int(i);
    }
    return -1;
}

void TDGObjKeyControl::PressAt(float x, float y)
{
    const int region = RegionAt(x, y);
    // A point between regions keeps the held key. A region whose number is no pad key still
    // replaces it, which releases the old key and presses none.
    if (region >= 0)
        SetCurrentKey(FRegions[size_t(region)].kriKey);
}

// --- the passes and the mouse ---

void TDGObjKeyControl::ChangeVisible(bool value)
{
    if (FEnabled && !value)
        SetCurrentKey(0);
    TDGObjBase::ChangeVisible(value);
}

void TDGObjKeyControl::Action(TDGDibContext& context)
{
    TDGObjBase::Action(context);
    if (FNextKey == 0)
        return;
    SendKey(FNextKey, true);
    // Cleared so the press is sent once; FCurrentKey keeps the number for the release.
    FNextKey = 0;
}

void TDGObjKeyControl::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (FDib && !FDib->IsEmpty())
        TDGObjBase::Draw(context);
}

void TDGObjKeyControl::BeforePlay()
{
    TDGObjBase::BeforePlay();
    FIgnoreClick = false;
}

bool TDGObjKeyControl::PtInObject(float x, float y)
{
    // Takes a scene point, while IsSolidAt expects one relative to the pad.
    return IsSolidAt(float(RoundHalfEven(double(x) - Fx)), float(RoundHalfEven(double(y) - Fy)));
}

bool TDGObjKeyControl::IsSolidAt(float x, float y)
{
    return x >= 0 && x < float(FWidth) && y >= 0 && y < float(FHeight);
}

bool TDGObjKeyControl::MouseMove(float x, float y)
{
    const bool on = TDGObjBase::MouseMove(x, y);
    if (on && FLeftDown)
        PressAt(x, y);
    return on;
}

bool TDGObjKeyControl::MouseDown(float x, float y)
{
    if (!FEnabled || !FActive)
        return false;
    const bool pressed = TDGObjBase::MouseDown(x, y);
    if (pressed)
        PressAt(x, y);
    return pressed;
}

bool TDGObjKeyControl::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    SetCurrentKey(0);
    return TDGObjBase::MouseUp(x, y, gesture);
}

}  // namespace kv
