// The busiest frame of the sample course at its own 800 x 600: the lesson
// "Cộng phân số" read from the generated course and played by the real
// player and script engine, headless, timed from the tick to the finished
// picture. It is kept at its busiest: the burst of sparks never ends (up to
// 24 alive, born, fading and dying), every 60 frames a wrong answer is
// pressed (it sways, its timer runs, the "try again" is spoken) and the
// walker walks to the other of two stones, striding as it goes; the labels,
// title and background stand. Goals of a typical lesson frame: p95 1.5 ms with a few
// objects moving, 3 ms redrawn whole.

#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/motion/particle/dg_obj_particle.h"
#include "objects/motion/register_motion_objects.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "sample_course/course_folder.h"
#include "sample_course/course_layout.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"
#include "support/frame_timing.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

using namespace kv;
using kv::bench::Measure;
using kv::bench::Seconds;

constexpr int Cycle = 60;

struct TLesson {
    QTemporaryDir Dir;
    TManualClock Clock;
    TAudioMixer Mixer{Clock};
    TScriptMacroEngine Engine;
    TObjectRegistry Registry;
    TDGPlayer Player{Mixer, Engine, Registry, Clock, TDGPlayer::TFrameTimer::Manual};

    bool Open()
    {
        registerInteractiveObjects(Registry);
        registerMotionObjects(Registry);
        RegisterTextElements(EquationFactory());
        RegisterStructuredEquationItems(EquationFactory());
        const QString folder = Dir.filePath(QStringLiteral("Data"));
        QString error;
        if (course::WriteSampleCourse(folder, error) != course::TCourseWrite::Written) {
            std::fprintf(stderr, "the sample course was not written: %s\n", qPrintable(error));
            return false;
        }
        Player.SetDataPath(folder);
        if (Player.LoadFromFile(QDir(folder).filePath(QLatin1String(course::Lesson3Scene))) != 0)
            return false;
        Player.SetActive(true);
        Player.Renderer().Wait();
        return true;
    }

    TDGObjBase* Obj(const char* name) { return Player.MainScene().GetObjectName(QString::fromLatin1(name)); }

    // What a pupil and the lesson's scripts set going in frame n.
    void Step(int n)
    {
        TDGObjBase* walker = Obj("Walker");
        if (n == 0)
            Obj("Burst")->ChangeActive(true);
        if (n % Cycle == 0) {
            const QPointF wrong = course::AnswerRects[0].center();
            TMouseGestureInfo gesture;
            Player.GestureDown(wrong);
            Player.GestureUp(wrong, gesture);
            const int stone = (n / Cycle) % 2;
            Player.MainScene().MoveTo(walker, float(course::WalkerStart.x() + stone * course::StoneStep),
                                      float(course::WalkerStart.y()));
        }
    }
};

void LessonFrame(benchmark::State& state)
{
    TLesson lesson;
    if (!lesson.Open()) {
        state.SkipWithError("the lesson did not open");
        return;
    }
    // How busy the frames were: the sparks alive, on average.
    double sparks = 0;
    Measure(state, [&](int n) {
        lesson.Step(n);
        const auto start = std::chrono::steady_clock::now();
        lesson.Clock.Advance(30);
        lesson.Player.Tick();
        lesson.Player.Renderer().Wait();
        const double seconds = Seconds(start);
        sparks += double(static_cast<TDGObjParticle*>(lesson.Obj("Burst"))->Particles().size());
        return seconds;
    });
    state.counters["sparks"] = sparks / (bench::WarmUp + bench::Measured);
}
KV_FRAME_BENCHMARK(LessonFrame);

}  // namespace
