#pragma once

#include "scene/animation/animation_model.h"
#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// A picture sheared sideways (Orientation 0) or up and down (any other
// orientation) by a skew angle that its own animation model moves between
// MinSkew and MaxSkew: swaying there and back for ever, or, when
// Turbulent, in legs from wherever it is to a random angle of the range,
// each Duration / 2 to Duration ticks long and mostly there and back, one
// after the other. It can also drift by (DX, DY) inside its region,
// bouncing at the edges with Return and jumping to the left or top edge
// without it. The random choices come from the scene's source.
//
// The shear runs only while the scene plays and the object is Active;
// Duration 0 holds it where it is. Scripts keep the angles within -89 to 89
// degrees; the property text stores what it says, and the picture is
// sheared at most that far whatever is stored. Its settings live in the
// property text only; the binary record holds nothing of its own.
class TDGObjSkew : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 41;

    TDGObjSkew();
    explicit TDGObjSkew(TBlankObject blank);
    ~TDGObjSkew() override;

    void Create() override;
    // The source's settings and model; an active clone starts its shear.
    void CopyFrom(const TDGObjBase& source) override;
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- play ---
    // An active one starts its shear.
    void BeforePlay() override;
    // A path or drift step and one tick of the shear.
    void Action(TDGDibContext& context) override;
    // Outside design mode: switched on the shear starts again from MinSkew,
    // switched off it stops where it is. The base's handling of the switch
    // does not run.
    void ChangeActive(bool value) override;
    // The region scrolls with the object unless it is Locked.
    void ChangePosition(TPointF delta) override;

    float CurrentSkew() const { return FCurrent; }
    // Each held to -89 .. 89; the current angle is kept inside the range.
    void SetCurrentSkew(float value);
    void SetMinSkew(float value);
    void SetMaxSkew(float value);
    // The fixed line of the shear, 0 .. 1 across the picture.
    void SetSkewCenter(float value);
    // The centre's x counts for a vertical shear only, its y for a
    // sideways one; the other is held at the middle.
    void SetCenterX(float value);
    void SetCenterY(float value);
    // Negative is 0, which holds the shear where it is; otherwise a shear
    // that does not run starts when the object is visible and Active.
    void SetDuration(int32_t value);
    const TAnimationModel& Model() const { return FAni; }

    // --- picture ---
    void Draw(TDGDibContext& context) override;
    void UpdateLocalRect() override;
    // A pixel of the unsheared picture that is not clear.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    void BindModel();
    bool Vertical() const { return FOrient != 0; }
    // The angle the picture is sheared by: the current one, within what a
    // script may set, so that the shear stays finite.
    float DrawnSkew() const;
    // From MinSkew to MaxSkew, while the scene plays.
    void StartSkew();
    // A turbulent shear's next leg, from where the last one ended.
    void NextLeg();

    TAnimationModel FAni;
    double FDx = 0;
    double FDy = 0;
    bool FReturn = false;
    TRectF FRegion;
    float FCurrent = 0;
    uint16_t FOrient = 0;
    float FMin = 0;
    float FMax = 0;
    float FCenter = 0;
    TPointF FCenterPos;
    bool FTurbulence = false;
    int32_t FDuration = 0;
    // The running shear goes in legs: Turbulence as it was at its start.
    bool FLegs = false;
};

}  // namespace kv
