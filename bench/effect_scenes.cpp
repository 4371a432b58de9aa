// Frames of real effect scenes, built from the motion kinds through the
// scene's writer and the factory and played by the player headless (fixed
// seed; 100 frames to warm up, 1,000 measured, p50 and p95), at 1280 x 800
// and 1920 x 1080, each timed these ways in the same run:
// - played: from the tick to the renderer's finished picture;
// - onethread: the same, the frame replayed on one render thread, as a
//   two-core machine would have it;
// - twobands: the same, heavy frames cut into two bands at most;
// - cost: as onethread, with the renderer's estimate of each frame
//   (estimate_ms) beside the render thread's processor time (cpu_ms),
//   means over the frames, the estimate choosing where bands pay;
// - ui: the UI thread's share, the tick's passes and their recording until
//   the frame is handed over (goal p95 2 ms in every scene);
// - plain: the same scene's passes drawn straight into one bitmap on the UI
//   thread (over 50 frames for the turned strips of the distortions, which
//   take a fifth of a second a frame there).
// Scenes: line distortions; skews; three star fields of 200; particles
// (maximum 100, one a tick, falling); 40 colliding sprites with alpha; and a
// mixed lesson (background, two running strips, a full-screen merge, 20
// sprites, a star field, two distortions), whose played frame has the goal
// p95 5 ms at 1280 x 800, a sixth of the tick.
// The particles and the sprites are watched over the warm-up: a scene whose
// particles are not all born, or whose sprites stand still or never hit one
// another, fails with what it missed instead of timing less work.

#include "graphics/image/dib_object.h"
#include "objects/motion/background/dg_obj_background.h"
#include "objects/motion/distort/dg_obj_distort.h"
#include "objects/motion/particle/dg_obj_particle.h"
#include "objects/motion/register_motion_objects.h"
#include "objects/motion/stars/dg_obj_stars.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/macro_list.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "support/bench_pictures.h"
#include "support/bench_player.h"
#include "support/frame_timelines.h"
#include "support/frame_timing.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kv;
using namespace kv::bench;

using TLines = std::vector<std::pair<const char16_t*, QString>>;

// The scene being written: pictures of its table and objects of the
// registered kinds, set up by their property lines as a scene file holds them.
struct TWriting {
    TDGScene& Scene;
    const TObjectRegistry& Registry;
    QSize Size;

    int Picture(const QImage& image) { return Scene.AddDib(kv::bench::Picture(image), {}); }

    TDGObjBase& Add(uint8_t kind, int picture, float x, float y, const TLines& lines = {})
    {
        std::unique_ptr<TDGObjBase> obj = Registry.Find(kind)->CreateBlank();
        obj->Create();
        obj->SetObjName(QStringLiteral("O%1").arg(Scene.ObjectList().size()));
        obj->ChangeParent(&Scene);
        if (picture >= 0) {
            obj->SetID(int16_t(picture));
            obj->ChangeDibObject(Scene.GetDib(picture));
        }
        obj->SetPosition(x, y);
        for (const auto& [key, value] : lines)
            obj->SetPropFromText(QStringView(key), value);
        TDGObjBase& added = *obj;
        Scene.AddObject(std::move(obj));
        return added;
    }

    // A line distortion of the picture with a wave of 12 pixels.
    TDGObjBase& Distortion(uint8_t kind, int picture, float x, float y, const TLines& lines = {})
    {
        TDGObjBase& obj = Add(kind, picture, x, y, lines);
        auto& distort = static_cast<TDGObjDistort&>(obj);
        const TLinePoint waves = Waves();
        for (int i = 0; i < int(waves.size()); ++i)
            distort.SetLineEntry(i, waves[size_t(i)]);
        distort.SetMaxPoint(314);
        distort.SetLineIncrease(3);
        distort.Changed();
        return obj;
    }

    TDGObjBase& Stars(float x, float y, int w, int h)
    {
        TDGObjBase& field = Add(TDGObjStars::Kind, -1, x, y, {{u"NumStar", QStringLiteral("200")}});
        field.SetSize(w, h);
        return field;
    }
};

