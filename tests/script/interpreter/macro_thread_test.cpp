// Procedures started with DoThread: runs that go one line per step of the
// scene, between frames and inside ProcessLoop lines.

#include "test_script_scene.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

class MacroThreadTest : public ::testing::Test {
protected:
    TTestScriptScene scene;
    TVariableList vars;

    void SetUp() override { scene.Add(QStringLiteral("A")); }
    void Run(const QString& text)
    {
        TDGObjBase* obj = scene.GetObjectName(QStringLiteral("A"));
        const std::unique_ptr<TScriptMacroList> list = scene.Compile(text, obj);
        ASSERT_TRUE(list) << text.toStdString();
        list->ExecuteCustom(obj, vars, QStringLiteral("OnTest"));
    }
    // What the Log lines wrote since the last look, without their line numbers.
    QStringList Logged()
    {
        QStringList shown;
        for (const QString& line : std::as_const(scene.log))
            shown << line.section(QStringLiteral(": "), 1);
        scene.log.clear();
        return shown;
    }
};

TEST_F(MacroThreadTest, TwoThreadsInterleaveLineByLineWithTheMainScript)
{
    scene.AddProc(QStringLiteral("Sub First"), QStringLiteral("Log \"a1\"\nLog \"a2\"\nLog \"a3\""));
    scene.AddProc(QStringLiteral("Sub Second(n Number)"), QStringLiteral("Log $n\nLog $n + 1"));
    scene.onProcessLoop = [&] { scene.StepThreads(); };
    Run(QStringLiteral("DoThread First\nDoThread Second 5\nLog \"m1\"\nProcessLoop\nLog \"m2\"\nProcessLoop\n"
                       "Log \"m3\""));
    EXPECT_EQ(Logged(), QStringList({"\"m1\"", "\"a1\"", "5.00", "\"m2\"", "\"a2\"", "6.00", "\"m3\""}));
    EXPECT_EQ(scene.ThreadCount(), 1) << "the second passed its last line and was dropped";
    scene.StepThreads();
    EXPECT_EQ(Logged(), QStringList({"\"a3\""}));
    EXPECT_EQ(scene.ThreadCount(), 0);
    scene.StepThreads();
    EXPECT_TRUE(Logged().isEmpty());
}

// Each step performs one line of the innermost body; a For pass or a Case
// body under way picks up where it stood.
TEST_F(MacroThreadTest, LoopAndCaseBodiesGoOnFromWhereTheyStood)
{
    struct Case {
        const char* name;
        const char* body;
        std::vector<QStringList> steps;  // what each step logs
    };
    const Case cases[] = {
        {"For passes", "For $i = 1 to 2\nLog $i\nEndFor\nLog \"end\"", {{}, {"1.00"}, {"2.00"}, {"\"end\""}}},
        {"While",
         "$n := 2\nWhile $n > 0\nLog $n\n$n := $n - 1\nEndWhile",
         {{}, {}, {"2.00"}, {}, {}, {}, {"1.00"}, {}, {}, {}, {}, {}, {}}},
        {"Select with a nested Select",
         "Select @Value1\nCase 1\nLog \"one\"\nSelect @Value1\nCase 1\nLog \"in\"\n"
         "EndSelect\nLog \"uno\"\nCase 2\nLog \"two\"\nEndSelect\nLog \"end\"",
         {{}, {"\"one\""}, {}, {"\"in\""}, {"\"uno\""}, {"\"end\""}}},
    };
    scene.GlobalValue[0] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.procs.FreeAll();
        scene.AddProc(QStringLiteral("Sub Body"), QString::fromUtf8(c.body));
        Run(QStringLiteral("DoThread Body"));
        ASSERT_EQ(scene.ThreadCount(), 1);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            scene.StepThreads();
            EXPECT_EQ(Logged(), c.steps[i]) << "step " << i + 1;
        }
        EXPECT_EQ(scene.ThreadCount(), 0) << "ended with its last line";
    }
}

TEST_F(MacroThreadTest, AThreadEndsWhenItsSceneEmpties)
{
    scene.AddProc(QStringLiteral("Sub Wait"), QStringLiteral("While @Value1 = 0\nLog \"w\"\nEndWhile"));
    Run(QStringLiteral("DoThread Wait"));
    for (int i = 0; i < 5; ++i)
        scene.StepThreads();
    EXPECT_FALSE(Logged().isEmpty());
    // Emptying frees the procedures with their bodies.
    scene.procs.FreeAll();
    scene.StepThreads();
    EXPECT_EQ(scene.ThreadCount(), 0);
    EXPECT_TRUE(Logged().isEmpty());

    scene.AddProc(QStringLiteral("Sub Wait"), QStringLiteral("While @Value1 = 0\nLog \"w\"\nEndWhile"));
    Run(QStringLiteral("DoThread Wait"));
    scene.StepThreads();
    scene.EndThreads();
    EXPECT_EQ(scene.ThreadCount(), 0);
    scene.StepThreads();
    EXPECT_TRUE(Logged().isEmpty());
}

