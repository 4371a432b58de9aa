// A lesson-sized scene file of 20 MB: 200 pictures that load on use, 50
// sounds and 500 objects of a small kind with a script each. Loading it until
// the scene is ready to play, and saving it, beside reading the same file's
// bytes straight into memory.
#include "../tests/scene/scene/test_kinds.h"
#include "graphics/image/dib_object.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/media/dib_entry.h"
#include "scene/media/sound_entry.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/dg_scene.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Three benchmarks share one generated scene file, written to a temporary folder the first time
// SceneFile is called. Scenes come from a single static TBenchScene, so they use the same clock,
// mixer, engine and registry. BM_LoadScene reads the file into a new scene on every pass,
// BM_SaveScene writes a loaded scene to a second file, and BM_RawReadScene reads only the bytes,
// as a floor for the load time.
constexpr int Pictures = 200;
constexpr int Sounds = 50;
constexpr int Objects = 500;
// Noise does not compress: 160 × 172 pixels give about 98 KB of picture data.
constexpr int PictureWidth = 160;
constexpr int PictureHeight = 172;
constexpr int SoundBytes = 8000;

// The clock is declared before the mixer because the mixer is built from it. The mutable members
// let the const New pass them on as non-const.
struct TBenchScene {
    TBenchScene() { kv::test::RegisterTestKinds(registry); }
    std::unique_ptr<kv::TDGScene> New() const
    {
        return std::make_unique<kv::TDGScene>(mixer, engine, registry, kv::TCanvasQuality::HighQuality);
    }

    QTemporaryDir dir;
    mutable kv::TManualClock clock;
    mutable kv::TAudioMixer mixer{clock};
    mutable kv::TRawMacroEngine engine;
    kv::TObjectRegistry registry;
};

TBenchScene& Bench()
{
    // Built on first use and kept until the program exits, when QTemporaryDir removes the folder
    // and the files in it.
    static TBenchScene bench;
    return bench;
}

QString SceneFile()
{
    static const QString path = [] {
        TBenchScene& b = Bench();
        const QString p = b.dir.filePath(QStringLiteral("lesson.gmf"));
        auto scene = b.New();
        // The fixed seed gives the same pixels in every run, so timings of separate runs compare
        // like with like.
        QRandomGenerator random(29);
        for (int k = 0; k < Pictures; ++k) {
            QImage image(PictureWidth, PictureHeight, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < PictureHeight; ++y) {
                auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
                // Full alpha keeps any random colour valid: in a premultiplied format no channel
                // may exceed alpha.
                for (int x = 0; x < PictureWidth; ++x)
                    row[x] = random.generate() | 0xFF000000;
            }
            auto dib = std::make_unique<kv::TDibObject>(true);
            dib->AssignBitmap(image);
            scene->AddDib(std::move(dib), QString());
            scene->GetDibEntry(k)->SetLoadWhenUsed(true);
        }
        for (int k = 0; k < Sounds; ++k)
            scene->AddSound(QByteArray(SoundBytes, char(k)))->SetSoundName(QStringLiteral("sound%1").arg(k));
        for (int k = 0; k < Objects; ++k) {
            // Picture numbers wrap, so object 450 shows picture 50 and every picture has at least
            // two users.
            auto obj = kv::test::NewObject(QStringLiteral("Object%1").arg(k), kv::test::PictureKind,
                                           int16_t(k % Pictures));
            // A grid of 40 columns: object 85 lands in column 5, row 2, at (100, 60).
            obj->SetPosition(float(k % 40) * 20, float(k / 40) * 30);
            obj->SetMacro(
                kv::msClick,
                b.engine.ParseMacroText(QStringLiteral("PlaySound sound%1\r\nHide THIS").arg(k % Sounds)));
            obj->Count = k;
            scene->AddObject(std::move(obj));
        }
        scene->SetDibAttr(800, 600);
        scene->SetViewTo(800, 600);
        scene->SaveToFile(p);
        return p;
    }();
    return path;
}

void BM_LoadScene(benchmark::State& state)
{
    // Fetched before the loop, so that building the file is not timed.
    const QString path = SceneFile();
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
    for (auto _ : state) {
        auto scene = Bench().New();
        if (!scene->LoadFromFile(path) || !scene->SceneReady() || scene->ObjectList().size() != size_t(Objects))
            state.SkipWithError("the scene did not load");
        benchmark::DoNotOptimize(scene->ObjectList().data());
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_SaveScene(benchmark::State& state)
{
    // A separate target, since the lesson file is read again after each save.
    const QString target = Bench().dir.filePath(QStringLiteral("saved.gmf"));
    auto scene = Bench().New();
    scene->LoadFromFile(SceneFile());
    for (auto _ : state) {
        if (!scene->SaveToFile(target))
            state.SkipWithError("the scene was not saved");
        // Each round saves the scene as loaded from the lesson file.
        state.PauseTiming();
        scene->LoadFromFile(SceneFile());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveScene)->Unit(benchmark::kMillisecond);

void BM_RawReadScene(benchmark::State& state)
{
    const QString path = SceneFile();
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll().size());
    }
}
BENCHMARK(BM_RawReadScene)->Unit(benchmark::kMillisecond);

}  // namespace
