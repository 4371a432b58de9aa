#pragma once

#include "scene/object/dg_obj_base.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDGScene;
class TPropTextIo;

// An invisible particle emitter. Every Interval ticks, while fewer than
// Maximum of its particles live, it clones one of the scene objects named
// in ObjNames, chosen at random, places the clone (named after its model
// with "_particle") at a random point of its region, shows and starts it,
// gives it LifeTime ticks and runs its user script, "OnBorn". Each tick it
// ages its live particles, fades them over their last ten ticks (Faded) and
// hands them to the scene's deferred deletion at the end of their life.
// The particles are ordinary scene objects of their model's kind.
//
// The emitter holds its particles through the freed-object notice: one the
// scene frees drops out of the list, and the particles never refer back to
// it, so freeing the emitter first reaches nothing.
class TDGObjParticle final : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 32;
    // The most particles alive at once, whatever Maximum says: each is a
    // scene object of its own, and a frame of 30 ms carries about this many
    // clones with their scripts and free-place searches.
    static constexpr int16_t MostParticles = 200;
    // Draws of the free-place search before it settles for the last one.
    static constexpr int FreePlaceTries = 100;

    TDGObjParticle();
    explicit TDGObjParticle(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    // The settings; no particles of its own, the first birth an interval away.
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // Switched on, its live particles are deleted.
    void ChangeActive(bool value) override;
    // Its live particles are shown and hidden with it.
    void ChangeVisible(bool value) override;
    // The script command Clear: every live particle deleted.
    void ClearContents() override { ClearAll(); }
    // The live particles forgotten (they stay in the scene); the first
    // birth an interval away.
    void BeforePlay() override;
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& /*context*/) override {}
    // The region scrolls with it unless it is Locked.
    void ChangePosition(TPointF delta) override;
    bool MouseMove(float /*x*/, float /*y*/) override { return false; }
    bool MouseDown(float /*x*/, float /*y*/) override { return false; }
    bool MouseUp(float /*x*/, float /*y*/, TMouseGestureInfo& /*gesture*/) override { return false; }

    // The live particles, oldest first.
    std::vector<TDGObjBase*> Particles();
    // Each live particle handed to the scene's deferred deletion.
    void ClearAll();
    void SetObjNames(const QStringList& names) { FObjNames = names; }

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Every name followed by the separator.
    QString JoinedNames() const;
    // Added to the names so far; empty parts are no names.
    void AddNames(const QString& joined);
    TDGScene* Scene() const;
    // Drops the particles the scene has freed.
    void ForgetFreed();
    void Age();
    void Emit();
    // A free coordinate for the scene's current object along X (or Y).
    float FreePlace(bool alongX);
    double Chance();

    QStringList FObjNames;
    std::vector<TDGObjRef> FObjs;
    int16_t FInterval = 0;
    int16_t FMax = 0;
    TRectF FRegion;
    int16_t FLifeTime = 0;
    bool FFade = false;
    int16_t FCount = 0;
};

}  // namespace kv
