// A lesson scene of 50 labels in a 1280 x 800 view: Vietnamese course text
// with "~" codes in the platform font, five of them with an inline fraction.
// One frame is what the player does on the UI thread: the action pass, then
// the draw pass recorded on the recording surface, and the frame taken. Each
// run plays 100 frames to warm up, then 1,000 measured ones, with one label's
// text changing every frame, or with nothing changing; the counters give the
// 50th and 95th percentile in milliseconds. Beside them: the first layout of
// one such label on a fresh label, as a scene's start lays every label out.

#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_context.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "objects/interactive/register_interactive_objects.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/property_names.h"
#include "scene/object/raw_macro_list.h"
#include "scene/render/recording_surface.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "support/fraction_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kv;
using kv::bench::FractionText;

constexpr int Width = 1280, Height = 800;
constexpr int Labels = 50, WithEquation = 5;
constexpr int WarmUp = 100, Measured = 1000;

QString LabelText(int k)
{
    if (k % (Labels / WithEquation) == 0)
        return QStringLiteral("~BBài %1:~B cả nhà ăn hết ~E").arg(k) +
            FractionText(QString::number(k % 7 + 1), "8") + QStringLiteral("~e quả dưa hấu.");
    return QStringLiteral("~BCâu %1:~B Em hãy ~Ctính nhẩm~C000000 rồi viết kết quả vào ô trống.").arg(k);
}

// A label of the scene, k-th in reading order, before its text is set.
std::unique_ptr<TDGObjLabel> NewLabel(TDGSceneServices& scene, int k)
{
    auto label = std::make_unique<TDGObjLabel>();
    label->SetObjName(QStringLiteral("Label%1").arg(k));
    label->ChangeParent(&scene);
    label->SetPosition(float(k % 5) * 256, float(k / 5) * 80);
    label->SetSize(250, 76);
    label->SetPropsFromText(
        u"FontSize:14\rFontColor:$00402000\rFill:1\rFillColor:$00F0FFFF\rBorderSize:1\rAlign:0\r");
    return label;
}

struct TLabelScene {
    TManualClock Clock;
    TAudioMixer Mixer{Clock};
    TRawMacroEngine Engine;
    TObjectRegistry Registry;
    std::unique_ptr<TDGScene> Scene;
    std::unique_ptr<TRecordingSurface> Surface = std::make_unique<TRecordingSurface>(Width, Height);
    std::unique_ptr<TDGDibContext> Context = TDGDibContext::CreateFrom(Surface.get());
    std::vector<TDGObjLabel*> Shown;

    TLabelScene()
    {
        registerInteractiveObjects(Registry);
        Scene = std::make_unique<TDGScene>(Mixer, Engine, Registry, TCanvasQuality::HighQuality);
        Scene->SetDibAttr(Width, Height);
        Scene->SetViewTo(Width, Height);
        Scene->Canvas().SetCanvasContext(Context.get());
        for (int k = 0; k < Labels; ++k) {
            auto label = NewLabel(*Scene, k);
            label->ChangeInfo(LabelText(k));
            Shown.push_back(label.get());
            Scene->AddObject(std::move(label));
        }
        Scene->BeforePlay();
    }
    ~TLabelScene() { Scene->Canvas().SetCanvasContext(nullptr); }

    double Frame(int frame, bool changing)
    {
        const auto start = std::chrono::steady_clock::now();
        if (changing)
            Shown[size_t(frame % Labels)]->SetValue(pnText, 0, LabelText(frame), nullptr);
        Scene->DoAction(Context.get());
        Context->BeginScene();
        Scene->DoDraw(Context.get());
        Context->EndScene();
        benchmark::DoNotOptimize(Surface->TakeFrame());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

void Measure(benchmark::State& state, bool changing)
{
    TLabelScene scene;
    for (int frame = 0; frame < WarmUp; ++frame)
        scene.Frame(frame, changing);
    std::vector<double> times;
    int frame = WarmUp;
    for (auto _ : state) {
        const double ms = scene.Frame(frame++, changing);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[std::min(times.size() - 1, size_t(q * double(times.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
}

void BM_LabelSceneOneTextChanging(benchmark::State& state)
{
    Measure(state, true);
}
void BM_LabelSceneUnchanged(benchmark::State& state)
{
    Measure(state, false);
}
BENCHMARK(BM_LabelSceneOneTextChanging)->Iterations(Measured)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelSceneUnchanged)->Iterations(Measured)->UseManualTime()->Unit(benchmark::kMillisecond);

TLabelScene& SharedScene()
{
    static TLabelScene scene;
    return scene;
}

// The first layout and rendering of one label, on a label made for it.
void FirstLayout(benchmark::State& state, int k)
{
    TLabelScene& scene = SharedScene();
    for (auto _ : state) {
        state.PauseTiming();
        auto label = NewLabel(*scene.Scene, k);
        state.ResumeTiming();
        label->ChangeInfo(LabelText(k));
        state.PauseTiming();
        label.reset();
        state.ResumeTiming();
    }
}
// The same label laid out again and again, its text switching between two
// of the same kind: its canvas has met both before.
void Relayout(benchmark::State& state, int k)
{
    TDGObjLabel& label = *SharedScene().Shown[size_t(k)];
    int round = 0;
    for (auto _ : state)
        label.ChangeInfo(LabelText(k + Labels * (++round % 2)));
}

void BM_FirstLayoutPlainLabel(benchmark::State& state)
{
    FirstLayout(state, 1);
}
void BM_FirstLayoutEquationLabel(benchmark::State& state)
{
    FirstLayout(state, 0);
}
BENCHMARK(BM_FirstLayoutPlainLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLayoutEquationLabel)->Unit(benchmark::kMicrosecond);
void BM_RelayoutPlainLabel(benchmark::State& state)
{
    Relayout(state, 1);
}
void BM_RelayoutEquationLabel(benchmark::State& state)
{
    Relayout(state, 0);
}
BENCHMARK(BM_RelayoutPlainLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutEquationLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
