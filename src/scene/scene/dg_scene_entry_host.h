#pragma once

#include "scene/media/bass_sound_manager.h"
#include "scene/media/entry_scene.h"
#include "scene/scene/dg_scene.h"

namespace kv {

// What the picture and sound entries see of their scene. Apart from the
// scene's other face because the two faces name their sound manager alike
// with different types.
class TDGScene::TEntryHost : public TEntryScene {
public:
    explicit TEntryHost(TDGScene& scene) : FScene(scene) {}

    QIODevice* FileHandle() override { return FScene.FileHandle(); }
    bool Designing() const override { return FScene.Designing(); }
    bool AlwaysLoadDibIntoMemory() const override { return FScene.AlwaysLoadDibIntoMemory(); }
    bool AlwaysLoadSoundIntoMemory() const override { return FScene.AlwaysLoadSoundIntoMemory(); }
    QString ScenePath() const override { return FScene.ScenePath(); }
    TBassSoundManager& SoundManager() override { return *FScene.SoundManager(); }
    void Log(const QString& msg) override
    {
        if (FScene.OnLog)
            FScene.OnLog(nullptr, msg);
    }

private:
    TDGScene& FScene;
};

}  // namespace kv