// A scene of the effect kinds loaded into a started player whose clock the
// benchmark moves.
struct TEffectPlayer : TBenchPlayer {
    TEffectPlayer(QSize size, const std::function<void(TWriting&)>& place)
    {
        registerMotionObjects(registry);
        TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
        scene.SetDesigning(true);
        scene.SetDibAttr(size.width(), size.height());
        scene.SetViewTo(size.width(), size.height());
        TWriting writing{scene, registry, size};
        place(writing);
        const QString file = dir.filePath(QStringLiteral("effects.gmf"));
        scene.SaveToFile(file);
        player.LoadFromFile(file);
        player.MainScene().RandomSource().seed(1);
        Start();
    }
};

using TPlace = std::function<void(TWriting&)>;

void DistortionScene(TWriting& w)
{
    const int strip = w.Picture(Strip());
    w.Add(TDGObjBackground::Kind, -1, 0, 0, {{u"Color", QStringLiteral("$00604020")}})
        .SetSize(w.Size.width(), w.Size.height());
    w.Distortion(TDGObjDistortX::Kind, strip, 60, 60, {{u"DX", QStringLiteral("1")}});
    w.Distortion(TDGObjDistortY::Kind, strip, 100, 360,
                 {{u"Mask", QStringLiteral("0.2,1,0,1,")}, {u"Angle", QStringLiteral("8")}});
}

void SkewScene(TWriting& w)
{
    const int ball = w.Picture(SoftBall(160));
    const int strip = w.Picture(Strip());
    w.Add(41, strip, 40, 40,
          {{u"Min", QStringLiteral("-30")}, {u"Max", QStringLiteral("30")}, {u"Duration", QStringLiteral("40")}});
    for (int i = 0; i < 10; ++i)
        w.Add(41, ball, float(80 + 110 * i), float(380 + 30 * (i % 3)),
              {{u"Orient", QString::number(i % 2)},
               {u"Min", QStringLiteral("-20")},
               {u"Max", QStringLiteral("20")},
               {u"Duration", QString::number(20 + i)},
               {u"Turbulent", QString::number(i % 3 == 0)}});
}

void StarScene(TWriting& w)
{
    const int width = w.Size.width(), height = w.Size.height();
    for (int k = 0; k < 3; ++k) {
        TDGObjBase& field = w.Stars(0, 0, width, height);
        field.SetPropFromText(u"Orient", QString::number(k % 2));
        field.SetPropFromText(u"Turbulent", QString::number(k == 2));
    }
}

// The most particles alive: they live longer than it takes to bear them
// all, one a tick, so that the maximum holds them.
constexpr int MostParticles = 100;

// Falling drops born all over the scene, each a sprite of its own.
void ParticleScene(TWriting& w)
{
    const int ball = w.Picture(SoftBall(48));
    const QString region = QStringLiteral("0,0,%1,%2").arg(w.Size.width()).arg(w.Size.height());
    w.Add(12, ball, 0, 0, {{u"Visible", QStringLiteral("0")}, {u"DY", QStringLiteral("2")}, {u"Region", region}})
        .SetObjName(QStringLiteral("Drop"));
    w.Add(TDGObjParticle::Kind, -1, float(w.Size.width() / 2), float(w.Size.height() / 2),
          {{u"Max", QString::number(MostParticles)},
           {u"Interval", QStringLiteral("1")},
           {u"LifeTime", QString::number(MostParticles * 3 / 2)},
           {u"Fade", QStringLiteral("1")},
           {u"ObjNames", QStringLiteral("Drop")},
           {u"Region", region}});
}

const QString SpriteName = QStringLiteral("Sprite");

// Sprites of a 96-pixel picture drifting inside the whole scene, colliding
// with one another. They start apart, in cells of eight across and five
// down: two that started on top of one another would hit each other every
// tick and stand still.
void Sprites(TWriting& w, int count, int picture)
{
    const int width = w.Size.width() - 96, height = w.Size.height() - 96;
    const QString region = QStringLiteral("0,0,%1,%2").arg(width).arg(height);
    for (int i = 0; i < count; ++i)
        w.Add(12, picture, float(i % 8 * (width / 8)), float(i / 8 * (height / 5)),
              {{u"DX", QString::number(1 + i % 4)},
               {u"DY", QString::number(1 + i % 3)},
               {u"Region", region},
               {u"Return", QStringLiteral("1")},
               {u"AlphaSens", QStringLiteral("1")},
               {u"Collided", QStringLiteral("1")},
               // Any sprite is hit, not only a named one.
               {u"NegCollide", QStringLiteral("0")}})
            .SetObjName(SpriteName + QString::number(i));
}

