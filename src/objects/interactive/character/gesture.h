#pragma once

#include "objects/interactive/character/character_file.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDibObject;

// One gesture read from a character file, played frame by frame: forward,
// wrapping by its style, or backwards to its start ("return"). Each step
// leaves the movement of the frame whose time ended, scaled, for the engine
// to apply on the next step.
class TGesture {
public:
    static constexpr uint8_t StylePingPong = 1;
    static constexpr uint8_t StyleLoop = 2;

    TGesture(TGestureRecord record, QString name, bool canReturn, bool permanent);
    ~TGesture();
    TGesture(const TGesture&) = delete;
    TGesture& operator=(const TGesture&) = delete;

    // One tick: true while a current frame remains.
    bool Action(float scaleX, float scaleY, bool minimumSpeed);
    // From the first frame.
    void Start();
    // Back to the state of a gesture fresh from the file, for a preloaded one
    // taken up again.
    void Restart();
    void ResetFrames();
    // Backwards from the current frame, or from the last one when it has run
    // out, to the first, and then it ends.
    void Return();

    // The frame drawn: it stays on the last frame once the gesture has run out.
    const TFrameObj* Drawing() const;
    // The picture frame f is drawn from.
    const TDibObject* PictureOf(const TFrameObj& f) const { return f.OwnDib() ? f.OwnDib() : FImage.get(); }
    int FrameCount() const { return int(FFrames.size()); }

    const QString& GestureName() const { return FGestureName; }
    bool Permanent() const { return FPermanent; }
    void SetPermanent(bool value) { FPermanent = value; }
    bool CanReturn() const { return FCanReturn; }
    bool Returning() const { return FReturning; }
    void SetMustStop(bool value) { FMustStop = value; }
    const QString& PrevGes() const { return FPrevGes; }
    const QString& NextGes() const { return FNextGes; }
    float Dx() const { return FDx; }
    float Dy() const { return FDy; }
    bool EnableReposition() const { return FEnableReposition; }
    void SetEnableReposition(bool value) { FEnableReposition = value; }

private:
    bool HasCurrent() const { return FCurrentIndex >= 0 && FCurrentIndex < FrameCount(); }

    std::vector<TFrameObj> FFrames;
    // The version 3.0 strip the frames are drawn from.
    std::unique_ptr<TDibObject> FImage;
    // The frame the next tick runs: FCurrentIndex when inside the frames.
    int FCurrentIndex = -1;
    int FDrawingIndex = -1;
    int FOrientation = 1;
    uint8_t FStyle = 0;
    bool FMustStop = false;
    bool FReturning = false;
    bool FCanReturn = true;
    QString FPrevGes;
    QString FNextGes;
    float FDx = 0;
    float FDy = 0;
    bool FEnableReposition = true;
    QString FGestureName;
    bool FPermanent = false;
};

}  // namespace kv
