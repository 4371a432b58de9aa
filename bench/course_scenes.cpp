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

#include "support/course_player.h"
#include "support/frame_timing.h"

#include <QDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using namespace kv;
using namespace kv::bench;

constexpr double PlayedGoalMs = 5, UiGoalMs = 2;

void Goal(benchmark::State& state, double goal)
{
    state.counters["goal_p95_ms"] = goal;
}

void Played(benchmark::State& state, const QString& scene)
{
    TCoursePlayer p(scene, QSize(1280, 800));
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
    TCoursePlayer p(scene, QSize(1280, 800));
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
            benchmark::RegisterBenchmark(name.c_str(),
                                         [scene, run](benchmark::State& state) { run(state, scene); })
                ->Iterations(Measured)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
