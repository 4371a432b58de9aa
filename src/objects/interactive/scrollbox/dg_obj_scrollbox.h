#pragma once

#include "scene/object/dg_obj_group.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TCustomScriptSlots;
class TDibCanvas;
class TDGObjScrollbar;
class TPropTextIo;

// The scroll box: a group whose members, the items, stand in one row
// (Orientation 0) or one column (any other value) with a gap after each,
// shown clipped to the box on a canvas of its own. The user scrolls the row
// by dragging, by a flick that runs on and slows down (the swipe), by the
// mouse wheel or through a bound scroll bar. In the auto-centre mode, the
// default, the row comes to rest with one item in the middle, like a
// carousel: the origin glides there, and scripts hear which item arrived
// ("OnObjCenter") and which left ("OnObjDeCenter"). Presses and releases
// that are no drag or swipe go on to the items, so they keep working as
// buttons.
//
// The origin (Position) is how far the row is scrolled, in pixels; it lies
// between MinOrg and the largest origin, MaxScroll. At most one motion
// runs at a time: a swipe, or a glide to a required origin.
class TDGObjScrollbox : public TDGObjGroup {
public:
    static constexpr uint8_t Kind = 57;

    TDGObjScrollbox();
    explicit TDGObjScrollbox(TBlankObject blank);
    ~TDGObjScrollbox() override;

    // --- record and cloning (dg_obj_scrollbox.cpp) ---
    void Create() override;
    // The group's copy (its items cloned), the stored settings and the
    // bar's name; motion, origin and centred item start afresh, unbound.
    void CopyFrom(const TDGObjBase& source) override;
    // The group's record; then the canvas and the layout at the box's size.
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    // --- scripts (dg_obj_scrollbox_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- settings ---
    void SetOrientation(uint8_t value);
    // Negative values are 0; without auto-centre the origin glides to -value.
    void SetLeading(int32_t value);
    // Negative values are 0.
    void SetMoreSpace(int32_t value);
    // Switched on, the row is laid out and item 0 centred.
    void SetEnableUpdate(bool value);
    // Binds the scroll bar of that name, which then scrolls this box;
    // nothing while designing or for an object of another kind.
    void SetScrollbarName(const QString& value);
    TDGObjScrollbar* Scrollbar() const;
    int32_t ItemIndex() const { return FItemIndex; }
    bool Swiping() const { return FSwiping; }
    bool Gliding() const { return FRebouncing; }
    bool Panning() const { return FPanning; }

    // --- the row (dg_obj_scrollbox_row.cpp) ---
    float Org() const { return FOrg; }
    float MaxScroll() const { return FMaxScroll; }
    // The smallest origin: -Leading without auto-centre, else where the
    // first item stands in the middle (0 for fewer than two items).
    float MinOrg() const;
    // Held to MinOrg .. MaxScroll; a new origin lays the row out again.
    void SetOrg(float value);
    // Places the visible items along the row and finds the largest origin;
    // the bound bar follows.
    void Layout();
    // The first item, hidden ones too, whose span with its gap holds the
    // box's middle; the last index when none does.
    int CenterItemIndex() const;
    // Auto-centring: the origin glides until the item stands in the middle.
    void CentreOn(int index);
    // The item's start to the box's start edge, as far as the range allows.
    void JumpTo(int index);
    // A flick of that velocity along the row: it runs on by
    // |v| / 100 pixels in the first tick, slowing by 0.2 each tick.
    void StartSwipe(float velocity);
    void VScroll(float dy) override;
    void HScroll(float dx) override;

    // --- passes and input (dg_obj_scrollbox_play.cpp) ---
    // The group's step, then one step of the swipe or the glide.
    void Action(TDGDibContext& context) override;
    // Binds the bar, lays out and centres item 0 (without auto-centre,
    // glides to the lead-in).
    void BeforePlay() override;
    void AfterResize() override;
    void ChangeVisible(bool value) override;
    TRectF ObjRect() const override { return TDGObjBase::ObjRect(); }
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override { return BoundsRect(); }
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;
    bool MouseWheel(int32_t delta, float x, float y) override;

    // --- drawing (dg_obj_scrollbox_draw.cpp) ---
    // The visible items onto the box's canvas, then the canvas at the box.
    void Draw(TDGDibContext& context) override;

protected:
    void CustomScripts(TCustomScriptSlots& list) override;
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;
    // The group's move, then the row laid out again and the bar placed.
    void PositionChanged(float oldX, float oldY, float newX, float newY) override;

private:
    bool Horizontal() const { return FOrient == 0; }
    // Along the row: the box's start and length, an item's start and length.
    float BoxStart() const;
    float BoxLength() const;
    static float ItemStart(const TDGObjBase& item, bool horizontal);
    static float ItemLength(const TDGObjBase& item, bool horizontal);
    void StartGlide(float target, float step);
    // To the origin -Leading, by an eighth of the lead-in a tick: the step
    // goes the other way, so the glide ends at its first tick.
    void GlideToLeadIn();
    void StepGlide();
    void StepSwipe();
    // Swiping off, then the nearest item centred.
    void StopSwipe();
    void StopMotion();
    void CentreNearest() { CentreOn(CenterItemIndex()); }
    // The item now in the middle, when it is another one: "OnObjDeCenter"
    // for the old one, "OnObjCenter" for the new.
    void AnnounceCentre();
    void RunItemEvent(int macroIndex, int index);
    // The bound bar's range, position and visibility.
    void SyncScrollbar();
    // The bound bar beside the box, as long as the box.
    void PlaceScrollbar();
    void BindScrollbar();
    void ResizeCanvas();

    bool FEnableUpdate = false;
    std::unique_ptr<TDibCanvas> FDibCanvas;
    int32_t FItemIndex = 0;
    uint8_t FOrient = 0;
    float FOrg = 0;
    float FMaxScroll = 0;
    int32_t FSpacing = 0;
    bool FPanning = false;
    float FMouseX = 0;
    float FMouseY = 0;
    TPointF FMousePressed;
    double FSwipeDistance = 0;
    int32_t FSwipeDirection = 0;
    bool FSwiping = false;
    bool FRebouncing = false;
    float FBounceDelta = 0;
    bool FAutoCenter = false;
    int32_t FLeading = 0;
    int32_t FMoreSpace = 0;
    float FRequirePos = 0;
    QString FScrollbarName;
    TObjRef<TDGObjScrollbar> FScrollbar;
    std::unique_ptr<TMacroList> macroOnCenter;
    std::unique_ptr<TMacroList> macroOnDecenter;
};

}  // namespace kv