TEST_F(MacroThreadTest, AThreadEndedDuringItsOwnLineFinishesThatLineOnly)
{
    scene.AddProc(QStringLiteral("Sub Wait"), QStringLiteral("ProcessLoop\nLog \"after\""));
    scene.onProcessLoop = [&] {
        scene.StepThreads();  // passes over the run whose line is under way
        scene.EndThreads();
    };
    Run(QStringLiteral("DoThread Wait"));
    scene.StepThreads();
    EXPECT_EQ(scene.ThreadCount(), 0);
    scene.StepThreads();
    EXPECT_TRUE(Logged().isEmpty());
}

TEST_F(MacroThreadTest, ResultInAThreadLeavesTheCallersFrameAlone)
{
    scene.AddProc(QStringLiteral("Sub Meddle"), QStringLiteral("@Result := 99"));
    scene.AddProc(QStringLiteral("Function Five : Number"), QStringLiteral("@Result := 5\nProcessLoop"));
    scene.onProcessLoop = [&] { scene.StepThreads(); };
    Run(QStringLiteral("DoThread Meddle\n$r := Five()"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$r")), QStringLiteral("5"));
    EXPECT_EQ(scene.log, QStringList({QStringLiteral("0: \"Error Result\"")}));
    EXPECT_EQ(scene.UserFunctionResultList().Count(), 0);
}

// A thread that waits never meets the budget, since every step is an event
// of its own; a call inside one step that never ends is stopped, and the
// event the step ran inside goes on.
TEST_F(MacroThreadTest, EachStepHasABudgetOfItsOwn)
{
    scene.ClockStep = 10;
    scene.AddProc(QStringLiteral("Sub Wait"), QStringLiteral("While 1\nEndWhile"));
    Run(QStringLiteral("DoThread Wait"));
    for (int i = 0; i < 2000; ++i)
        scene.StepThreads();
    EXPECT_EQ(scene.ThreadCount(), 1);
    EXPECT_TRUE(scene.log.isEmpty());
    scene.EndThreads();

    scene.AddProc(QStringLiteral("Sub Spin"), QStringLiteral("Do Wait\nLog \"never\""));
    scene.onProcessLoop = [&] { scene.StepThreads(); };
    Run(QStringLiteral("DoThread Spin\nProcessLoop\n$after := 1"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$after")), QStringLiteral("1"));
    EXPECT_EQ(scene.ThreadCount(), 0);
    ASSERT_EQ(scene.log.size(), 1);
    EXPECT_TRUE(scene.log[0].startsWith(QStringLiteral("1: \"Script stopped"))) << scene.log[0].toStdString();
    EXPECT_TRUE(scene.log[0].contains(QStringLiteral("object 'A', event DoThread Spin\"")))
        << scene.log[0].toStdString();
}

// A loop that starts a run at every pass fills the scene up to its cap and
// no further; the refusals say so once.
TEST_F(MacroThreadTest, AScenesStartedRunsAreCapped)
{
    scene.AddProc(QStringLiteral("Sub Wait"), QStringLiteral("While 1\nEndWhile"));
    Run(QStringLiteral("For $i = 1 to 300\nDoThread Wait\nEndFor\n$after := 1"));
    EXPECT_EQ(scene.ThreadCount(), TScriptScene::MaxThreads);
    EXPECT_EQ(Shown(vars, QStringLiteral("$after")), QStringLiteral("1")) << "the caller goes on";
    ASSERT_EQ(scene.log.size(), 1);
    EXPECT_TRUE(scene.log[0].startsWith(QStringLiteral("1: \"DoThread Wait refused")))
        << scene.log[0].toStdString();
    scene.StepThreads();
    EXPECT_EQ(scene.ThreadCount(), TScriptScene::MaxThreads);
    scene.EndThreads();
    Run(QStringLiteral("DoThread Wait"));
    EXPECT_EQ(scene.ThreadCount(), 1);
    EXPECT_EQ(scene.log.size(), 1);
}

TEST_F(MacroThreadTest, ArgumentsAreBoundAtTheCallAndABodilessProcedureStartsNothing)
{
    scene.AddProc(QStringLiteral("Sub Print(n Number)"), QStringLiteral("Log $n"));
    scene.procs.AddProcedure(QStringLiteral("Sub Empty(n Number)"));
    Run(QStringLiteral("$k := 3\nDoThread Print $k\n$k := 4\nDoThread Empty $k"));
    EXPECT_EQ(scene.ThreadCount(), 1);
    scene.StepThreads();
    EXPECT_EQ(Logged(), QStringList({"3.00"}));
}

}  // namespace
}  // namespace kv::test
