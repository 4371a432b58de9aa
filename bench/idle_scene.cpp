// What a scene costs while it stands still: a course scene is played as the
// program plays it (its kinds, its script engine, the course the build
// writes beside it) in a 1920 x 1080 full-screen window, its start-up left
// behind (100 ticks, 3 s: the chime has ended), and then 10 s of ticks are
// run: 333 ticks on a clock moved 30 ms a tick, each tick driven as the
// platform timer drives it, the renderer let finish and its frame-done
// event delivered, as the event loop would between ticks.
//
// Counted: the processor time (each thread's own processor clock) that
// every thread of the process used over the stretch, the UI thread's apart
// from the rest (the render thread and the band threads of the pool), as a
// percent of one core over the 10 s of play; and how many frames the
// renderer handed the viewer to paint. Goal for a still lesson: 0.5 % of a
// core. The menu's stars move, so it is no still scene; it is measured
// beside for what moving dots cost.

#include "platform/thread_cpu_time.h"
#include "support/course_player.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kv;
using namespace kv::bench;

constexpr int SettleTicks = 100, PlayedTicks = 333, TickMs = 30;
constexpr double StillGoalPercent = 0.5;

// The course scene past its start, counting the frames the viewer would be
// asked to paint.
struct TStillPlayer {
    explicit TStillPlayer(const QString& scene) : course(scene, QSize(1920, 1080))
    {
        for (int n = 0; n < SettleTicks; ++n)
            Tick();
        course.player.OnRepaint = [this](const TFrameResult& frame) {
            presented += frame.Damage.isEmpty() ? 0 : 1;
        };
    }

    // A tick; the renderer let finish and its frame-done event delivered.
    void Tick()
    {
        course.Tick();
        course.player.Renderer().Wait();
        QCoreApplication::sendPostedEvents();
    }

    TCoursePlayer course;
    int presented = 0;
};

// Every living thread's processor time, the calling thread's apart.
struct TCpuSplit {
    double Ui = 0, Others = 0;  // nanoseconds
};

TCpuSplit CpuNow()
{
    TCpuSplit split;
    const int64_t self = CurrentThreadId();
    for (const TThreadCpu& t : ThreadsCpuTime())
        (t.Id == self ? split.Ui : split.Others) += double(t.Used.count());
    return split;
}

void Idle(benchmark::State& state, const QString& scene, double goal)
{
    TStillPlayer p(scene);
    double ui = 0, others = 0;
    for (auto _ : state) {
        const TCpuSplit before = CpuNow();
        for (int n = 0; n < PlayedTicks; ++n)
            p.Tick();
        const TCpuSplit after = CpuNow();
        ui += after.Ui - before.Ui;
        others += after.Others - before.Others;
        state.SetIterationTime((after.Ui - before.Ui + after.Others - before.Others) * 1e-9);
    }
    // A percent of one core over the time played.
    const double played = double(state.iterations()) * PlayedTicks * TickMs * 1e6;
    state.counters["cpu_pct"] = 100 * (ui + others) / played;
    state.counters["ui_pct"] = 100 * ui / played;
    state.counters["render_pct"] = 100 * others / played;
    state.counters["presented_per_10s"] = p.presented / double(state.iterations());
    if (goal > 0)
        state.counters["goal_pct"] = goal;
}

const bool Registered = [] {
    const struct {
        const char* name;
        const char* scene;
        double goal;
    } scenes[] = {{"still_lesson", "Lesson1.gmf", StillGoalPercent}, {"menu_stars", "User.gmf", 0}};
    for (const auto& s : scenes) {
        const std::string name = std::string("BM_IdleScene/") + s.name;
        const QString scene = QString::fromLatin1(s.scene);
        const double goal = s.goal;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [scene, goal](benchmark::State& state) { Idle(state, scene, goal); })
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
