// The marker and the particle emitter through a playing scene: the view
// crossings and the one overlap a marker reports; the emitter's births,
// ageing, fading and deletions, its clones and odd stored intervals, the
// particles it holds through the freed-object notice, and the bounded
// search for a free place.
#include "motion_kinds.h"

#include "objects/motion/bright/dg_obj_bright.h"
#include "objects/motion/marker/dg_obj_marker.h"
#include "objects/motion/particle/dg_obj_particle.h"
#include "scene/object/property_names.h"

namespace kv::test {
namespace {

using MarkerAndParticles = TMotionScene;

TEST_F(MarkerAndParticles, AMarkerReportsCrossingTheViewsLeftOrTopEdgeButNotAJumpByTheView)
{
    const struct {
        const char* Name;
        float X, Y, Dx, Dy;
        bool Active;
        int Runs;
    } cases[] = {
        {"scrolled left across the edge", 10, 300, -30, 0, true, 1},
        {"scrolled back across it", -20, 300, 30, 0, true, 1},
        {"a jump by the whole view", 10, 300, -910, 0, true, 0},
        {"from 0 itself", 0, 300, -5, 0, true, 0},
        {"within the view", 50, 300, -30, 0, true, 0},
        {"across the top edge", 50, 10, 0, -30, true, 1},
        {"across both: the left edge only", 10, 10, -30, -30, true, 1},
        {"inactive", 10, 300, -30, 0, false, 0},
    };
    for (const auto& c : cases) {
        TKindRow f;
        f.View = {800, 600};
        f.Load([&](TDGScene& scene) {
            TDGObjMarker& m = f.Place<TDGObjMarker>(scene, QStringLiteral("M"));
            m.SetPosition(c.X, c.Y);
            f.On(m, msUser, "RaiseString THIS $Value1, \"in view\"");
        });
        auto* m = f.Obj<TDGObjMarker>(QStringLiteral("M"));
        ASSERT_TRUE(m) << c.Name;
        EXPECT_EQ(m->macroUserName, QStringLiteral("OnInView"));
        f.Play();
        Set(*m, pnActive, c.Active);
        f.Scene().EventValues().Value1 = 7;
        m->ChangePosition({c.Dx, c.Dy});
        EXPECT_EQ(f.Reports.count(QStringLiteral("M 0 in view")), c.Runs) << c.Name;
        EXPECT_EQ(f.Reports.size(), c.Runs) << c.Name;
    }
}

TEST_F(MarkerAndParticles, AMarkerRunsOnCollideOnceWhenItFirstOverlapsItsTarget)
{
    Load([&](TDGScene& scene) {
        TDGObjMarker& m = Place<TDGObjMarker>(scene, QStringLiteral("M"));
        m.SetPosition(0, 0);
        m.SetCollision(true);
        m.ChangeCollideObjName(QStringLiteral("T"));
        m.SetPropFromText(u"NameID", u"12");
        On(m, msCollide, "RaiseString THIS 0, \"hit\"");
        TDGObjMarker& t = Place<TDGObjMarker>(scene, QStringLiteral("T"));
        // Touching edges do not count.
        t.SetPosition(20, 0);
    });
    auto* m = Obj<TDGObjMarker>(QStringLiteral("M"));
    auto* t = Obj<TDGObjMarker>(QStringLiteral("T"));
    ASSERT_TRUE(m && t);
    EXPECT_EQ(m->NameID(), 12);
    Play();
    Frames(2);
    EXPECT_TRUE(Reports.isEmpty());
    t->SetPosition(19, 0);
    Frames(3);
    EXPECT_EQ(Reports, QStringList{"M 0 hit"});
    EXPECT_FALSE(m->Collision());
    ExpectRecordRoundTrip(*m);
    // A clone starts its identifier at 0.
    ExpectCloneKeeps(*m, {QStringLiteral("NameID")});
}

// A scene with a model "Leaf" and an emitter "P" of it, set up by `set`.
TDGObjParticle* LoadEmitter(TMotionScene& f, const std::function<void(TDGObjParticle&)>& set = {})
{
    const int picture = f.AddPicture(SheetImage(1, 10, 10));
    f.Load([&](TDGScene& scene) {
        f.Place<TDGObjBright>(scene, QStringLiteral("Leaf"), picture);
        TDGObjParticle& p = f.Place<TDGObjParticle>(scene, QStringLiteral("P"));
        p.SetObjNames({QStringLiteral("Leaf")});
        p.SetPropFromText(u"Region", u"0,0,100,80");
        f.On(p, msUser, "RaiseString THIS 0, \"born\"");
        if (set)
            set(p);
    });
    return f.Obj<TDGObjParticle>(QStringLiteral("P"));
}

int Born(TMotionScene& f)
{
    return int(f.Reports.count(QStringLiteral("P 0 born")));
}

TEST_F(MarkerAndParticles, TheEmittersTimelineBirthsAtMostMaximumFadingAndDeletion)
{
    TDGObjParticle* p = LoadEmitter(*this);
    ASSERT_TRUE(p);
    ExpectOfferedLast(*p, {21, 22, 23, 24, 90, 91, 234, 233, 408, 409});
    Play();
    Frames(9);
    EXPECT_EQ(Born(*this), 0);
    Frames(1);
    ASSERT_EQ(Born(*this), 1);
    std::vector<TDGObjBase*> live = p->Particles();
    ASSERT_EQ(live.size(), 1u);
    TDGObjRef first = live[0];
    EXPECT_EQ(first->ObjName(), QStringLiteral("Leaf_particle"));
    EXPECT_TRUE(first->Visible() && first->Active());
    EXPECT_GE(first->XPos(), 0);
    EXPECT_LT(first->XPos(), 100);
    // The new particle was the scene's current object when OnBorn ran.
    EXPECT_EQ(Scene().CurrentObj(), first.Get());
    Frames(40);
    EXPECT_EQ(Born(*this), 5);
    Frames(40);
    EXPECT_EQ(Born(*this), 5);
    EXPECT_EQ(p->Particles().size(), 5u);
    // Its last ten ticks fade it; it is deleted on its hundredth.
    Frames(10);
    std::vector<int> fade;
    for (int tick = 0; tick < 10; ++tick) {
        Frames(1);
        ASSERT_TRUE(first) << tick;
        fade.push_back(first->Transparent());
    }
    EXPECT_EQ(fade, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
    EXPECT_TRUE(first->WillDeleted());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(p->Particles().size(), 4u);
    // The next birth is on the next interval.
    Frames(9);
    EXPECT_EQ(Born(*this), 6);
    ExpectShownAsDrawn();
}

TEST_F(MarkerAndParticles, SwitchingAndHidingTheEmitterReachItsParticles)
{
    TDGObjParticle* p = LoadEmitter(*this, [](TDGObjParticle& o) { Set(o, pnInterval, 2); });
    ASSERT_TRUE(p);
    Play();
    Frames(6);
    ASSERT_EQ(p->Particles().size(), 3u);
    Set(*p, pnVisible, 0);
    for (TDGObjBase* particle : p->Particles())
        EXPECT_FALSE(particle->Visible());
    Set(*p, pnVisible, 1);
    for (TDGObjBase* particle : p->Particles())
        EXPECT_TRUE(particle->Visible());
    // Off, they stay and stop ageing; on again, they are deleted.
    Set(*p, pnActive, 0);
    const int32_t left = p->Particles()[0]->InternalData();
    Frames(3);
    EXPECT_EQ(p->Particles()[0]->InternalData(), left);
    Set(*p, pnActive, 1);
    Frames(1);
    EXPECT_TRUE(p->Particles().empty());
    EXPECT_EQ(Scene().GetObjectName(QStringLiteral("Leaf_particle")), nullptr);
}

TEST_F(MarkerAndParticles, AClonedEmitterOrAStoredIntervalOf0EmitsWithinAnInterval)
{
    const struct {
        const char* Name;
        const char* Interval;
        bool Clone;
        int Ticks;
    } cases[] = {
        {"a clone of a playing emitter", "10", true, 10},
        {"an interval stored as 0 counts as 1", "0", false, 1},
        {"an interval stored as -4 counts as 1", "-4", false, 1},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjParticle* p = LoadEmitter(
            f, [&](TDGObjParticle& o) { o.SetPropFromText(u"Interval", QString::fromLatin1(c.Interval)); });
        ASSERT_TRUE(p) << c.Name;
        f.Play();
        TDGObjParticle* emitter = p;
        if (c.Clone) {
            f.Frames(3);
            emitter = dynamic_cast<TDGObjParticle*>(f.Scene().NewFrom(p));
            ASSERT_TRUE(emitter) << c.Name;
            Set(*p, pnActive, 0);
            EXPECT_TRUE(emitter->Particles().empty()) << c.Name;
        }
        f.Frames(c.Ticks);
        EXPECT_EQ(emitter->Particles().size(), 1u) << c.Name;
    }
}

TEST_F(MarkerAndParticles, ParticlesAndEmittersAreHeldThroughTheFreedObjectNotice)
{
    TDGObjParticle* p = LoadEmitter(*this, [](TDGObjParticle& o) { Set(o, pnInterval, 1); });
    ASSERT_TRUE(p);
    Play();
    Frames(3);
    std::vector<TDGObjBase*> live = p->Particles();
    ASSERT_EQ(live.size(), 3u);
    // A particle freed by a script leaves the emitter's list.
    Scene().DeleteThis(live[0]);
    const TDGObjRef gone = live[0];
    Frames(1);
    EXPECT_FALSE(gone);
    // One more was born meanwhile, after the two left, oldest first (it may
    // take the freed one's memory, so it is told by its place, not its address).
    const std::vector<TDGObjBase*> after = p->Particles();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(std::vector<TDGObjBase*>(after.begin(), after.begin() + 2),
              std::vector<TDGObjBase*>({live[1], live[2]}));
    // Forgotten when the scene starts again, they stay in the scene and
    // their freeing reaches no emitter.
    p->BeforePlay();
    EXPECT_TRUE(p->Particles().empty());
    for (TDGObjBase* particle : {live[1], live[2]})
        Scene().DeleteThis(particle);
    Frames(1);
    // The emitter freed first, its particles live on and are freed later.
    TDGObjRef born = p->Particles().at(0);
    Scene().DeleteThis(p);
    Frames(1);
    EXPECT_TRUE(born);
    Scene().DeleteThis(born.Get());
    Frames(1);
    EXPECT_FALSE(born);
}

TEST_F(MarkerAndParticles, TheWritersBoundsTheMaximumsCapAndTheFreePlaceSearchEnds)
{
    ExpectWritesRead<TDGObjParticle>({
        {"Maximum 1 gives 2", pnMaximum, 1, 2},
        {"a Maximum past what a frame carries", pnMaximum, 5000, TDGObjParticle::MostParticles},
        {"Interval 0 gives 1", pnInterval, 0, 1},
        {"LifeTime -3 gives 0", pnLifeTime, -3, 0},
    });
    // A region full of particles: the search gives up after its tries.
    TDGObjParticle* p = LoadEmitter(*this, [](TDGObjParticle& o) {
        Set(o, pnInterval, 1);
        Set(o, pnLifeTime, 0);
        o.SetPropFromText(u"Max", u"30000");
        o.SetPropFromText(u"Region", u"0,0,5,5");
    });
    ASSERT_TRUE(p);
    Play();
    Frames(TDGObjParticle::MostParticles + 20);
    EXPECT_EQ(p->Particles().size(), size_t(TDGObjParticle::MostParticles));
    ASSERT_TRUE(Scene().CurrentObj());
    const double x = Number(*p, pnGetObjX);
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 5);
    ExpectRecordRoundTrip(*p);
    ExpectCloneKeeps(*p);
}

}  // namespace
}  // namespace kv::test
