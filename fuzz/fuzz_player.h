#pragma once

// The program's own player for a harness: every kind the program plays, the
// real script engine, and a mixer on a clock the harness drives frame by
// frame; the sample course is written once for the process, so that a scene
// finds its tables, pictures and imports where a lesson finds them.
#include "app/start_up.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "qt_fuzz_app.h"
#include "sample_course/course_folder.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "script/macro/script_macro_engine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>

namespace kv::fuzz {

inline const TObjectRegistry& ProgramKinds()
{
    static const TObjectRegistry kinds = [] {
        TObjectRegistry r;
        RegisterProgramKinds(r);
        return r;
    }();
    return kinds;
}

inline const QString& CourseFolder()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        EnsureQtApplication();
        // The course's texts hold equations, made through the kinds' factory.
        ProgramKinds();
        QString error;
        const QString path = dir.filePath(QStringLiteral("Data"));
        if (course::WriteSampleCourse(path, error) != course::TCourseWrite::Written)
            std::abort();
        return path;
    }();
    return folder;
}

inline void WriteFile(const QString& path, QByteArrayView bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), bytes.size());
}

// The harness's clock: the frames move it on, and so does every reading
// between them, so that a script that never gives up its frame runs out of
// the interpreter's time budget as it does on the program's clock, after a
// few thousand passes rather than never.
class TFuzzClock final : public TClock {
public:
    static constexpr int64_t ReadingMs = 20;
    int64_t NowMs() const override { return FNow += ReadingMs; }
    void Advance(int64_t ms) { FNow += ms; }

private:
    mutable std::atomic<int64_t> FNow = 0;
};

struct TFuzzPlayer {
    explicit TFuzzPlayer(const QString& dataPath)
    {
        Player.SetDataPath(dataPath);
        Player.ControlResize(QSize(800, 600), QRect(0, 0, 800, 600));
    }
    ~TFuzzPlayer() { Player.Renderer().Wait(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Clock.Advance(30);
            Player.Tick();
        }
    }

    // A press and release at `at`, a tap when `tapped`.
    void Tap(QPointF at, bool tapped)
    {
        TMouseGestureInfo gesture;
        gesture.JustTapped = tapped;
        Player.GestureDown(at);
        Player.GestureUp(at, gesture);
        Frames(1);
    }

    void Drag(QPointF from, QPointF to)
    {
        TMouseGestureInfo gesture;
        Player.GestureDown(from);
        for (int step = 1; step <= 4; ++step)
            Player.GestureMove(from + (to - from) * step / 4);
        Player.GestureUp(to, gesture);
        Frames(1);
    }

    static QPointF Centre(const TDGObjBase& obj)
    {
        return QPointF(obj.XPos() + float(obj.Width()) / 2, obj.YPos() + float(obj.Height()) / 2);
    }

    TFuzzClock Clock;
    TAudioMixer Mixer{Clock};
    TScriptMacroEngine Engine;
    TDGPlayer Player{Mixer, Engine, ProgramKinds(), Clock, TDGPlayer::TFrameTimer::Manual};
};

}  // namespace kv::fuzz
