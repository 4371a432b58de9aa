#pragma once

#include "objects/interactive/path_mover/path_rail.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"
#include "scene/path/path_item_list.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// How a path mover moves one object.
struct TPathStyles {
    // 0 absolute: the path gives the position; 1 relative: the object moves
    // from its own start by the path's offset from its first point.
    uint8_t PosStyle = 0;
    // 0 along the path a point a step; 1 a rail: y follows the path at the
    // object's x; 2 the same with x and y exchanged; others: not moved.
    uint8_t PathStyle = 0;
    // Which point of the object lies on an absolute path: 0 its left (top)
    // edge, 1 its middle, 2 its right (bottom) edge; others as 0.
    uint8_t HAlign = 0;
    uint8_t VAlign = 0;
};

// One "Source:" line: the object of that name, looked up without regard to case.
struct TPathObjectSource {
    QString ObjName;
    TPathStyles Styles;
};

// An object being moved, taken up at the start of play.
struct TPathObjectInfo {
    // Empty once the object is freed.
    TDGObjRef Obj;
    // Where it stood when taken up, rounded.
    int32_t OrgX = 0;
    int32_t OrgY = 0;
    // The point it applies at its next step, and the way it goes: +1
    // forwards, -1 back.
    int32_t Current = 1;
    int32_t Delta = 1;
    TPathStyles Styles;
};

// The path mover: an invisible object that moves the objects its sources
// name along its path, every Speed ticks. An object steps from point to
// point, starting at the second, and at an end starts again or, with
// Return, turns back (the end point applied twice); or it rides the path
// as a rail, which sets its y from its x (or its x from its y) while
// something else moves it. Absolute positions lie under the scene's scroll
// offset unless the mover is Locked. After every step of every object the
// user event "OnMoveObject" runs with the object as $Object and its next
// point as $ItemIndex.
//
// Scripts build the path while the scene plays: Clear empties it, PathTo
// appends a straight or (Turbulent) wavy segment from the mover's own
// position, and XPos, YPos and Angle edit the point ItemIndex names. The
// rails are laid at the start of play: a path built later is followed
// point by point but not ridden until the next start.
//
// An object is moved by one mover at most: the first that takes its
// deletion notice. Each side holds the other only through the freed-object
// notice: a moved object that is freed leaves the mover, and a mover freed
// first gives the notices back.
class TDGObjPathMover : public TDGObjBase, public TObjPen {
public:
    static constexpr uint8_t Kind = 42;

    TDGObjPathMover();
    explicit TDGObjPathMover(TBlankObject blank) : TDGObjBase(blank) {}
    ~TDGObjPathMover() override;

    // --- record and cloning (dg_obj_path_mover.cpp) ---
    void Create() override;
    // The source's path, rails and settings; the clone takes up its objects
    // at once, finding none that another mover holds.
    void CopyFrom(const TDGObjBase& source) override;
    // The sources of an earlier read are dropped first.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    // A swing that does not read stands for 2; the writer's limits hold.
    void SetPropFromText(QStringView key, QStringView value) override;

    // --- scripts (dg_obj_path_mover_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- the path ---
    // Every point gone, no point to edit; the moved objects keep their places.
    void Clear();
    void ClearContents() override { Clear(); }
    // Appends the segment from the mover's own position to (x, y), each
    // point facing its way.
    void PathTo(float x, float y);
    const TPathItemList* MoverPath() const override { return &FPath; }
    // Each writes its coordinate of the point ItemIndex names (never of the
    // last point) and of the mover itself, without the move hook.
    void SetXPos(float x) override;
    void SetYPos(float y) override;
    // Moves by a delta, the scene's scroll among them, leave it where it is.
    void ChangePosition(TPointF /*delta*/) override {}
    // Every object's next point too.
    void SetItemIndex(int32_t index);

    // --- play (dg_obj_path_mover_play.cpp) ---
    // The objects taken up, the rails laid.
    void BeforePlay() override;
    void Action(TDGDibContext& context) override;
    // Switched on, every object starts again at the second point.
    void ChangeActive(bool value) override;

    // --- what the scene's pen commands reach ---
    TObjPen* AsPen() override { return this; }
    // A path mover does not move to a point.
    void PenMoveTo(float /*x*/, float /*y*/) override {}
    void PenPathTo(float x, float y) override { PathTo(x, y); }

protected:
    // The settings, then one "Source:" line per source.
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // The point that XPos, YPos and Angle reach; nullptr for none.
    TPathItem* EditedPoint();

    // Gives back the notices of the objects it holds, then holds none.
    void ReleaseObjects();
    void PrepareObjects();
    void ObjectDeleted(TDGObjBase* obj);
    // One step of the object FObjs[index], then OnMoveObject.
    void MoveObject(size_t index);
    void StepAlong(TDGObjBase& obj, size_t index);
    void RideRail(TDGObjBase& obj, const TPathObjectInfo& info);

    int16_t FSpeedCount = 0;
    TPathRail FSortX;
    TPathRail FSortY;
    int32_t FCurrent = 0;
    // The scroll offset of the last step.
    TPointF FOrg;
    int32_t FStep = 0;
    bool FTurbulent = false;
    float FAmplifier = 0;
    float FFreq = 0;
    std::vector<TPathObjectSource> FObjNames;
    std::vector<TPathObjectInfo> FObjs;
    TPathItemList FPath;
    int16_t FSpeed = 0;
    bool FReturn = false;
    bool FEnableRotate = false;
    // Saved and read back as "SourcePath"; play does not use it.
    QString FOriginCurveData;
};

}  // namespace kv
