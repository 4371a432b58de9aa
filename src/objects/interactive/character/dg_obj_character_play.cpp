// The character at play: poses, the tick, idle gestures, random walks and
// guide sounds.

#include "objects/interactive/character/dg_obj_character.h"

#include "objects/interactive/character/dib_character.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace kv {

// Drives the character through a lesson. BeforePlay resets the counters and fixes the default
// pose; after that an Action tick lets the idle habits and guide sounds choose a pose, steps the
// engine, corrects the new position for collisions and gravity, and copies it into the object. A
// guide sound that starts sets FSpeaking, which holds back both habits until DoSoundEndEvent
// clears it. Engine notices reach scripts through CharacterNotify during the step, so the engine
// may have been replaced when the step returns.
int TDGObjCharacter::Random(int bound)
{
    // The scene's seeded source, so that a lesson's idle acts and walks can
    // be played again from a seed; a character in no scene never acts.
    if (bound <= 0 || !FParent)
        return 0;
    return int(FParent->RandomSource().bounded(quint32(bound)));
}

void TDGObjCharacter::SetPose(const QString& value)
{
    // Idle acts and walks play on the engine without touching FPose. If FPose is "Rest" while the
    // engine runs "Wave", asking for "Rest" would otherwise return below and leave "Wave" running.
    if (FDibChar)
        FPose = FDibChar->CurrentCommand();
    if (value == FPose)
        return;
    FPose = value;
    if (FDibChar) {
        if (FForcePlay)
            FDibChar->ForcePlay(value);
        else
            FDibChar->Play(value, false);
    }
    FIdleActing = false;
    FForcePlay = true;
}

void TDGObjCharacter::BeforePlay()
{
    TDGObjBase::BeforePlay();
    FTimeCount = 0;
    FGuideCount = 0;
    if (FDibChar) {
        // Straight to the engine: SetPose(FPose) would overwrite FPose, and with it the reference
        // passed in, with the engine's current command before comparing them.
        FDibChar->ForcePlay(FPose);
        FDibChar->SetBoundary(FBoundary);
        FDibChar->SetMinimumSpeed(FFast);
        UpdateCollideRegion();
    }
    FDefPose = FPose;
    ParseGuides();
}

void TDGObjCharacter::DoSoundEndEvent(int32_t id)
{
    FForcePlay = true;
    SetPose(FDefPose);
    FSpeaking = false;
    TDGObjBase::DoSoundEndEvent(id);
}

void TDGObjCharacter::CharacterNotify(int code)
{
    const uint8_t style = code == TDibCharacter::cnGestureEnded ? msEnd
        : code == TDibCharacter::cnBoundary                     ? msUser
                                                                : 0;
    TMacroList* script = style ? Macro(style) : nullptr;
    if (!script || !FParent)
        return;
    TSceneEventValues& values = FParent->EventValues();
    values.Value1 = 0;
    values.Value2 = 0;
    script->Execute(this, style);
}

void TDGObjCharacter::Action(TDGDibContext&)
{
    if (!FEnabled || !FActive)
        return;
    if (FEnableIdle && !FSpeaking)
        IdleStep();
    // Counts only while guides are on and the figure is not speaking: an interval of 800 tries a
    // sound on the 800th such tick.
    if (FEnableGuide && !FSpeaking && ++FGuideCount >= FGuideInterval)
        PlayGuide();
    TDibCharacter* engine = FDibChar.get();
    if (!engine)
        return;
    const TPointF old{engine->XPos(), engine->YPos()};
    ++FEngineCalls;
    engine->DoAction();
    --FEngineCalls;
    FRetiredEngine.reset();
    // A script of the step loaded another file: the new engine stands where
    // the object does.
    if (FDibChar.get() != engine)
        return;
    if (FCollide) {
        float dx = engine->XPos() - old.X, dy = engine->YPos() - old.Y;
        engine->SetXPos(old.X);
        engine->SetYPos(old.Y);
        TDGObjBase* other = nullptr;
        TCollideEdges edges;
        if (FGravity > 0) {
            // A gesture with no vertical move falls by FGravity each tick, without speeding up;
            // one with its own vertical move keeps that instead.
            if (dy == 0)
                dy = FGravity;
            std::vector<TRectF> platforms;
            if (FParent)
                CollectPlatforms(FParent->ObjectList(), platforms);
            const TPointF corner =
                ApplyGravity(Fx + float(FCollideRegion.left()), Fy + float(FCollideRegion.top()),
                             float(FCollideRegion.width()), float(FCollideRegion.height()), dx, dy, platforms);
            // Turns the body's corner back into the object's position: with a region starting at
            // 30, a corner at 134 puts the engine at 104.
            engine->SetXPos(corner.X - float(FCollideRegion.left()));
            engine->SetYPos(corner.Y - float(FCollideRegion.top()));
            if (FParent)
                other = CheckCollision(FParent->ObjectList(), float(RoundHalfEven(dx)), 0, edges);
        } else if (dx != 0 || dy != 0) {
            edges = Collide(dx, dy, other);
            engine->SetXPos(old.X + dx);
            engine->SetYPos(old.Y + dy);
        }
        if (other && edges)
            CollideAction(other, edges);
    }
    FollowEngine({Fx, Fy});
}

