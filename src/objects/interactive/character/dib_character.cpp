// The engine's file, gestures and settings; playing is in
// dib_character_play.cpp, drawing in dib_character_draw.cpp.

#include "objects/interactive/character/dib_character.h"

#include "graphics/text/case_fold.h"
#include "objects/interactive/character/gesture.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Both scale setters clamp to this range, so a factor never reaches zero or goes negative;
// mirroring is left to the flip factors. SetScaleX(-2) stores 0.01 and SetScaleX(9) stores 5.
constexpr float MinScale = 0.01f, MaxScale = 5;

}  // namespace

// Defined here, where gesture.h is included, because the header only declares TGesture and the
// unique_ptr members need the whole type.
TDibCharacter::TDibCharacter() = default;

TDibCharacter::~TDibCharacter()
{
    ReleaseGesture();
}

bool TDibCharacter::SameGestureName(QStringView a, QStringView b)
{
    return SameTextIgnoringCase(a, b);
}

const TCharFileHeader& TDibCharacter::Header() const
{
    // Returned by reference, so the empty header must outlive the call.
    static const TCharFileHeader none;
    return FFile ? FFile->Header() : none;
}

void TDibCharacter::Log(const QString& message)
{
    // Stored before the handler runs, so a handler that asks for LastError sees this message.
    FLastError = message;
    if (OnLog)
        OnLog(message);
}

void TDibCharacter::ClearGestures()
{
    // FGesture may point into FPermanentGestures or at FResGesture, so it goes before them.
    // Position, scale, angle, boundary and LastError stay as they are.
    ReleaseGesture();
    FPermanentGestures.clear();
    FResGesture.reset();
    FCommands.clear();
    FFile.reset();
    FReported.clear();
    FActive = false;
    FCurCommand.clear();
    FCurCommandIdx = 0;
}

bool TDibCharacter::LoadFromFile(const QString& fileName)
{
    ClearGestures();
    FLastError.clear();
    auto file = std::make_unique<TCharFile>();
    if (!file->Open(fileName)) {
        Log(file->LastError());
        return false;
    }
    FFile = std::move(file);
    // ReadGesture and ChainStart index this by directory entry, so it must have its full size
    // before LoadRestPose reads.
    FReported.assign(FFile->Gestures().size(), false);
    if (!LoadRestPose()) {
        ClearGestures();
        return false;
    }
    // No gesture is current yet, so this ticks the rest gesture once.
    StepGesture();
    FActive = true;
    return true;
}

std::unique_ptr<TGesture> TDibCharacter::ReadGesture(int index, const QString& name, bool permanent,
                                                     bool canReturn)
{
    TGestureRecord record;
    if (!FFile->ReadGesture(index, record)) {
        // A damaged record stays damaged: it is told once, not on every play.
        if (!FReported[size_t(index)])
            Log(FFile->LastError());
        FReported[size_t(index)] = true;
        return nullptr;
    }
    return std::make_unique<TGesture>(std::move(record), name, canReturn, permanent);
}

bool TDibCharacter::LoadRestPose()
{
    const int index = IndexOfGesture(RestPoseName);
    // A file without a rest gesture still loads; FResGesture then stays null.
    if (index < 0)
        return true;
    // The rest gesture may return whatever its entry says.
    FResGesture = ReadGesture(index, RestPoseName, true, true);
    if (!FResGesture)
        return false;
    FResGesture->Start();
    FCurCommand = RestPoseName;
    FCurCommandIdx = 0;
    return true;
}

int TDibCharacter::IndexOfGesture(QStringView name) const
{
    if (!FFile)
        return -1;
    const auto& gestures = FFile->Gestures();
    // With duplicate names the first entry wins.
    for (size_t i = 0; i < gestures.size(); ++i) {
        if (SameGestureName(gestures[i].giName, name))
            return int(i);
    }
    return -1;
}

void TDibCharacter::CreatePermanetGestures(const QString& names)
{
    // A current gesture among them goes on playing, no longer preloaded.
    for (auto& g : FPermanentGestures) {
        // The object itself does not move, only its ownership, so FGesture stays valid when the
        // list is cleared below.
        if (g.get() == FGesture) {
            g->SetPermanent(false);
            FOwnedGesture = std::move(g);
        }
    }
    FPermanentGestures.clear();
    if (!FFile)
        return;
    // Skips names not in the directory and those already preloaded, so overlapping neighbours are
    // read once.
    const auto preload = [this](QStringView name) {
        const int index = IndexOfGesture(name);
        if (index < 0)
            return;
        const QString& giName = FFile->Gestures()[size_t(index)].giName;
        for (const auto& g : FPermanentGestures) {
            if (SameGestureName(g->GestureName(), giName))
                return;
        }
        if (auto g = ReadGesture(index, giName, true, FFile->Gestures()[size_t(index)].giEnableReturn))
            FPermanentGestures.push_back(std::move(g));
    };
    for (QStringView part : QStringView(names).trimmed().tokenize(u',')) {
        const QStringView name = part.trimmed();
        const int index = IndexOfGesture(name);
        if (name.isEmpty() || index < 0)
            continue;
        // Only the direct lead-in and follow-up are added, not their own neighbours in turn.
        const TGestureItem item = FFile->Gestures()[size_t(index)];
        preload(item.giName);
        if (!item.PrevGes.isEmpty())
            preload(item.PrevGes);
        if (!item.NextGes.isEmpty())
            preload(item.NextGes);
    }
}

const TGesture* TDibCharacter::CurrentGesture() const
{
    return FGesture ? FGesture : FResGesture.get();
}

int32_t TDibCharacter::Width() const
{
    return RoundHalfEven(double(Header().Width) * FScaleX);
}

int32_t TDibCharacter::Height() const
{
    return RoundHalfEven(double(Header().Height) * FScaleY);
}

void TDibCharacter::SetScaleX(float value)
{
    // std::clamp would let a NaN through, so it is dropped here. While FProportional is set, both
    // factors stay equal.
    if (value == FScaleX || std::isnan(value))
        return;
    FScaleX = std::clamp(value, MinScale, MaxScale);
    if (FProportional)
        FScaleY = FScaleX;
}

void TDibCharacter::SetScaleY(float value)
{
    if (value == FScaleY || std::isnan(value))
        return;
    FScaleY = std::clamp(value, MinScale, MaxScale);
    if (FProportional)
        FScaleX = FScaleY;
}

void TDibCharacter::SetProportional(bool value)
{
    FProportional = value;
    // The X factor wins: 2 and 0.5 become 2 and 2. Switching off changes neither.
    if (value)
        FScaleY = FScaleX;
}

}  // namespace kv