void SpriteScene(TWriting& w)
{
    Sprites(w, 40, w.Picture(SoftBall(96)));
}

void MixedLesson(TWriting& w)
{
    const int width = w.Size.width(), height = w.Size.height();
    const int back = w.Picture(Backdrop(width, height));
    const int strip = w.Picture(Strip());
    const int cover = w.Picture(Cover(width, height));
    w.Add(TDGObjBackground::Kind, -1, 0, 0, {{u"Color", QStringLiteral("$00302010")}}).SetSize(width, height);
    w.Add(10, back, 0, 0, {{u"DX", QStringLiteral("2")}});
    w.Add(11, strip, 0, float(height - 256), {{u"DY", QStringLiteral("1")}});
    w.Add(21, cover, 0, 0,
          {{u"MinTrans", QStringLiteral("10")},
           {u"MaxTrans", QStringLiteral("60")},
           {u"Dt", QStringLiteral("2")},
           {u"Return", QStringLiteral("1")}});
    Sprites(w, 20, w.Picture(SoftBall(96)));
    w.Stars(0, 0, width, height / 2);
    w.Distortion(TDGObjDistortX::Kind, strip, 80, 120);
    w.Distortion(TDGObjDistortY::Kind, strip, float(width - 1100), float(height - 400));
}

// --- what the scenes claim, watched over the warm-up ---

// A scene's claim: Watch sees the scene after each warm-up frame, Broken
// then tells what the scene did not do (nothing when it did it), with what
// it counted beside the figures.
class TClaim {
public:
    virtual ~TClaim() = default;
    virtual void Watch(TDGScene& /*scene*/) {}
    virtual std::string Broken(TDGScene& scene, benchmark::UserCounters& counted) const = 0;
};

class TNoClaim final : public TClaim {
public:
    std::string Broken(TDGScene& /*scene*/, benchmark::UserCounters& /*counted*/) const override { return {}; }
};

// A sprite's drift as scripts read it: its steps and its region's edges.
struct TDrift {
    double Dx, Dy, Left, Top, Right, Bottom;
};

