#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/property_names.h"
#include "scene/object/shown_object.h"
#include "scene/player/dg_player.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QPointF>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kv::test {

constexpr uint8_t ShowKind = 200;

// A kind that takes the pointer over its whole rectangle and shows every
// number a script gives its Tag, as a kind shows a value on screen.
class TShowObject : public TDGObjBase {
public:
    explicit TShowObject(TBlankObject blank) : TDGObjBase(blank) {}
    static std::unique_ptr<TDGObjBase> CreateBlank() { return std::make_unique<TShowObject>(BlankObject); }

    bool PtInObject(float x, float y) override
    {
        return x >= Fx && x < Fx + float(FWidth) && y >= Fy && y < Fy + float(FHeight);
    }
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override
    {
        if (number == pnTag)
            Shown.push_back(value);
        TDGObjBase::SetValue(number, value, text, obj);
    }

    std::vector<double> Shown;
};

// Scene files written by the scene's own writer into a data folder and
// played as the program plays them: one engine for the scenes of a player on
// a clock the test drives, the mixer without an output device following that
// clock.
struct TPlayedScenesFixture : ::testing::Test {
    TPlayedScenesFixture()
    {
        registry.Add(ShowKind, &TShowObject::CreateBlank, false, false);
        player.OnError = [this](QObject*, int code, const QString& msg) {
            errors.append(QStringLiteral("%1 %2").arg(code).arg(msg));
        };
    }

    // Written by an engine of the test's choice: the stand-in keeps any
    // text, as an editor that wrote a file may have.
    QString WriteScene(const QString& name, const std::function<void(TDGScene&)>& fill)
    {
        return WriteScene(name, engine, fill);
    }
    QString WriteScene(const QString& name, TMacroEngine& writer, const std::function<void(TDGScene&)>& fill)
    {
        TDGScene scene(mixer, writer, registry, TCanvasQuality::HighQuality);
        scene.SetDibAttr(64, 48);
        scene.SetViewTo(64, 48);
        fill(scene);
        const QString file = dir.filePath(name);
        EXPECT_TRUE(scene.SaveToFile(file));
        return file;
    }

    std::unique_ptr<TDGObjBase> Object(const QString& name, QRect r, uint8_t style, const QString& script)
    {
        return Object(name, r, style, script, engine);
    }
    std::unique_ptr<TDGObjBase> Object(const QString& name, QRect r, uint8_t style, const QString& script,
                                       TMacroEngine& compiler)
    {
        auto obj = std::make_unique<TShowObject>(BlankObject);
        SetUpShownObject(*obj, ShowKind, name, r);
        obj->SetID(-1);
        obj->ChangeIgnoreClick(false);
        obj->SetMacro(style, compiler.ParseMacroText(script));
        EXPECT_TRUE(obj->Macro(style)) << script.toStdString();
        return obj;
    }

    // A press and release at one point, between two frames.
    void Click(QPointF at)
    {
        TMouseGestureInfo gesture;
        player.GestureDown(at);
        player.GestureUp(at, gesture);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            player.Tick();
        }
    }

    QTemporaryDir dir;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    TDGPlayer player{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
    QStringList errors;
};

}  // namespace kv::test
