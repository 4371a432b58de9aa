#pragma once

#include "objects/interactive/character/hot_region.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDibCharacter;
class TPropTextIo;

// The character object: an animated figure played from a character file by
// an engine it owns, with the habits of a lesson's guide: a pose chosen by
// name and a default pose to come back to, idle gestures and walks between
// two bounds picked at random, guide sounds at intervals with a speaking
// pose, falling under gravity onto picture and background objects, and hot
// regions of the figure that run a script when pressed on an opaque pixel.
// It raises OnEnd when a gesture has played to its end and its user event
// "OnStop" when a walk stops at its boundary.
//
// The object's size is the character's unscaled size; the engine draws it
// scaled, turned and mirrored about the centre at the object's position.
class TDGObjCharacter : public TDGObjBase, public TObjFrameDraw {
public:
    static constexpr uint8_t Kind = 29;

    TDGObjCharacter();
    explicit TDGObjCharacter(TBlankObject blank);
    ~TDGObjCharacter() override;

    // --- record and cloning (dg_obj_character.cpp) ---
    void Create() override;
    // The base record, then the character file is loaded.
    bool Read(TDGSceneServices& scene, TDibObject* picture, TByteReader& in, int32_t version) override;
    // The settings but for hot regions and preloading, then the file is loaded.
    void CopyFrom(const TDGObjBase& source) override;
    // Looks for the file named by Path: its file part in the scene's folder,
    // then in the scene's character folder, then Path itself inside the data
    // folder; false, and no engine, when none exists. A file the engine
    // refuses leaves an inactive engine. Either way the reason is logged.
    bool LoadCharacter();
    // Why the last load found no character or the engine refused it.
    const QString& LastError() const { return FLastError; }

    // --- scripts (dg_obj_character_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- playing (dg_obj_character_play.cpp) ---
    void BeforePlay() override;
    void Action(TDGDibContext& context) override;
    // Back to the default pose, no longer speaking, then OnSoundEnd.
    void DoSoundEndEvent(int32_t id) override;
    // Plays a pose: at once after a pose change, else letting the running
    // gesture return first. The name asked for is kept even when the file
    // lacks it.
    void SetPose(const QString& value);

    // --- the body, gravity and collisions (dg_obj_character_body.cpp) ---
    TRectF ObjRect() const override;
    TRectF CollidedRect() const override { return ObjRect(); }
    void UpdateLocalRect() override;
    void ChangePosition(TPointF delta) override;
    void CollideAction(TDGObjBase* other, TCollideEdges edges) override;
    // The body that falls: the first hot region, else the scaled size.
    void UpdateCollideRegion();
    const QRect& CollideRegion() const { return FCollideRegion; }

    // --- pointer and drawing (dg_obj_character_input.cpp) ---
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override;
    bool MouseDown(float x, float y) override;
    void Draw(TDGDibContext& context) override;
    // The current frame unscaled at (x, y) onto the canvas's context.
    void DrawEx(TDibCanvas& canvas, float x, float y, float ox, float oy, float w, float h, float fx, float fy,
                float opacity) override;
    TObjFrameDraw* AsFrameDraw() override { return this; }
    // A scene point in the unscaled, unturned, unmirrored character.
    TPointF AbsolutePoint(float x, float y) const;

    TPointF GetCenterPos() const override { return FCenterPos; }
    TPointF GetScale() const override { return {FScaleX, FScaleY}; }
    float GetAngle() const override { return FAngle; }

    // --- state ---
    TDibCharacter* DibCharacter() const { return FDibChar.get(); }
    const QString& Pose() const { return FPose; }
    const QString& DefPose() const { return FDefPose; }
    bool Speaking() const { return FSpeaking; }
    bool OnGround() const { return FOnGround; }
    const QStringList& IdleList() const { return FIdleList; }
    int HotRegionCount() const { return int(FHotRegions.size()); }
    // nullptr outside the list.
    const THotRegionInfo* GetHotRegion(int index) const;
    // The parsed guide sound indices: each text part's low 8 bits.
    const std::array<uint8_t, 256>& GuideList() const { return FGuideList; }
    int GuideMax() const { return FGuideMax; }

protected:
    void PositionChanged(float oldX, float oldY, float newX, float newY) override;
    // The settings, then one "Region:" line per hot region.
    void KindProps(TPropTextIo& io) override;
    // A new turn, character file or proportion reaches the engine.
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    void CopyEngineSettings();
    void CharacterNotify(int code);
    void LogFailure(const QString& message);
    // 0 .. bound - 1 from the scene's random source; 0 for a bound below 1.
    int Random(int bound);
    void IdleStep();
    bool WalkRandom();
    void ParseGuides();
    void PlayGuide();
    // The engine position as the object position, and the object moved there.
    void FollowEngine(TPointF oldPos);
    void CollectPlatforms(TDGObjectList& list, std::vector<TRectF>& platforms) const;
    TPointF ApplyGravity(float x, float y, float w, float h, float dx, float dy,
                         const std::vector<TRectF>& platforms);
    TDGObjBase* CheckCollision(TDGObjectList& list, float dx, float dy, TCollideEdges& edges);

    QString FPath;
    QString FPose;
    QString FDefPose;
    int16_t FBoundary = 0;
    bool FForcePlay = false;
    bool FFast = false;
    int16_t FGravity = 0;
    bool FNotReturn = false;
    std::unique_ptr<TDibCharacter> FDibChar;
    bool FEnableIdle = false;
    bool FEnableGoing = false;
    bool FEnableGuide = false;
    QStringList FIdleList;
    int16_t FIdleInterval = 0;
    int16_t FTimeCount = 0;
    QString FGuides;
    int16_t FGuideInterval = 0;
    int16_t FGuideCount = 0;
    int16_t FLeftBound = 0;
    int16_t FRightBound = 0;
    QString FGoLeft;
    QString FGoRight;
    QString FSpeakingPose;
    int16_t FRepeatTime = 0;
    int16_t FPlayingTime = 0;
    bool FIdleActing = false;
    std::array<uint8_t, 256> FGuideList{};
    int FGuideMax = 0;
    bool FSpeaking = false;
    float FAngle = 0;
    float FScaleX = 0;
    float FScaleY = 0;
    TPointF FCenterPos;
    bool FProportional = false;
    std::vector<THotRegionInfo> FHotRegions;
    bool FEnableHotRegions = false;
    // The falling body: x and y offsets, width and height.
    QRect FCollideRegion;
    int32_t FMarginLeft = 0;
    int32_t FMarginTop = 0;
    int32_t FMarginRight = 0;
    int32_t FMarginBottom = 0;
    bool FOnGround = false;
    QString FPermanentGestures;
    QString FLastError;
    // An engine replaced while it runs a step stays alive until the step is done.
    int FEngineCalls = 0;
    std::unique_ptr<TDibCharacter> FRetiredEngine;
};

}  // namespace kv