TDrift DriftOf(TDGObjBase& sprite)
{
    // The drift's script properties are numbered in this order from DX on.
    constexpr uint16_t DX = 19;
    double v[6] = {};
    QString text;
    TDGObjBase* unused = nullptr;
    for (uint16_t n = 0; n < 6; ++n)
        sprite.GetValue(uint16_t(DX + n), v[n], text, unused);
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

// The emitter has borne its maximum of particles, one a tick, and shows them all.
class TParticlesBorn final : public TClaim {
public:
    std::string Broken(TDGScene& scene, benchmark::UserCounters& counted) const override
    {
        for (const auto& obj : scene.ObjectList()) {
            auto* emitter = dynamic_cast<TDGObjParticle*>(obj.get());
            if (!emitter)
                continue;
            const std::vector<TDGObjBase*> live = emitter->Particles();
            const auto shown = std::count_if(live.begin(), live.end(), [](TDGObjBase* p) { return p->Visible(); });
            counted["particles"] = double(live.size());
            if (int(live.size()) == MostParticles && shown == MostParticles)
                return {};
            return std::to_string(live.size()) + " particles live and " + std::to_string(shown) + " shown, not " +
                std::to_string(MostParticles);
        }
        return "no particle emitter";
    }
};

// The named sprites move: none stands still in half of the frames (a hit
// holds a sprite for a tick, and two that hit deeper than a step hold each
// other for a while); they turn back away from their region's edges, where
// only another sprite sends them; and their pixel test is the
// alpha-sensitive one: some pairs overlap by their rectangles with no solid
// pixel in common.
class TSpritesCollide final : public TClaim {
public:
    void Watch(TDGScene& scene) override
    {
        std::vector<TDGObjBase*> sprites;
        for (const auto& obj : scene.ObjectList())
            if (obj->Style() == 12 && obj->ObjName().startsWith(SpriteName))
                sprites.push_back(obj.get());
        std::vector<TSeen> seen;
        for (size_t i = 0; i < sprites.size(); ++i) {
            TDGObjBase& sprite = *sprites[i];
            const TDrift drift = DriftOf(sprite);
            TSeen is{sprite.XPos(), sprite.YPos(), drift.Dx, drift.Dy, 0};
            if (sprites.size() == FLast.size()) {
                const TSeen& was = FLast[i];
                is.Still = was.Still + (was.X == is.X && was.Y == is.Y);
                const auto inside = [](double at, double step, double low, double high) {
                    return at > low + std::abs(step) && at < high - std::abs(step);
                };
                if ((was.Dx * is.Dx < 0 && inside(is.X, is.Dx, drift.Left, drift.Right - sprite.Width())) ||
                    (was.Dy * is.Dy < 0 && inside(is.Y, is.Dy, drift.Top, drift.Bottom - sprite.Height())))
                    ++FHits;
            }
            seen.push_back(is);
        }
        for (size_t i = 0; i < sprites.size(); ++i)
            for (size_t j = i + 1; j < sprites.size(); ++j)
                if (sprites[i]->LocalRect().IntersectsWith(sprites[j]->LocalRect()) &&
                    !sprites[i]->IsCollidedWith(sprites[j]))
                    ++FPassedClear;
        FLast = std::move(seen);
    }

    std::string Broken(TDGScene& /*scene*/, benchmark::UserCounters& counted) const override
    {
        if (FLast.empty())
            return "no sprites";
        const int still = std::max_element(FLast.begin(), FLast.end(), [](const TSeen& a, const TSeen& b) {
                              return a.Still < b.Still;
                          })->Still;
        counted["most_still"] = still;
        counted["hits"] = FHits;
        counted["clear_overlaps"] = FPassedClear;
        if (still >= WarmUp / 2 || FHits == 0 || FPassedClear == 0)
            return "a sprite standing still " + std::to_string(still) + " frames, " + std::to_string(FHits) +
                " hits between sprites, " + std::to_string(FPassedClear) + " overlaps through clear pixels";
        return {};
    }

private:
    struct TSeen {
        float X, Y;
        double Dx, Dy;
        int Still;
    };
    std::vector<TSeen> FLast;
    int FHits = 0, FPassedClear = 0;
};

using TMakeClaim = std::function<std::unique_ptr<TClaim>()>;

// A scene of the benchmark: how it is written, what it claims, and whether
// it draws turned strips, which the plain way draws slowly.
struct TEffectScene {
    const char* Name;
    TPlace Place;
    TMakeClaim Claim;
    bool TurnedStrips;
};

template <class TKind> TMakeClaim Claim()
{
    return [] { return std::make_unique<TKind>(); };
}

// The frame timed by `frame`, with the scene's claim watched over the
// warm-up and judged after it.
void MeasureScene(benchmark::State& state, TEffectPlayer& p, const TMakeClaim& makeClaim,
                  const std::function<double(int)>& frame)
{
    const std::unique_ptr<TClaim> claim = makeClaim();
    TDGScene& scene = p.player.MainScene();
    Measure(
        state,
        [&](int n) {
            const double seconds = frame(n);
            if (n < WarmUp)
                claim->Watch(scene);
            return seconds;
        },
        [&] { return claim->Broken(scene, state.counters); });
}

// The player's frame, from the tick to the finished picture, in bands as
// the renderer chooses them, at most `bands`.
void PlayedIn(benchmark::State& state, QSize size, const TEffectScene& scene, TBanding banding, int bands)
{
    TEffectPlayer p(size, scene.Place);
    p.player.Renderer().SetBanding(banding);
    p.player.Renderer().SetMostBands(bands);
    TTimelines timelines(p.player.Renderer());
    MeasureScene(state, p, scene.Claim, [&](int) {
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        p.player.Renderer().Wait();
        const double seconds = Seconds(start);
        timelines.Keep(seconds);
        return seconds;
    });
}

void Played(benchmark::State& state, QSize size, const TEffectScene& scene)
{
    PlayedIn(state, size, scene, TBanding::Auto, TFrameRenderer::MaxBands);
}

void OneThread(benchmark::State& state, QSize size, const TEffectScene& scene)
{
    PlayedIn(state, size, scene, TBanding::Never, 1);
}

void TwoBands(benchmark::State& state, QSize size, const TEffectScene& scene)
{
    PlayedIn(state, size, scene, TBanding::Auto, 2);
}

// The estimate against what the frame cost the render thread, drawn in one
// band; the timeline that measures it is not free, so the frame is timed
// apart from the other ways.
void Cost(benchmark::State& state, QSize size, const TEffectScene& scene)
{
    TEffectPlayer p(size, scene.Place);
    TFrameRenderer& renderer = p.player.Renderer();
    renderer.SetBanding(TBanding::Never);
    renderer.SetTimeline(true);
    double estimate = 0, cpu = 0;
    int frames = 0;
    MeasureScene(state, p, scene.Claim, [&](int n) {
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        const TFrameTimeline* timeline = renderer.Timeline();
        const double seconds = Seconds(start);
        if (n >= WarmUp && timeline->Drawn()) {
            estimate += timeline->Estimate;
            for (const TBandStamps& band : timeline->Bands)
                cpu += std::chrono::duration<double, std::milli>(band.Cpu).count();
            ++frames;
        }
        return seconds;
    });
    renderer.SetTimeline(false);
    state.counters["estimate_ms"] = frames ? estimate / frames : 0;
    state.counters["cpu_ms"] = frames ? cpu / frames : 0;
}

// The UI thread's share: the tick until the frame is handed over, with the
// renderer idle when it starts.
void UiThread(benchmark::State& state, QSize size, const TEffectScene& scene)
{
    TEffectPlayer p(size, scene.Place);
    MeasureScene(state, p, scene.Claim, [&](int) {
        p.player.Renderer().Wait();
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        return Seconds(start);
    });
}

// The same scene the plain way: its passes straight into one bitmap.
// Strips drawn turned take Qt's threaded span fills there once a strip (a
// turned picture is filled span by span, and Qt's pool splits the spans of
// a tall enough fill from a thread outside it, and waits), a fifth of a
// second a frame; such a scene is measured over PlainStripFrames frames,
// after a warm-up played through the player (which brings the scene to the
// same frame) but for its last PlainStripWarmUp frames.
constexpr int PlainStripFrames = 50, PlainStripWarmUp = 10;

void DrawnPlain(benchmark::State& state, QSize size, const TEffectScene& scene)
{
    TEffectPlayer p(size, scene.Place);
    TDGDibContext plain(size.width(), size.height());
    TDGScene& main = p.player.MainScene();
    MeasureScene(state, p, scene.Claim, [&](int n) {
        if (scene.TurnedStrips && n < WarmUp - PlainStripWarmUp) {
            p.Tick();
            p.player.Renderer().Wait();
            return 0.0;
        }
        const auto start = std::chrono::steady_clock::now();
        plain.BeginScene();
        plain.Clear();
        main.DoAction(&plain);
        main.DoDraw(&plain);
        plain.EndScene();
        return Seconds(start);
    });
}

const bool Registered = [] {
    const TEffectScene scenes[] = {
        {"Distortions", DistortionScene, Claim<TNoClaim>(), true},
        {"Skews", SkewScene, Claim<TNoClaim>(), false},
        {"StarFields", StarScene, Claim<TNoClaim>(), false},
        {"Particles", ParticleScene, Claim<TParticlesBorn>(), false},
        {"Sprites", SpriteScene, Claim<TSpritesCollide>(), false},
        {"MixedLesson", MixedLesson, Claim<TSpritesCollide>(), false},
    };
    using TRun = void (*)(benchmark::State&, QSize, const TEffectScene&);
    const std::pair<const char*, TRun> ways[] = {{"played", Played},     {"onethread", OneThread},
                                                 {"twobands", TwoBands}, {"cost", Cost},
                                                 {"ui", UiThread},       {"plain", DrawnPlain}};
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        for (const TEffectScene& scene : scenes) {
            for (const auto& [way, wayRun] : ways) {
                // A structured binding is not captured by every compiler.
                const TRun run = wayRun;
                const bool few = run == DrawnPlain && scene.TurnedStrips;
                const std::string name = std::string("BM_Effect") + scene.Name + "/" + way + "/" +
                    std::to_string(size.width()) + "x" + std::to_string(size.height());
                benchmark::RegisterBenchmark(
                    name.c_str(), [size, scene, run](benchmark::State& state) { run(state, size, scene); })
                    ->Iterations(few ? PlainStripFrames : Measured)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