void TDGObjCharacter::FollowEngine(TPointF oldPos)
{
    if (!FDibChar)
        return;
    // Set before PositionChanged, whose override writes Fx and Fy back to the engine and would
    // undo the step with the old values.
    Fx = FDibChar->XPos();
    Fy = FDibChar->YPos();
    if (Fx != oldPos.X || Fy != oldPos.Y)
        PositionChanged(oldPos.X, oldPos.Y, Fx, Fy);
}

void TDGObjCharacter::IdleStep()
{
    if (!FDibChar || FIdleList.isEmpty())
        return;
    if (++FTimeCount < FIdleInterval)
        return;
    // A walk that starts leaves the count, so the next tick decides again.
    if (FEnableGoing && WalkRandom())
        return;
    FTimeCount = 0;
    const QString current = FDibChar->CurrentCommand();
    if (FPlayingTime == 0 && (current == FDefPose || current.isEmpty())) {
        if (Random(1000) % 10 == 0) {
            FDibChar->Play(FIdleList[Random(1000) % FIdleList.size()], false);
            // Counted in decisions, not ticks: while the gesture keeps playing, 3 repeats at an
            // interval of 40 bring the default pose back after 120 ticks.
            FPlayingTime = FRepeatTime;
            FIdleActing = true;
        }
        return;
    }
    if (FDibChar->Playing() && FPlayingTime > 0 && FIdleActing) {
        if (--FPlayingTime == 0)
            FDibChar->Play(FDefPose, false);
        return;
    }
    FPlayingTime = 0;
}

bool TDGObjCharacter::WalkRandom()
{
    const int r = Random(2000) % 255;
    const QString current = FDibChar->CurrentCommand();
    // A walk needs a remainder divisible by 10, 26 of the 255 possible: 30 walks, 35 does not.
    if ((!current.isEmpty() && current != FDefPose) || r % 2 != 0 || r % 5 != 0)
        return false;
    const int middle = FLeftBound + (FRightBound - FLeftBound) / 2;
    const float d = float(Random(FRightBound));
    const float x = FDibChar->XPos();
    if (x > float(middle)) {
        // With bounds 20 and 440 the middle is 230; from 300 a draw of 350 gives -50, which is
        // held at 20.
        FDibChar->SetBoundary(RoundHalfEven(std::max(x - d, float(FLeftBound))));
        FDibChar->Play(FGoLeft, false);
    } else {
        FDibChar->SetBoundary(RoundHalfEven(std::min(x + d, float(FRightBound))));
        FDibChar->Play(FGoRight, false);
    }
    FPlayingTime = 0;
    return true;
}

void TDGObjCharacter::ParseGuides()
{
    FGuideMax = 0;
    if (FGuides.isEmpty())
        return;
    // Empty or unreadable parts count as sound 0: "3,,x" becomes 3, 0, 0.
    for (QStringView part : QStringView(FGuides).tokenize(u',')) {
        if (FGuideMax == 255)
            break;
        // The format keeps a byte: 300 is sound 44.
        FGuideList[size_t(FGuideMax++)] = uint8_t(part.trimmed().toInt());
    }
}

void TDGObjCharacter::PlayGuide()
{
    // Restarted even if no sound plays, so the next try is a full interval away.
    FGuideCount = 0;
    if (FGuideMax == 0)
        return;
    const int a = Random(FGuideMax);
    TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    // The figure speaks only if a sound has started, since the end of a sound is what brings back
    // the default pose.
    if (scene && scene->PlaySoundItem(FGuideList[size_t(a)], this, a)) {
        FSpeaking = true;
        FForcePlay = true;
        SetPose(FSpeakingPose);
    }
}

}  // namespace kv
