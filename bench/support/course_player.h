#pragma once

// A scene of the sample course that the build writes beside the program,
// played headless by the player with the program's kinds and its script
// engine (fixed seed), at the size a full-screen window gives the viewer.
// For the benchmarks that link kv_app and define KV_BENCH_COURSE_DIR.

#include "app/start_up.h"
#include "app/window/main_layout.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace kv::bench {

inline QDir CourseFolder()
{
    return QDir(QStringLiteral(KV_BENCH_COURSE_DIR));
}

inline const TObjectRegistry& ProgramKinds()
{
    static const TObjectRegistry registry = [] {
        TObjectRegistry r;
        RegisterProgramKinds(r);
        return r;
    }();
    return registry;
}

// The scene started in a player whose clock the benchmark moves, its first
// frame drawn; `screen` is the window's, the caption bar left out.
struct TCoursePlayer {
    TCoursePlayer(const QString& scene, QSize screen)
    {
        const QRectF viewer = ComputeMainLayout(QSizeF(screen), CaptionHeight, false).Viewer;
        const QSize size = viewer.size().toSize();
        player.SetDataPath(data.path());
        player.ControlResize(size,
                             QRect(QPoint(std::max(0, -int(viewer.x())), 0),
                                   QSize(screen.width(), screen.height() - CaptionHeight)));
        player.SetTargetSize(size);
        if (player.LoadFromFile(CourseFolder().filePath(scene)) != 0)
            std::fprintf(stderr, "course scene %s is not loaded\n", qPrintable(scene));
        player.MainScene().RandomSource().seed(1);
        player.SetActive(true);
        player.Renderer().Wait();
    }

    // One tick of the platform timer.
    void Tick()
    {
        clock.Advance(30);
        player.Tick();
    }

    static constexpr int CaptionHeight = 32;
    // What the scenes' scripts write goes here, not into the course.
    QTemporaryDir data;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TDGPlayer player{mixer, engine, ProgramKinds(), clock, TDGPlayer::TFrameTimer::Manual};
};

}  // namespace kv::bench
