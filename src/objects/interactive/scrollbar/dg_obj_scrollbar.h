#pragma once

#include "scene/object/dg_obj_base.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// The scroll bar: a position between 0 and Max along a vertical or
// horizontal track, which moves another scene object, its related object,
// when the user changes it: one unit per tick while an arrow is held, eight
// while the track beside the box is held, or by dragging the box. Each
// change the user makes runs OnClick. The track, the two arrows and the box
// are pictures of the scene's table; without a track picture the bar draws
// its own track, and without a box picture its own box, plain (the small
// style) or rounded. The bar may be turned about a centre point.
//
// The scroll box and the document object drive a bar from their side: they
// set its maximum, position, orientation and visibility and make themselves
// its related object (SetRelObj). The position is not stored.
class TDGObjScrollbar : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 33;

    // The part held by the pointer.
    enum TPart : uint8_t { spNone = 0, spUp = 1, spDown = 2, spBefore = 3, spAfter = 4, spBox = 5 };

    TDGObjScrollbar();
    explicit TDGObjScrollbar(TBlankObject blank);
    ~TDGObjScrollbar() override;

    // --- record and cloning (dg_obj_scrollbar.cpp) ---
    void Create() override;
    // The source's settings, position 0, no related object yet (its name is
    // copied), nothing held; then the parts are loaded.
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    // --- scripts (dg_obj_scrollbar_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- what other kinds set ---
    float Position() const { return FPosition; }
    // Held to 0 .. Max (a negative maximum wins); the related object does
    // not scroll and OnClick does not run.
    void SetPosition(float value);
    // The place on the scene, as for every object.
    using TDGObjBase::SetPosition;
    int32_t Max() const { return FMax; }
    // The position is not held to a new maximum.
    void SetMax(int32_t value);
    uint8_t Orientation() const { return FOrient; }
    // 1 vertical, 0 horizontal; above 1 is stored as 1.
    void SetOrientation(uint8_t value);
    void SetSmallStyle(bool value);
    void SetColor(TColor value);
    void SetBoxColor(TColor value);
    void SetAngle(float value);
    void SetCenterX(float value);
    void SetCenterY(float value);
    void SetUpButtonID(int32_t value);
    void SetDownButtonID(int32_t value);
    void SetBoxButtonID(int32_t value);
    TDGObjBase* RelObj() const { return FRelObj.Get(); }
    // A kind that drives the bar binds itself; the bar lets go of a freed one.
    void SetRelObj(TDGObjBase* obj) { FRelObj = obj; }
    const QString& RelObjName() const { return FRelObjName; }
    uint8_t Pressed() const { return FPressed; }
    // Length of the drawn box along the track.
    int32_t ThumbSize() const { return FThumbSize; }
    const TDibObject* DrawnTrack() const { return FDibBk.get(); }
    const TDibObject* DrawnThumb() const { return FDibThumb.get(); }
    // Looks the part pictures and the related object up again, draws the
    // track when the bar has no picture and the box when it has no box picture.
    void LoadParts();

    // --- geometry (dg_obj_scrollbar_draw.cpp) ---
    // A scene point in the unturned bar, relative to its top left.
    TPointF AbsolutePoint(float x, float y) const;
    // Where the box starts along the track, from the track's start.
    float ThumbOffset() const;
    // In scene coordinates of the unturned bar; an arrow without a picture
    // has an empty rectangle.
    TRectF UpRect() const;
    TRectF DownRect() const;
    TRectF BoxRect() const;
    // The part under a point in scene coordinates of the unturned bar.
    uint8_t HitZone(TPointF p) const;

    // --- the kind's hooks ---
    void ChangeWidth(int32_t value) override;
    void ChangeHeight(int32_t value) override;
    void AfterResize() override;
    void UpdateLocalRect() override;
    void ChangeParent(TDGSceneServices* scene) override;
    void ChangeDibObject(TDibObject* picture) override;
    TPointF GetCenterPos() const override { return FCenterPos; }
    float GetAngle() const override { return FAngle; }
    void BeforePlay() override;
    void Changed() override { LoadParts(); }
    // A bar of another scene loses its pictures and draws itself, rounded.
    void Imported() override;
    void ValidateID(TDibObject* picture, int16_t id) override;
    void ValidateDibID(TDibObject* picture, int16_t id) override;
    bool UseDib(const TDibObject* picture) const override;
    // The part pictures are kept loaded while the bar is visible.
    bool UsedDibID(int16_t id, const TDGObjBase* other) const override;
    void Draw(TDGDibContext& context) override;

    // --- play and input (dg_obj_scrollbar_input.cpp) ---
    // Held arrows and track step the position, once per tick.
    void Action(TDGDibContext& context) override;
    bool PtInObject(float x, float y) override;
    // The turned bar with its arrows; the pictures' pixels do not matter.
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override { return Unbounded; }
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Lets go of the picture of the table: the bar draws its own track.
    void DropPicture();
    bool Vertical() const { return FOrient != 0; }
    // Height of a vertical bar, width of a horizontal one.
    int32_t TrackLength() const;
    int32_t BoxLength() const;
    // The scene's picture of a part id; nullptr for none.
    TDibObject* Part(int32_t id) const;
    // The drawn track without a picture of its own (none with one), the drawn
    // box without a box picture.
    void DrawMissingParts();
    void DrawTrack();
    void ComputeThumb();
    void DrawThumb();
    // The user moved the position from old: the related object scrolls by
    // the change, OnClick runs and the scene redraws.
    void UserMoved(float old);

    std::unique_ptr<TDibObject> FDibBk;
    std::unique_ptr<TDibObject> FDibThumb;
    bool FSmallStyle = false;
    TColor FColor = 0;
    uint8_t FOrient = 0;
    TColor FThumbColor = 0;
    int32_t FThumbSize = 0;
    float FAngle = 0;
    TPointF FCenterPos;
    // Picture ids of the arrows and the box, -1 for none. The pictures are
    // the scene's and looked up where used: the scene may let go of them.
    int32_t FUpID = 0;
    int32_t FDownID = 0;
    int32_t FBoxID = 0;
    int32_t FMax = 0;
    float FPosition = 0;
    float FOffs = 0;
    QString FRelObjName;
    TDGObjRef FRelObj;
    uint8_t FPressed = spNone;
};

// The scroll bar that name names in owner's scene, made owner's related
// object: how a kind that drives a bar finds it by its name. nullptr without
// a scene or a name, or when the name names no scroll bar.
TDGObjScrollbar* BindScrollbarNamed(TDGObjBase& owner, QStringView name);

}  // namespace kv
