#pragma once

#include "scene/object/dg_obj_base.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// The track bar, a slider: a box (the knob) on a track, dragged to a
// position between 0 and Max, left to right or bottom to top; a release on
// the track beside the box moves the position by 8 towards that side. The
// track from its start up to the box may show filled (the pass fill). Track
// and box are pictures of the scene's table, or drawn by the bar itself: a
// rounded bar with a border and a shaded round knob. A drag runs OnClick at
// each change, or once at the release when Tracking is off. The position
// is not stored.
//
// Orientation 1 is vertical; other values than 0 and 1 draw and place the
// box as horizontal but take the pointer and show the pass fill as
// vertical, as stored lessons expect.
class TDGObjTrackBar : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 44;

    // The part held by the pointer.
    enum TPart : uint8_t { tpNone = 0, tpBefore = 1, tpAfter = 2, tpBox = 5 };

    TDGObjTrackBar();
    explicit TDGObjTrackBar(TBlankObject blank);
    ~TDGObjTrackBar() override;

    // --- record and cloning (dg_obj_track_bar.cpp) ---
    void Create() override;
    // Every setting of the source, its position and box place; nothing held,
    // and its own drawn pictures.
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    // --- scripts (dg_obj_track_bar_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- settings; each writer as scripts reach it ---
    float Position() const { return FPosition; }
    // Ignored while a part is held; kept within 0 .. Max; no OnClick.
    void SetPosition(float value);
    // The place on the scene, as for every object.
    using TDGObjBase::SetPosition;
    // Below 0 is 0; the position is not held to it.
    void SetMax(int32_t value);
    void SetBoxID(int16_t value);
    void SetOrientation(uint8_t value);
    void SetWaySize(int32_t value);
    void SetColor(TColor value);
    void SetBorderColor(TColor value);
    // Held to 0 .. 10.
    void SetBorderSize(float value);
    void SetFillPass(bool value);
    void SetPassColor(TColor value);
    uint8_t Pressed() const { return FPressed; }
    // The box's top left, relative to the bar.
    TPointF BoxPos() const { return FBoxPos; }
    const TDibObject* DrawnTrack() const { return FTrackDib.get(); }
    const TDibObject* DrawnBox() const { return FAutoBoxDib.get(); }
    // Draws what is missing (the track without a picture, the box without
    // a box picture) and places the box.
    void UpdateParts();

    // --- the kind's hooks ---
    void AfterResize() override;
    void ChangeParent(TDGSceneServices* scene) override;
    // A picture of the table replaces the drawn track and gives the size.
    void ChangeDibObject(TDibObject* picture) override;
    void BeforePlay() override;
    void Changed() override { UpdateParts(); }
    void ValidateID(TDibObject* picture, int16_t id) override;
    void ValidateDibID(TDibObject* picture, int16_t id) override;
    bool UseDib(const TDibObject* picture) const override;
    // The box picture is kept loaded while the bar is visible.
    bool UsedDibID(int16_t id, const TDGObjBase* other) const override;

    // --- drawing (dg_obj_track_bar_draw.cpp) ---
    void Draw(TDGDibContext& context) override;

    // --- input (dg_obj_track_bar_input.cpp) ---
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override { return BoundsRect(); }
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    // A release on the track steps the position by 8; the box released with
    // Tracking off runs OnClick.
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Drawing and placing the box treat only 1 as vertical; the pointer
    // and the pass fill every value but 0.
    bool DrawnVertical() const { return FOrient == 1; }
    bool HeldVertical() const { return FOrient != 0; }
    // The box picture in use: the scene's of BoxID, else the drawn box.
    const TDibObject* BoxDib() const;
    TDibObject* SceneBox() const;
    // Frame size of the box in use; (0, 0) without one.
    int32_t BoxWidth() const;
    int32_t BoxHeight() const;
    TPointF BoxPosition() const;
    bool DrawnTrackInUse() const { return FTrackDib && FDib == FTrackDib.get(); }
    // The drawn track, and the drawn box when it is the one in use, again.
    void RedrawDrawnParts();
    // The drawn track again when it is the one in use.
    void RedrawTrack();
    void DrawTrack();
    void DrawFill();
    void DrawAutoBox();
    // The track rectangle of the drawn track, inset on each side.
    QRectF TrackRect(double inset) const;
    uint8_t HitZone(float x, float y) const;
    // Drops the drawn track, which is the object picture while it exists.
    void DropTrack();

    std::unique_ptr<TDibObject> FTrackDib;
    std::unique_ptr<TDibObject> FFillDib;
    std::unique_ptr<TDibObject> FAutoBoxDib;
    uint8_t FOrient = 0;
    int16_t FBoxDibID = 0;
    int32_t FMax = 0;
    bool FTracking = false;
    float FPosition = 0;
    TPointF FBoxPos;
    TPointF FOldBoxPos;
    uint8_t FPressed = tpNone;
    int32_t FWaySize = 0;
    TColor FColor = 0;
    TColor FBorderColor = 0;
    float FBorderSize = 0;
    bool FFillPass = false;
    TColor FPassColor = 0;
};

}  // namespace kv
