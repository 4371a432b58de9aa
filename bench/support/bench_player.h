#pragma once

#include "no_scripts.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/object_registry.h"

#include <QTemporaryDir>

namespace kv::bench {

// A player on a clock the benchmark moves, with no scripts, and a folder for
// the scene file it plays.
struct TBenchPlayer {
    void Start()
    {
        player.SetActive(true);
        player.Renderer().Wait();
    }

    // One timer tick: the frame is recorded and handed to the renderer.
    void Tick()
    {
        clock.Advance(30);
        player.Tick();
    }

    QTemporaryDir dir;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TNoScripts engine;
    TObjectRegistry registry;
    TDGPlayer player{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
};

}  // namespace kv::bench
