#pragma once

#include "objects/interactive/character/character_file.h"
#include "scene/geometry/rect_f.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TDGDibContext;
class TGesture;

// The character engine: plays one character file. It holds the file open and
// its directory, keeps the rest gesture "RestPose" loaded, plays one gesture
// at a time in scene ticks, chains gestures through their lead-in and
// follow-up names, plays an interrupted gesture backwards to its start
// before the next one, queues waiting commands, moves its own position by
// the frames' movements up to a boundary, and draws the current frame
// scaled, rotated and flipped.
//
// Gesture names compare without regard to case everywhere.
class TDibCharacter {
public:
    // What OnNotify tells.
    enum TNotifyCode : int {
        // The current gesture has run out playing forward (not after a return).
        cnGestureEnded = 1,
        // A tick is about to step the current gesture.
        cnStepping = 2,
        // A step would have crossed the boundary: the character went to rest.
        cnBoundary = 3,
    };
    static inline const QString RestPoseName = QStringLiteral("RestPose");

    TDibCharacter();
    ~TDibCharacter();
    TDibCharacter(const TDibCharacter&) = delete;
    TDibCharacter& operator=(const TDibCharacter&) = delete;

    // Gesture names are the same without regard to case.
    static bool SameGestureName(QStringView a, QStringView b);

    // Drops all it held, then reads the file and starts at rest. A file the
    // reader refuses, or whose rest gesture does not read, leaves the engine
    // empty and inactive, with the reason in LastError and OnLog.
    bool LoadFromFile(const QString& fileName);
    bool Active() const { return FActive; }
    // Why the last load or gesture read failed.
    const QString& LastError() const { return FLastError; }

    // With wait the command queues behind what plays; without, the queue is
    // emptied and the current gesture is told to stop, returning first when
    // it can. The name of the current command does nothing.
    void Play(const QString& command, bool wait);
    // Switches at once, without return; the queue stays.
    void ForcePlay(const QString& command);
    // The per-tick step.
    void DoAction();
    // The drawn frame at the position with scale, angle, centre, flip and opacity.
    void DrawOn(TDGDibContext& context) const;
    // The drawn frame unscaled at (x, y): a part of an own picture, a whole strip frame.
    void DrawExOn(float x, float y, TDGDibContext& context, float originX, float originY, float w, float h,
                  float flipX, float flipY, float opacity) const;
    // Alpha of the drawn frame at a point of the unscaled, unflipped frame; 0
    // when nothing is drawn there.
    uint8_t AlphaAt(int x, int y) const;
    // Reads the named gestures (comma-separated), each with its lead-in and
    // follow-up, and keeps them for the life of the engine.
    void CreatePermanetGestures(const QString& names);

    const TCharFileHeader& Header() const;
    bool Playing() const { return FGesture != nullptr; }
    int GestureCount() const { return FFile ? FFile->Header().cfhGesCount : 0; }
    // The name of the current command while a gesture is current, else empty.
    QString CurrentCommand() const { return FGesture ? FCurCommand : QString(); }
    int32_t CurrentCommandIdx() const { return FCurCommandIdx; }
    // The current gesture, else the rest gesture; nullptr without either.
    const TGesture* CurrentGesture() const;
    const QStringList& Commands() const { return FCommands; }

    float XPos() const { return FPos.X; }
    float YPos() const { return FPos.Y; }
    void SetXPos(float x) { FPos.X = x; }
    void SetYPos(float y) { FPos.Y = y; }
    // The header's size times the scale, rounded.
    int32_t Width() const;
    int32_t Height() const;
    TPointF CenterPos() const { return FCenterPos; }
    void SetCenterPos(TPointF center) { FCenterPos = center; }
    float Angle() const { return FAngle; }
    void SetAngle(float angle) { FAngle = angle; }
    float ScaleX() const { return FScaleX; }
    float ScaleY() const { return FScaleY; }
    // Clamped to 0.01 .. 5; with Proportional both factors.
    void SetScaleX(float value);
    void SetScaleY(float value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    int32_t Boundary() const { return FBoundary; }
    void SetBoundary(int32_t x) { FBoundary = x; }
    bool MinimumSpeed() const { return FMinimumSpeed; }
    void SetMinimumSpeed(bool value) { FMinimumSpeed = value; }
    bool JustAction() const { return FJustAction; }
    // -1 for a negative value, else +1.
    float FlipX() const { return FFlipX; }
    float FlipY() const { return FFlipY; }
    void SetFlipX(float value) { FFlipX = value < 0 ? -1.0f : 1.0f; }
    void SetFlipY(float value) { FFlipY = value < 0 ? -1.0f : 1.0f; }
    // Percent.
    int32_t Opacity = 100;

    std::function<void(TNotifyCode code)> OnNotify;
    // A load, a gesture read or a lead-in chain failed, and why.
    std::function<void(const QString& message)> OnLog;

private:
    void ClearGestures();
    bool LoadRestPose();
    std::unique_ptr<TGesture> ReadGesture(int index, const QString& name, bool permanent, bool canReturn);
    int IndexOfGesture(QStringView name) const;
    // The entry to start for a name: its lead-in chain followed back until
    // it meets the current command; -1 for a name not in the directory.
    int ChainStart(int index);
    // The gesture of a directory entry, ready to become current; nullptr
    // when its record does not read.
    TGesture* PrepareGesture(int index);
    bool StartGesture(int index, bool backwards);
    bool PlayGesture(const QString& name);
    bool PlayGestureBackwards(const QString& name);
    void ReturnGesture();
    void PlayNextCommand();
    void ReleaseGesture();
    bool StepGesture();
    bool WalkStep(float dx, float dy);
    void Notify(TNotifyCode code);
    void Log(const QString& message);

    std::unique_ptr<TCharFile> FFile;
    std::vector<std::unique_ptr<TGesture>> FPermanentGestures;
    std::unique_ptr<TGesture> FResGesture;
    // The current gesture; FOwnedGesture holds it unless it is Permanent.
    TGesture* FGesture = nullptr;
    std::unique_ptr<TGesture> FOwnedGesture;
    // Counts every gesture that became current, so a step can tell that a
    // notice's handler started another.
    uint64_t FGeneration = 0;
    // Directory entries whose failure was logged once already.
    std::vector<bool> FReported;
    QStringList FCommands;
    bool FActive = false;
    QString FCurCommand;
    int32_t FCurCommandIdx = 0;
    TPointF FPos;
    TPointF FCenterPos{0.5f, 0.5f};
    float FAngle = 0;
    int32_t FBoundary = 0;
    bool FMinimumSpeed = false;
    bool FJustAction = false;
    float FFlipX = 1;
    float FFlipY = 1;
    float FScaleX = 1;
    float FScaleY = 1;
    bool FProportional = true;
    QString FLastError;
};

}  // namespace kv
