#include "platform/audio/audio_mixer.h"
#include "platform/audio_sounds.h"
#include "platform/clock.h"
#include "scene/media/sound_entry.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/property_names.h"
#include "scene/object/raw_macro_list.h"
#include "scene/object/shown_object.h"
#include "scene/player/dg_player.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "scene/scene/scene_procedure.h"
#include "script/interpreter/event_variables.h"
#include "script/macro/script_macro_engine.h"

#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace kv::test {
namespace {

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

// Two scene files written by the scene's own writer into a data folder and
// played as the program plays them: one engine for both scenes of a player
// on a clock the test drives, the mixer without an output device following
// that clock.
struct TwoScenesTest : ::testing::Test {
    TwoScenesTest()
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

TEST_F(TwoScenesTest, AClickOnTheMenuLoadsTheLessonWhoseStartScriptShowsValuesAndPlaysASound)
{
    const QString menu = WriteScene(QStringLiteral("Menu.gmf"), [this](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("Go"), QRect(0, 0, 32, 32), msClick,
                               QStringLiteral("AppVar $total Number\n$total := 5\nLoadScene \"Second.gmf\"")));
    });
    WriteScene(QStringLiteral("Second.gmf"), [this](TDGScene& scene) {
        scene.AddSound(EncodeSound(std::vector<int16_t>(4410, 4096), 44100, 1, WavFormat));
        scene.Scripts().Set(smOnInit, engine.ParseMacroText(QStringLiteral("Global $v Number\n$v := 6 * 7\n"
                                                                           "Shown.Tag := $v\nShown.Tag := $total\n"
                                                                           "PlayMSSound Shown 0, 9")));
        scene.AddObject(Object(QStringLiteral("Shown"), QRect(0, 0, 16, 16), msSoundEnd,
                               QStringLiteral("THIS.Tag := $v + @EventValue1")));
    });
    player.SetDataPath(dir.path());
    ASSERT_EQ(player.LoadFromFile(menu), 0);
    player.SetActive(true);
    Frames(1);

    TMouseGestureInfo gesture;
    player.GestureDown(QPointF(10, 10));
    player.GestureUp(QPointF(10, 10), gesture);
    Frames(1);

    TDGScene& lesson = player.MainScene();
    EXPECT_TRUE(lesson.SceneFilename.endsWith(QStringLiteral("Second.gmf"))) << lesson.SceneFilename.toStdString();
    EXPECT_TRUE(player.Active());
    auto* shown = dynamic_cast<TShowObject*>(lesson.GetObjectName(QStringLiteral("Shown")));
    ASSERT_TRUE(shown);
    // The global of the lesson, and the player's variable from the menu.
    EXPECT_EQ(shown->Shown, (std::vector<double>{42, 5}));
    EXPECT_EQ(lesson.GetObjectName(QStringLiteral("Go")), nullptr);

    // The sound lasts 100 ms; its end runs the object's sound-end script
    // with the sound's id, the global still declared.
    Frames(6);
    EXPECT_EQ(shown->Shown, (std::vector<double>{42, 5, 51}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(TwoScenesTest, ARunThatTheStartScriptStartsGoesOnOneLineAFrame)
{
    const QString file = WriteScene(QStringLiteral("Thread.gmf"), [this](TDGScene& scene) {
        auto count = std::make_unique<TSceneProcedure>();
        count->Name = QStringLiteral("Count");
        count->Body = engine.ParseMacroText(QStringLiteral("Shown.Tag := 1\nShown.Tag := 2\nShown.Tag := 3"));
        scene.ProcList().push_back(std::move(count));
        scene.Scripts().Set(smOnInit, engine.ParseMacroText(QStringLiteral("DoThread Count")));
        scene.AddObject(Object(QStringLiteral("Shown"), QRect(0, 0, 16, 16), msClick, QStringLiteral("THIS.Tag := 0")));
    });
    player.SetDataPath(dir.path());
    ASSERT_EQ(player.LoadFromFile(file), 0);
    player.SetActive(true);
    auto* shown = dynamic_cast<TShowObject*>(player.MainScene().GetObjectName(QStringLiteral("Shown")));
    ASSERT_TRUE(shown);
    std::vector<size_t> lines;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        lines.push_back(shown->Shown.size());
    }
    // The frames drive the run: never more than one line a frame, and all
    // of it within the frames the player ran.
    for (size_t k = 1; k < lines.size(); ++k)
        EXPECT_LE(lines[k], lines[k - 1] + 1);
    EXPECT_LE(lines.front(), 1u);
    EXPECT_EQ(shown->Shown, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A scene file whose scripts do not compile still plays; each script that
// does not compile is told once, with whose it is and the line the compiler
// stopped at.
TEST_F(TwoScenesTest, EachScriptThatDoesNotCompileIsLoggedOnceWithWhoseItIsAndTheLine)
{
    TRawMacroEngine raw;
    const QString file = WriteScene(QStringLiteral("Broken.gmf"), raw, [&](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("Ball"), QRect(0, 0, 16, 16), msClick,
                               QStringLiteral("Show Ball\nFor x = 1 to 2\nEndFor"), raw));
        scene.AddObject(Object(QStringLiteral("Good"), QRect(0, 0, 16, 16), msClick, QStringLiteral("Hide Ball"), raw));
        scene.Scripts().Set(smOnInit, raw.ParseMacroText(QStringLiteral("Hide Good\n\nFrobnicate Ball")));
        auto proc = std::make_unique<TSceneProcedure>();
        proc->Name = QStringLiteral("Sum");
        proc->Body = raw.ParseMacroText(QStringLiteral("Show Ball ("));
        scene.ProcList().push_back(std::move(proc));
    });
    QStringList log;
    player.OnLog = [&](QObject*, const QString& msg) { log.append(msg); };
    player.SetDataPath(dir.path());
    ASSERT_EQ(player.LoadFromFile(file), 0);
    log.sort();
    EXPECT_EQ(log, QStringList({
                       "The script of object 'Ball', event 1 does not compile at its line 2; it does not run",
                       "The script of procedure 'Sum' does not compile at its line 1; it does not run",
                       "The script of the scene, event 32 does not compile at its line 3; it does not run",
                   }))
        << log.join(u'\n').toStdString();
    TDGScene& scene = player.MainScene();
    EXPECT_EQ(scene.GetObjectName(QStringLiteral("Ball"))->Macro(msClick), nullptr);
    EXPECT_NE(scene.GetObjectName(QStringLiteral("Good"))->Macro(msClick), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace kv::test
