// Playing: commands, lead-in chains, returns and the per-tick step.

#include "objects/interactive/character/dib_character.h"

#include "objects/interactive/character/gesture.h"

#include <utility>

namespace kv {

// The handler may call back into the engine and replace or release the current gesture, so
// StepGesture checks again after a notice.
void TDibCharacter::Notify(TNotifyCode code)
{
    if (OnNotify)
        OnNotify(code);
}

void TDibCharacter::Play(const QString& command, bool wait)
{
    // Tested before the queue is touched, so repeating the current name neither queues it nor
    // clears what waits.
    if (SameGestureName(command, FCurCommand))
        return;
    if (wait) {
        FCommands.append(command);
        if (!FGesture)
            PlayNextCommand();
        return;
    }
    FCommands.clear();
    if (FGesture) {
        // Keeps a looping gesture from wrapping again. If the new command cannot start, the old
        // gesture still plays on to its end.
        FGesture->SetMustStop(true);
        if (FGesture->CanReturn()) {
            // The command starts once the return has finished.
            ReturnGesture();
            FCommands = {command};
            return;
        }
    }
    PlayGesture(command);
}

void TDibCharacter::ForcePlay(const QString& command)
{
    if (!SameGestureName(command, FCurCommand))
        PlayGesture(command);
}

// Walks back from the wanted gesture through the lead-in names. If Run has lead-in Walk and Walk
// has lead-in Stand, which has none, the result is Stand; with Stand current it is Walk, and with
// Walk current Run itself. The wanted gesture is not queued.
int TDibCharacter::ChainStart(int index)
{
    if (index < 0)
        return -1;
    const auto& gestures = FFile->Gestures();
    std::vector<bool> seen(gestures.size(), false);
    int at = index;
    seen[size_t(at)] = true;
    while (!gestures[size_t(at)].PrevGes.isEmpty() &&
           !SameGestureName(gestures[size_t(at)].PrevGes, FCurCommand)) {
        const int lead = IndexOfGesture(gestures[size_t(at)].PrevGes);
        // A lead-in not in the file is a name not in it, which plays
        // nothing; a chain that leads back to itself would never meet the
        // current command, and the gesture plays without its lead-in.
        if (lead < 0 || seen[size_t(lead)]) {
            if (!FReported[size_t(index)]) {
                FReported[size_t(index)] = true;
                Log(QStringLiteral("gesture \"%1\": its lead-in \"%2\" %3")
                        .arg(gestures[size_t(index)].giName, gestures[size_t(at)].PrevGes,
                             lead < 0 ? QStringLiteral("is not in the file; it is not played")
                                      : QStringLiteral("leads back to itself; it plays without")));
            }
            return lead < 0 ? -1 : index;
        }
        seen[size_t(lead)] = true;
        at = lead;
    }
    return at;
}

TGesture* TDibCharacter::PrepareGesture(int index)
{
    const TGestureItem& item = FFile->Gestures()[size_t(index)];
    if (SameGestureName(item.giName, RestPoseName)) {
        if (!FResGesture)
            return nullptr;
        FResGesture->SetMustStop(false);
        FCurCommand = RestPoseName;
        FCurCommandIdx = 0;
        return FResGesture.get();
    }
    TGesture* gesture = nullptr;
    for (const auto& g : FPermanentGestures) {
        if (SameGestureName(g->GestureName(), item.giName)) {
            // A preloaded gesture still has the direction and stop flag of its last use.
            g->Restart();
            gesture = g.get();
            break;
        }
    }
    std::unique_ptr<TGesture> read;
    if (!gesture) {
        // Read before the current gesture is released, so a record that fails to read leaves that
        // one playing.
        read = ReadGesture(index, item.giName, false, item.giEnableReturn);
        if (!read)
            return nullptr;
        gesture = read.get();
    }
    FCurCommand = item.giName;
    FCurCommandIdx = index;
    if (read) {
        ReleaseGesture();
        FOwnedGesture = std::move(read);
    }
    return gesture;
}

bool TDibCharacter::StartGesture(int index, bool backwards)
{
    if (index < 0)
        return false;
    TGesture* gesture = PrepareGesture(index);
    if (!gesture)
        return false;
    // A newly read gesture is already in FOwnedGesture and must survive; for a preloaded or rest
    // gesture the previous owned one is freed here.
    if (FOwnedGesture.get() != gesture)
        ReleaseGesture();
    FGesture = gesture;
    ++FGeneration;
    if (backwards)
        gesture->Return();
    else
        gesture->Start();
    return true;
}

bool TDibCharacter::PlayGesture(const QString& name)
{
    return StartGesture(ChainStart(IndexOfGesture(name)), false);
}

bool TDibCharacter::PlayGestureBackwards(const QString& name)
{
    return StartGesture(IndexOfGesture(name), true);
}

void TDibCharacter::ReturnGesture()
{
    // Clearing the name lets Play accept the interrupted command again during the return.
    FCurCommand.clear();
    FCurCommandIdx = 0;
    // A lead-in plays backwards in its stead; one that cannot be read leaves
    // the gesture to return through itself.
    const QString leadIn = FGesture->PrevGes();
    // leadIn is a copy because starting the lead-in can free the gesture that held the name.
    if (!leadIn.isEmpty() && PlayGestureBackwards(leadIn))
        return;
    FGesture->Return();
    ++FGeneration;
}

void TDibCharacter::PlayNextCommand()
{
    // A rest command is dropped while others wait behind it: RestPose, Walk plays Walk, but a last
    // RestPose is kept.
    while (FCommands.size() > 1 && SameGestureName(FCommands.first(), RestPoseName))
        FCommands.removeFirst();
    if (FCommands.isEmpty())
        return;
    const QString command = FCommands.takeFirst();
    PlayGesture(command);
}

void TDibCharacter::ReleaseGesture()
{
    FOwnedGesture.reset();
    FGesture = nullptr;
}

bool TDibCharacter::WalkStep(float dx, float dy)
{
    // A step may land on the boundary but not pass it: with boundary 100 and X 95, dx 5 is taken
    // and dx 10 is not. A refused step drops dy as well.
    if ((dx > 0 && FPos.X + dx > float(FBoundary)) || (dx < 0 && FPos.X + dx < float(FBoundary))) {
        Play(RestPoseName, false);
        Notify(cnBoundary);
        return true;
    }
    FPos.X += dx;
    FPos.Y += dy;
    return false;
}

bool TDibCharacter::StepGesture()
{
    if (!FGesture) {
        // Resting: the rest gesture animates in place.
        if (FResGesture)
            FResGesture->Action(FScaleX, FScaleY, FMinimumSpeed);
        return true;
    }
    // Applies the movement the previous tick left. After a stop at the boundary, the gesture now
    // current plays in place until ResetFrames or Restart allows movement again.
    if (FGesture->EnableReposition() && WalkStep(FGesture->Dx(), FGesture->Dy()) && FGesture)
        FGesture->SetEnableReposition(false);
    Notify(cnStepping);
    if (!FGesture)
        return true;
    if (FGesture->Action(FScaleX, FScaleY, FMinimumSpeed))
        return true;
    if (!FGesture->Returning()) {
        const uint64_t generation = FGeneration;
        Notify(cnGestureEnded);
        // The notice's handler started another gesture: that one goes on.
        if (generation != FGeneration)
            return true;
    }
    // Waiting commands come before a return or a follow-up, which DoAction tries only when this
    // returns false.
    if (!FCommands.isEmpty()) {
        PlayNextCommand();
        return true;
    }
    return false;
}

void TDibCharacter::DoAction()
{
    if (!FActive)
        return;
    const bool stepped = StepGesture();
    FJustAction = stepped;
    if (!stepped && FGesture) {
        if (!FGesture->Returning() && FGesture->CanReturn()) {
            ReturnGesture();
        } else {
            const QString next = FGesture->NextGes();
            // next was copied because this can free its owner. After a forward run FCurCommand
            // still names the finished gesture, so ChainStart does not play it again as the
            // follow-up's lead-in.
            ReleaseGesture();
            if (!next.isEmpty())
                Play(next, false);
        }
    }
    if (!FGesture) {
        FCurCommand = RestPoseName;
        FCurCommandIdx = 0;
        // The stop flag is cleared so that the rest animation can wrap again.
        if (FResGesture)
            FResGesture->SetMustStop(false);
    }
}

}  // namespace kv
