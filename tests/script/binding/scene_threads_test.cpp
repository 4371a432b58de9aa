// DoThread runs of a scene file: stepped through the scene's script binding,
// ended when the scene is emptied or binds its scripts again.

#include "bound_scene_fixture.h"

#include "script/binding/dg_script_scene.h"

namespace kv::test {
namespace {

using SceneThreadsTest = TBoundSceneFixture;

TEST_F(SceneThreadsTest, TheBindingStepsTheRunsAndEmptyingOrPlayingAgainEndsThem)
{
    AddProc(QStringLiteral("Count"), {}, 0, QStringLiteral("While 1\n@Value1 := @Value1 + 1\nEndWhile"));
    TDGObjBase& button = Add(QStringLiteral("Button"), {{msClick, QStringLiteral("DoThread Count")}});
    Play();
    TDGScriptScene& bound = ScriptSceneOf(*scene);
    // Playing again first: emptying frees the button.
    for (const auto end : {+[](TDGScene& s) { s.AttachSceneScripts(); }, +[](TDGScene& s) { s.Empty(); }}) {
        bound.GlobalValue[0] = 0;
        button.Macro(msClick)->Execute(&button, msClick);
        ASSERT_EQ(bound.ThreadCount(), 1);
        // While, the assignment, EndWhile: one line a step.
        for (int i = 0; i < 6; ++i)
            scene->ScriptBinding()->StepThreads();
        EXPECT_EQ(bound.GlobalValue[0], 2);
        end(*scene);
        EXPECT_EQ(bound.ThreadCount(), 0);
        const int32_t counted = bound.GlobalValue[0];
        scene->ScriptBinding()->StepThreads();
        EXPECT_EQ(bound.GlobalValue[0], counted);
    }
}

}  // namespace
}  // namespace kv::test
