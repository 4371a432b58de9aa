#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/macro_list.h"
#include "scene/object/recording_object.h"
#include "scene/object/scene_services.h"
#include "scene/object/shown_object.h"
#include "scene/player/dg_player.h"
#include "scene/scene/object_registry.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace kv::test {

// The kind code the player tests give their objects.
constexpr uint8_t TestKind = 200;

struct TScriptRun {
    TDGObjBase* Obj = nullptr;
    TDGSceneServices* Scene = nullptr;
    uint8_t Style = 0;
    QString Text;
    double Value1 = 0;
    double Value2 = 0;
    QString String;
};

// Scripts that are their text: a run tells OnRun. A scene's own script runs
// only once it is bound to its scene, as the interpreter's do.
class TTestMacroEngine : public TMacroEngine {
public:
    std::unique_ptr<TMacroList> ParseMacroText(const QString& text) override;
    int MacroErrorLine() const override { return 0; }
    std::function<void(TScriptRun& run)> OnRun;
};

class TTestMacro : public TMacroList {
public:
    TTestMacro(QString text, TTestMacroEngine& engine) : FText(std::move(text)), FEngine(engine) {}
    void Execute(TDGObjBase* obj, uint8_t style) override
    {
        TDGSceneServices* scene = obj ? obj->Parent() : FScene;
        if (!scene || scene->Designing() || !FEngine.OnRun)
            return;
        TSceneEventValues& e = scene->EventValues();
        TScriptRun run{obj, scene, style, FText, e.Value1, e.Value2, e.String};
        FEngine.OnRun(run);
        e.Value1 = run.Value1;
        e.Value2 = run.Value2;
    }
    void Attach(TDGSceneServices& scene, TDGObjBase*) override { FScene = &scene; }
    QString Decode(int) override { return FText; }
    std::unique_ptr<TMacroList> Copy() const override { return std::make_unique<TTestMacro>(FText, FEngine); }

private:
    QString FText;
    TTestMacroEngine& FEngine;
    TDGSceneServices* FScene = nullptr;
};

inline std::unique_ptr<TMacroList> TTestMacroEngine::ParseMacroText(const QString& text)
{
    return text.trimmed().isEmpty() ? nullptr : std::make_unique<TTestMacro>(text, *this);
}

// A scene file of 64 × 48 built by `fill` (which may resize it), written to
// `file` through the scene's own writer.
inline QString WriteSceneFile(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry,
                              const QString& file, const std::function<void(TDGScene&)>& fill)
{
    TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
    scene.SetDibAttr(64, 48);
    scene.SetViewTo(64, 48);
    QStringList log;
    scene.OnLog = [&log](QObject*, const QString& msg) { log.append(msg); };
    fill(scene);
    EXPECT_TRUE(scene.SaveToFile(file)) << log.join(u'\n').toStdString();
    return file;
}

// Frames of the player's timer, 30 ms of the clock apart.
inline void RunFrames(TManualClock& clock, TDGPlayer& player, int count)
{
    for (int i = 0; i < count; ++i) {
        clock.Advance(30);
        player.Tick();
    }
}

// A clock the test drives, the test kind's objects and scripts that stand
// for what the test makes them do: a script's text names a step in `steps`,
// and every run is written down in `runs`.
struct TScriptedObjectsFixture : ::testing::Test {
    TScriptedObjectsFixture()
    {
        registry.Add(
            TestKind, [] { return std::unique_ptr<TDGObjBase>(new TRecordingObject(BlankObject)); }, true, true);
        engine.OnRun = [this](TScriptRun& run) {
            runs.append(run.Text);
            if (const auto step = steps.find(run.Text); step != steps.end())
                step->second(run);
        };
    }

    QTemporaryDir dir;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TTestMacroEngine engine;
    TObjectRegistry registry;
    std::map<QString, std::function<void(TScriptRun&)>> steps;
    QStringList runs;
};

// A player over those objects and scripts; its errors are written down in
// `errors`.
struct TPlayerFixture : TScriptedObjectsFixture {
    TPlayerFixture()
    {
        player.OnError = [this](QObject*, int code, const QString& msg) {
            errors.append(QStringLiteral("%1 %2").arg(code).arg(msg));
        };
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // A scene file built by `fill`, written through the scene's own writer.
    // Objects are not written yet: a test adds them to the loaded scene.
    QString WriteScene(const QString& name, const std::function<void(TDGScene&)>& fill)
    {
        return WriteSceneFile(mixer, engine, registry, Path(name), fill);
    }

    std::unique_ptr<TMacroList> Script(const QString& text) { return engine.ParseMacroText(text); }

    // A shown, active test object at (x, y) of w × h with scripts by style.
    std::unique_ptr<TDGObjBase> Object(const QString& name, float x, float y, int w, int h,
                                       std::initializer_list<std::pair<uint8_t, QString>> scripts = {})
    {
        auto obj = std::make_unique<TRecordingObject>();
        SetUpShownObject(*obj, TestKind, name, QRectF(x, y, w, h));
        obj->SetID(-1);
        for (const auto& [style, text] : scripts)
            obj->SetMacro(style, Script(text));
        return obj;
    }

    void Frames(int count) { RunFrames(clock, player, count); }

    TDGPlayer player{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
    QStringList errors;
};

}  // namespace kv::test
