#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/dg_obj_base.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "scene/scene/scene_procedure.h"
#include "script/macro/script_macro_engine.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kv::test {

// A scene file of plain objects whose scripts the interpreter compiles and
// runs, as the player's engine does: one engine made without a scene, the
// scripts bound to the scene they are attached to.
struct TBoundSceneFixture : ::testing::Test {
    TBoundSceneFixture()
    {
        scene->OnLog = [this](QObject*, const QString& msg) { log.append(msg); };
    }

    std::unique_ptr<TMacroList> Script(const QString& text)
    {
        std::unique_ptr<TMacroList> script = engine.ParseMacroText(text);
        EXPECT_TRUE(script) << "line " << engine.MacroErrorLine() << " of " << text.toStdString();
        return script;
    }

    // A shown, active object with scripts by style, appended to the scene.
    TDGObjBase& Add(const QString& name, std::initializer_list<std::pair<uint8_t, QString>> scripts = {})
    {
        auto obj = std::make_unique<TDGObjBase>();
        obj->Create();
        obj->SetObjName(name);
        obj->ChangeVisible(true);
        obj->ChangeActive(true);
        for (const auto& [style, text] : scripts)
            obj->SetMacro(style, Script(text));
        TDGObjBase& added = *obj;
        scene->AddObject(std::move(obj));
        return added;
    }

    // A stored procedure as the scene file keeps it.
    void AddProc(const QString& name, std::vector<TSceneProcedure::TParam> params, uint8_t returnKind,
                 const QString& body)
    {
        auto proc = std::make_unique<TSceneProcedure>();
        proc->Name = name;
        proc->Params = std::move(params);
        proc->ReturnKind = returnKind;
        proc->Body = Script(body);
        scene->ProcList().push_back(std::move(proc));
    }

    // Starts the scene: its scripts are bound and its start script runs.
    void Play()
    {
        scene->SetPlaying(true);
        scene->BeforePlay();
    }

    TDGObjBase& Obj(const QString& name) { return *scene->GetObjectName(name); }

    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    std::unique_ptr<TDGScene> scene =
        std::make_unique<TDGScene>(mixer, engine, registry, TCanvasQuality::HighQuality);
    QStringList log;
};

}  // namespace kv::test
