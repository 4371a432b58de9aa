// Frames of the sample course's own scenes: every scene file of the course
// that the build writes beside the program is played headless by the player
// with the program's kinds and its script engine (fixed seed; 100 frames to
// warm up, 1,000 measured, p50 and p95), at the viewer's size in a
// 1280 x 800 full-screen window. Each is timed two ways:
// - played: from the tick to the renderer's finished picture (goal p95 5 ms,
//   a sixth of the tick);
// - ui: the UI thread's share, the tick's passes and their recording until
//   the frame is handed over (goal p95 2 ms).
// A scene the course gains is measured without a change here.

#include "app/start_up.h"
#include "app/window/main_layout.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"
#include "support/frame_timing.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace kv;
using namespace kv::bench;

constexpr double PlayedGoalMs = 5, UiGoalMs = 2;

QDir CourseFolder()
{
    return QDir(QStringLiteral(KV_BENCH_COURSE_DIR));
}

const TObjectRegistry& Kinds()
{
    static const TObjectRegistry registry = [] {
        TObjectRegistry r;
        RegisterProgramKinds(r);
        return r;
    }();
    return registry;
}

// One course scene playing in a started player whose clock the benchmark
// moves, drawn at the size the window gives the viewer.
struct TCoursePlayer {
    explicit TCoursePlayer(const QString& scene)
    {
        const QRectF viewer = ComputeMainLayout(QSizeF(1280, 800), 32, false).Viewer;
        const QSize size = viewer.size().toSize();
        player.SetDataPath(data.path());
        player.ControlResize(size, QRect(QPoint(std::max(0, -int(viewer.x())), 0), QSize(1280, 768)));
        player.SetTargetSize(size);
        if (player.LoadFromFile(CourseFolder().filePath(scene)) != 0)
            std::fprintf(stderr, "course_scenes: %s is not loaded\n", qPrintable(scene));
        player.MainScene().RandomSource().seed(1);
        player.SetActive(true);
        player.Renderer().Wait();
    }

    void Tick()
    {
        clock.Advance(30);
        player.Tick();
    }

    // What the scenes' scripts write goes here, not into the course.
    QTemporaryDir data;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TDGPlayer player{mixer, engine, Kinds(), clock, TDGPlayer::TFrameTimer::Manual};
};

void Goal(benchmark::State& state, double goal)
{
    state.counters["goal_p95_ms"] = goal;
}

void Played(benchmark::State& state, const QString& scene)
{
    TCoursePlayer p(scene);
    Measure(state, [&](int) {
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        p.player.Renderer().Wait();
        return Seconds(start);
    });
    Goal(state, PlayedGoalMs);
}

void UiThread(benchmark::State& state, const QString& scene)
{
    TCoursePlayer p(scene);
    Measure(state, [&](int) {
        p.player.Renderer().Wait();
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        return Seconds(start);
    });
    Goal(state, UiGoalMs);
}

const bool Registered = [] {
    const std::pair<const char*, void (*)(benchmark::State&, const QString&)> ways[] = {{"played", Played},
                                                                                       {"ui", UiThread}};
    for (const QString& scene : CourseFolder().entryList({QStringLiteral("*.gmf")}, QDir::Files, QDir::Name)) {
        for (const auto& [way, run] : ways) {
            const std::string name = "BM_CourseScene/" + scene.toStdString() + "/" + way;
            benchmark::RegisterBenchmark(name.c_str(), [scene, run](benchmark::State& state) { run(state, scene); })
                ->Iterations(Measured)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
