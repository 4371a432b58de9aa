// Frames of real effect scenes, built from the motion kinds through the
// scene's writer and the factory and played by the player headless (fixed
// seed; 100 frames to warm up, 1,000 measured, p50 and p95), at 1280 x 800
// and 1920 x 1080, each timed three ways in the same run:
// - played: from the tick to the renderer's finished picture;
// - ui: the UI thread's share, the tick's passes and their recording until
//   the frame is handed over (goal p95 2 ms in every scene);
// - plain: the same scene's passes drawn straight into one bitmap on the UI
//   thread.
// Scenes: line distortions; skews; three star fields of 200; particles
// (maximum 100, one a tick); 40 colliding sprites with alpha; and a mixed
// lesson (background, two running strips, a full-screen merge, 20 sprites,
// a star field, two distortions), whose played frame has the goal p95 5 ms
// at 1280 x 800, a sixth of the tick.

#include "graphics/image/dib_object.h"
#include "objects/motion/background/dg_obj_background.h"
#include "objects/motion/distort/dg_obj_distort.h"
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
#include "support/frame_timing.h"
#include "support/bench_player.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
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
    w.Add(TDGObjBackground::Kind, -1, 0, 0, {{u"Color", QStringLiteral("$00604020")}}).SetSize(w.Size.width(),
                                                                                            w.Size.height());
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

void ParticleScene(TWriting& w)
{
    const int ball = w.Picture(SoftBall(48));
    w.Add(12, ball, 0, 0, {{u"Visible", QStringLiteral("0")}}).SetObjName(QStringLiteral("Drop"));
    w.Add(32, -1, float(w.Size.width() / 2), float(w.Size.height() / 2),
          {{u"Max", QStringLiteral("100")},
           {u"Interval", QStringLiteral("1")},
           {u"LifeTime", QStringLiteral("90")},
           {u"Fade", QStringLiteral("1")},
           {u"ObjNames", QStringLiteral("Drop")},
           {u"Region", QStringLiteral("0,0,%1,%2").arg(w.Size.width()).arg(w.Size.height())}});
}

// Sprites drifting inside the whole scene, colliding with one another.
void Sprites(TWriting& w, int count, int picture)
{
    const QString region = QStringLiteral("0,0,%1,%2").arg(w.Size.width() - 96).arg(w.Size.height() - 96);
    for (int i = 0; i < count; ++i)
        w.Add(12, picture, float((i * 137) % (w.Size.width() - 96)), float((i * 71) % (w.Size.height() - 96)),
              {{u"DX", QString::number(1 + i % 4)},
               {u"DY", QString::number(1 + i % 3)},
               {u"Region", region},
               {u"Return", QStringLiteral("1")},
               {u"AlphaSens", QStringLiteral("1")},
               {u"Collided", QStringLiteral("1")}});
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
          {{u"MinTrans", QStringLiteral("10")}, {u"MaxTrans", QStringLiteral("60")}, {u"Dt", QStringLiteral("2")},
           {u"Return", QStringLiteral("1")}});
    Sprites(w, 20, w.Picture(SoftBall(96)));
    w.Stars(0, 0, width, height / 2);
    w.Distortion(TDGObjDistortX::Kind, strip, 80, 120);
    w.Distortion(TDGObjDistortY::Kind, strip, float(width - 1100), float(height - 400));
}

// The player's frame, from the tick to the finished picture.
void Played(benchmark::State& state, QSize size, const TPlace& place)
{
    TEffectPlayer p(size, place);
    Measure(state, [&](int) {
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        p.player.Renderer().Wait();
        return Seconds(start);
    });
}

// The UI thread's share: the tick until the frame is handed over, with the
// renderer idle when it starts.
void UiThread(benchmark::State& state, QSize size, const TPlace& place)
{
    TEffectPlayer p(size, place);
    Measure(state, [&](int) {
        p.player.Renderer().Wait();
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        return Seconds(start);
    });
}

// The same scene the plain way: its passes straight into one bitmap.
void DrawnPlain(benchmark::State& state, QSize size, const TPlace& place)
{
    TEffectPlayer p(size, place);
    TDGDibContext plain(size.width(), size.height());
    TDGScene& main = p.player.MainScene();
    Measure(state, [&](int) {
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
    const std::pair<const char*, TPlace> scenes[] = {
        {"Distortions", DistortionScene}, {"Skews", SkewScene},        {"StarFields", StarScene},
        {"Particles", ParticleScene},     {"Sprites", SpriteScene},    {"MixedLesson", MixedLesson},
    };
    const std::pair<const char*, void (*)(benchmark::State&, QSize, const TPlace&)> ways[] = {
        {"played", Played}, {"ui", UiThread}, {"plain", DrawnPlain}};
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        for (const auto& [scene, place] : scenes) {
            for (const auto& [way, run] : ways) {
                const std::string name = std::string("BM_Effect") + scene + "/" + way + "/" +
                                         std::to_string(size.width()) + "x" + std::to_string(size.height());
                benchmark::RegisterBenchmark(name.c_str(),
                                             [size, place, run](benchmark::State& state) { run(state, size, place); })
                    ->Iterations(Measured)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
