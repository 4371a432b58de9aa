#include "test_script_scene.h"

#include "script/interpreter/event_variables.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct Case {
    const char* name;
    const char* script;
    std::vector<std::pair<const char*, const char*>> expected;  // variable, shown value
};

// Each script runs as the click-free script of object A with the caller's
// variables, so what it leaves behind can be read back.
const Case scriptCases[] = {
    {"If 0 takes the Else branch", "If 0\n$a := 1\nElse\n$b := 1\nEndIf", {{"$a", "-"}, {"$b", "1"}}},
    {"If 1 skips the Else branch", "If 1\n$a := 1\nElse\n$b := 1\nEndIf", {{"$a", "1"}, {"$b", "-"}}},
    {"an If nested in an untaken branch performs nothing and its Else does not open",
     "If 0\nIf 1\n$a := 1\nElse\n$b := 1\nEndIf\n$c := 1\nElse\n$d := 1\nEndIf",
     {{"$a", "-"}, {"$b", "-"}, {"$c", "-"}, {"$d", "1"}}},
    {"For counts down", "$s := 0\nFor $i = 3 to 1\n$s := $s * 10 + $i\nEndFor", {{"$s", "321"}}},
    {"For with equal ends makes one pass", "$n := 0\nFor $i = 2 to 2\n$n := $n + 1\nEndFor", {{"$n", "1"}}},
    {"assigning the For variable does not change the passes",
     "$n := 0\nFor $i = 1 to 3\n$i := 10\n$n := $n + 1\nEndFor",
     {{"$n", "3"}}},
    {"Break ends the whole run, not only the loop",
     "$n := 0\nFor $i = 1 to 5\n$n := $n + 1\nIf $i = 2\nBreak\nEndIf\nEndFor\n$after := 1",
     {{"$n", "2"}, {"$after", "-"}}},
    {"While tests at the top", "$n := 0\nWhile $n < 3\n$n := $n + 1\nEndWhile", {{"$n", "3"}}},
    {"While in an untaken branch is skipped",
     "$n := 0\nIf 0\nWhile 1\n$n := 1\nEndWhile\nEndIf\n$e := 1",
     {{"$n", "0"}, {"$e", "1"}}},
    {"Repeat runs its body at least once", "$n := 5\nRepeat\n$n := $n + 1\nUntil $n >= 3", {{"$n", "6"}}},
    {"Repeat loops until the condition", "$n := 0\nRepeat\n$n := $n + 1\nUntil $n >= 3", {{"$n", "3"}}},
    {"Until without Repeat ends the run", "$a := 1\nUntil 1\n$b := 1", {{"$a", "1"}, {"$b", "-"}}},
    {"Select runs the first matching Case only",
     "$k := 2\nSelect $k\nCase 1,2\n$r := 1\nCase 3\n$r := 3\nCaseElse\n$r := 9\nEndSelect\n$e := 1",
     {{"$r", "1"}, {"$e", "1"}}},
    {"Select runs CaseElse when nothing matched",
     "$k := 5\nSelect $k\nCase 1,2\n$r := 1\nCase 3\n$r := 3\nCaseElse\n$r := 9\nEndSelect",
     {{"$r", "9"}}},
    {"a Select nested in a Case body runs its branch once and the outer body once",
     "$k := 1\n$n := 0\nSelect $k\nCase 1\nSelect $k\nCase 1\n$n := $n + 1\nCase 2\n$n := $n + 100\nEndSelect\n"
     "$n := $n + 10\nCase 2\n$n := $n + 1000\nEndSelect",
     {{"$n", "11"}}},
    {"Break in a Case body ends the run", "$k := 1\nSelect $k\nCase 1\nBreak\nEndSelect\n$e := 1", {{"$e", "-"}}},
    {"Var in an untaken branch still declares", "If 0\nVar $x String\nEndIf\n$x := 5", {{"$x", ""}}},
    {"a Vietnamese name in either case names one variable", "$điểm := 4\n$ĐIỂM := $Điểm * 2", {{"$điểm", "8"}}},
    {"Set of a text makes a String local", "$s := \"hi\"", {{"$s", "hi"}}},
    {"Set of an object makes an Object local", "$o := Ball", {{"$o", "obj:Ball"}}},
    {"a Number variable given an object becomes an Object variable", "$n := 5\n$n := Ball", {{"$n", "obj:Ball"}}},
    {"Random stores into an existing variable", "$r := 0\nRandom $r 1, 11", {{"$r", "6"}}},
    {"Random creates no variable", "Random $r 1, 11", {{"$r", "-"}}},
    {"Global outside OnInit ends the run", "$a := 1\nGlobal $g Number\n$b := 1", {{"$a", "1"}, {"$b", "-"}}},
};

// A script and how the one line it logs starts.
struct LoggedCase {
    const char* name;
    const char* script;
    const char* logged;
};

class MacroRunTest : public ::testing::Test {
protected:
    TTestScriptScene scene;
    TVariableList vars;

    void SetUp() override
    {
        scene.Add(QStringLiteral("A"));
        scene.Add(QStringLiteral("Ball"));
    }
    void Run(const QString& text, const QString& objName = QStringLiteral("A"))
    {
        TDGObjBase* obj = scene.GetObjectName(objName);
        const std::unique_ptr<TScriptMacroList> list = scene.Compile(text, obj);
        ASSERT_TRUE(list) << text.toStdString();
        list->ExecuteCustom(obj, vars, QStringLiteral("OnTest"));
    }
    void ExpectLoggedOnce(const char* logged)
    {
        ASSERT_EQ(scene.log.size(), 1) << scene.log.join(u'\n').toStdString();
        EXPECT_TRUE(scene.log[0].startsWith(QString::fromUtf8(logged))) << scene.log[0].toStdString();
    }
};

TEST_F(MacroRunTest, ScriptsLeaveTheirVariables)
{
    for (const Case& c : scriptCases) {
        SCOPED_TRACE(c.name);
        vars.FreeAll();
        Run(QString::fromUtf8(c.script));
        for (const auto& [name, shown] : c.expected)
            EXPECT_EQ(Shown(vars, QString::fromUtf8(name)).toStdString(), shown) << name;
    }
}

TEST_F(MacroRunTest, ObjectCommandsActOnTargetsFromRegistersAndVariables)
{
    Run(QStringLiteral("@Value3 := Ball\nHide @Value3\n$o := A\nDeactive $o"));
    EXPECT_FALSE(scene.Obj(QStringLiteral("Ball")).Visible());
    EXPECT_TRUE(scene.Obj(QStringLiteral("A")).Visible());
    EXPECT_FALSE(scene.Obj(QStringLiteral("A")).Active());
}

TEST_F(MacroRunTest, CallOnClickKeepsThisOfTheCaller)
{
    TDGObjBase& ball = scene.Obj(QStringLiteral("Ball"));
    ball.SetMacro(msClick, scene.Compile(QStringLiteral("Hide THIS"), &ball));
    Run(QStringLiteral("CallOnClick Ball"));
    EXPECT_FALSE(scene.Obj(QStringLiteral("A")).Visible());
    EXPECT_TRUE(ball.Visible());
}

TEST_F(MacroRunTest, GlobalDeclaresOnlyInOnInit)
{
    const std::unique_ptr<TScriptMacroList> init =
        scene.Compile(QStringLiteral("Global $score Number\n$score := 3"));
    init->Execute(nullptr, msInit);
    EXPECT_EQ(Shown(scene.globals, QStringLiteral("$score")), QStringLiteral("3"));
}

TEST_F(MacroRunTest, AppVarKeepsAnExistingValue)
{
    Run(QStringLiteral("AppVar $total Number\n$total := 4\nAppVar $total Number"));
    EXPECT_EQ(scene.appVars.Count(), 1);
    EXPECT_EQ(Shown(scene.appVars, QStringLiteral("$total")), QStringLiteral("4"));
}

TEST_F(MacroRunTest, ProceduresBindArgumentsAndFunctionsReturnResults)
{
    scene.AddProc(QStringLiteral("Sub Twice(x Number)"), QStringLiteral("@Value1 := $x * 2\nBreak\n@Value1 := 0"));
    scene.AddProc(QStringLiteral("Function Half(x Number) : Number"), QStringLiteral("@Result := $x / 2"));
    scene.AddProc(QStringLiteral("Function None(x Number) : Number"), QStringLiteral("$y := $x"));
    Run(QStringLiteral("Do Twice 4\n$after := 1\n$h := Half(8)\n$z := None(8)"));
    EXPECT_EQ(scene.GlobalValue[0], 8);
    EXPECT_EQ(Shown(vars, QStringLiteral("$after")), QStringLiteral("1"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$h")), QStringLiteral("4"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$z")), QStringLiteral("0"));
    EXPECT_EQ(scene.UserFunctionResultList().Count(), 0);
}

// A procedure's locals are kept from call to call: what one call left in
// them (values, a kind it changed, a local it made) never reaches the next,
// and a call made while another binds its arguments has locals of its own.
TEST_F(MacroRunTest, EveryCallStartsWithFreshLocals)
{
    scene.globals.AddVar(QStringLiteral("$seen"), vkText);
    scene.AddProc(QStringLiteral("Sub Note(s String, n Number)"),
                  QStringLiteral("$seen := $seen + $s + STR($n) + \"|\"\nVar $kept Number\nIf $kept = 1\n"
                                 "$seen := $seen + \"kept|\"\nEndIf\n$kept := 1\n$s := \"changed\"\n$n := Ball"));
    scene.AddProc(QStringLiteral("Function Inner(s String) : Number"),
                  QStringLiteral("$seen := $seen + \"<\" + $s + \">\"\n@Result := 2"));
    Run(QStringLiteral("Do Note \"a\", 1\nDo Note\nDo Note \"b\", Inner(\"c\")\nDo Note \"d\", 4"));
    EXPECT_EQ(Shown(scene.globals, QStringLiteral("$seen")).toStdString(), "a1|0|<c>b2|d4|");
    EXPECT_TRUE(scene.log.isEmpty()) << scene.log.join(u'\n').toStdString();
}

// Calls as deep as one another share what they hold of THIS and of the body
// from call to call: each call still runs for its own caller and its
// procedure's body as it is now, and a started procedure keeps its own.
TEST_F(MacroRunTest, EveryCallRunsForItsCallerAndTheBodyItsProcedureHasNow)
{
    scene.globals.AddVar(QStringLiteral("$seen"), vkText);
    scene.AddProc(QStringLiteral("Sub Who"), QStringLiteral("$seen := $seen + THIS.Name + \"|\""));
    scene.AddProc(QStringLiteral("Sub Twice"),
                  QStringLiteral("$seen := $seen + \"t:\" + THIS.Name + \"|\"\n"
                                 "$seen := $seen + \"t:\" + THIS.Name + \"|\""));
    Run(QStringLiteral("Do Who"));
    Run(QStringLiteral("Do Who"), QStringLiteral("Ball"));
    Run(QStringLiteral("Do Who"));
    // The body made anew, as binding the scene again makes it.
    scene.procs.GetProc(QStringLiteral("Who"))->piMacro =
        scene.Compile(QStringLiteral("$seen := $seen + \"new:\" + THIS.Name + \"|\""));
    Run(QStringLiteral("Do Who"));
    // A started procedure is stepped between calls made as deep as its steps.
    Run(QStringLiteral("DoThread Twice"));
    scene.StepThreads();
    Run(QStringLiteral("Do Who"), QStringLiteral("Ball"));
    scene.StepThreads();
    // A body that goes while it runs ends its call there, though the call
    // as deep before it ran the body of another procedure, which still lives.
    scene.AddProc(QStringLiteral("Sub Goes"), QStringLiteral("ProcessLoop\n$seen := $seen + \"after|\""));
    scene.onProcessLoop = [&] { scene.procs.GetProc(QStringLiteral("Goes"))->piMacro.reset(); };
    Run(QStringLiteral("Do Who\nDo Goes"));
    EXPECT_EQ(Shown(scene.globals, QStringLiteral("$seen")).toStdString(),
              "A|Ball|A|new:A|t:A|new:Ball|t:A|new:A|");
    EXPECT_TRUE(scene.log.isEmpty()) << scene.log.join(u'\n').toStdString();
}

// Runs as deep as one another are performed by one run kept for that depth:
// each starts at its own first line with a block state of its own, whatever
// the run before it left (ended inside a For, a Case and an untaken If), and
// only an OnInit script declares globals, though an OnInit script ran as
// deep just before.
TEST_F(MacroRunTest, EveryRunAsDeepAsAnotherStartsAfresh)
{
    scene.globals.AddVar(QStringLiteral("$seen"), vkText);
    scene.AddProc(
        QStringLiteral("Sub Leaves"),
        QStringLiteral("For $i = 1 to 3\nSelect $i\nCase 2\nIf 0\nElse\nBreak\nEndIf\nEndSelect\nEndFor"));
    scene.AddProc(QStringLiteral("Sub Counts"),
                  QStringLiteral("If 0\n$seen := $seen + \"wrong|\"\nEndIf\n$seen := $seen + \"counts|\""));
    Run(QStringLiteral("Do Leaves\nDo Counts\n$seen := $seen + \"caller|\""));
    const std::unique_ptr<TScriptMacroList> init = scene.Compile(QStringLiteral("Global $g Number\nDo Counts"));
    init->Execute(nullptr, msInit);
    Run(QStringLiteral("Global $late Number\n$seen := $seen + \"late|\""));
    EXPECT_EQ(Shown(scene.globals, QStringLiteral("$seen")).toStdString(), "counts|caller|counts|");
    EXPECT_EQ(Shown(scene.globals, QStringLiteral("$g")).toStdString(), "0");
    EXPECT_EQ(Shown(scene.globals, QStringLiteral("$late")).toStdString(), "-");
}

TEST_F(MacroRunTest, OnlyTheEventsThatHandBackChangeTheScene)
{
    const std::unique_ptr<TScriptMacroList> app = scene.Compile(QStringLiteral("$ApplicationValue := 41.6"));
    app->Execute(nullptr, msApp);
    EXPECT_EQ(scene.events.Value2, 42);
    const std::unique_ptr<TScriptMacroList> swipe = scene.Compile(QStringLiteral("$Handled := 1"));
    swipe->Execute(nullptr, msSwipe);
    EXPECT_EQ(scene.events.Value1, 1);
}

TEST_F(MacroRunTest, ResultOutsideAFunctionIsLogged)
{
    Run(QStringLiteral("@Result := 3"));
    EXPECT_EQ(scene.log, QStringList({QStringLiteral("0: \"Error Result\"")}));
}

// Every message a running script sends names the line under way, as the
// Log command's lines do: the lines are numbered once the script is decoded.
TEST_F(MacroRunTest, EveryMessageNamesTheLineUnderWay)
{
    scene.ClockStep = 10;
    scene.AddProc(QStringLiteral("Function One : Number"),
                  QStringLiteral("$x := 0\n$y := 0\n$z := 0\n@Result := 1"));
    scene.AddProc(QStringLiteral("Sub Loop"), QStringLiteral("$x := 0\n$y := 0\nDo Loop"));
    for (int i = 0; i < scene.procs.Count(); ++i)
        scene.procs.GetItem(i)->piMacro->Decode(0);
    const LoggedCase cases[] = {
        {"a variable a formula does not find", "$a := 1\n$b := $missing", "1: \"Variable not found: $missing\""},
        {"a variable Select does not find", "$a := 1\n$b := 2\nSelect $missing\nEndSelect",
         "2: \"Variable not found: $missing\""},
        {"a result outside a function", "$a := 1\n@Result := 3", "1: \"Error Result\""},
        {"a message after a call names the calling line", "$a := 1\n$b := One() + $missing",
         "1: \"Variable not found: $missing\""},
        {"calls nested too deep name the line that called once too often", "$a := 1\nDo Loop",
         "2: \"Calls nested too deep: scene 'lesson.scn', object 'A', event OnTest\""},
        {"a run stopped by its budget", "$a := 1\nWhile 1\nEndWhile", "2: \"Script stopped after "},
        {"a text Execute cannot compile", "$a := 1\nExecute Ball \"Frobnicate Ball\"",
         "1: \"The script of object 'Ball', event 0 does not compile at its line 1; it does not run\""},
    };
    TDGObjBase* a = scene.GetObjectName(QStringLiteral("A"));
    for (const LoggedCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene.log.clear();
        const std::unique_ptr<TScriptMacroList> list = scene.Compile(QString::fromUtf8(c.script), a);
        ASSERT_TRUE(list);
        list->Decode(0);
        list->ExecuteCustom(a, vars, QStringLiteral("OnTest"));
        ExpectLoggedOnce(c.logged);
    }
}

TEST_F(MacroRunTest, LogWritesTheLineAndTheValue)
{
    Run(QStringLiteral("$x := 2.5\nLog $x\nLog \"hi\""));
    EXPECT_EQ(scene.log, QStringList({QStringLiteral("1: 2.50"), QStringLiteral("2: \"hi\"")}));
}

// The faults a scene file can provoke: none of these may hang, overflow the
// stack or touch a freed object.
TEST_F(MacroRunTest, AWhileThatNeverEndsIsStoppedByTheBudgetNamingSceneObjectAndEvent)
{
    scene.ClockStep = 10;
    TDGObjBase& a = scene.Obj(QStringLiteral("A"));
    a.SetMacro(msClick, scene.Compile(QStringLiteral("While 1\nEndWhile\n$after := 1"), &a));
    a.Macro(msClick)->Execute(&a, msClick);
    // The same loop in a script that a kind runs for an event of its own.
    Run(QStringLiteral("While 1\nEndWhile"), QStringLiteral("Ball"));
    ASSERT_EQ(scene.log.size(), 2);
    EXPECT_TRUE(scene.log[0].contains(QStringLiteral("scene 'lesson.scn', object 'A', event 1\"")))
        << scene.log[0].toStdString();
    EXPECT_TRUE(scene.log[1].contains(QStringLiteral("scene 'lesson.scn', object 'Ball', event OnTest\"")))
        << scene.log[1].toStdString();
    // The next event gets a budget of its own.
    Run(QStringLiteral("$n := 1"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$n")), QStringLiteral("1"));
}

TEST_F(MacroRunTest, ProcessLoopGivesTheLoopANewBudget)
{
    scene.ClockStep = 10;
    int frames = 0;
    scene.onProcessLoop = [&] { ++frames; };
    Run(QStringLiteral("$n := 0\nWhile $n < 2000\n$n := $n + 1\nProcessLoop\nEndWhile"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$n")), QStringLiteral("2000"));
    EXPECT_TRUE(scene.log.isEmpty());
}

// Calls that nest deeper than the stack may hold stop the whole event with
// one logged line, so that no value made without the deepest call's result
// reaches the pupil, neither through the calls that wait for it nor after.
TEST_F(MacroRunTest, CallsNestedPastTheLimitStopTheEvent)
{
    scene.AddProc(QStringLiteral("Function Sum(n Number) : Number"),
                  QStringLiteral("If $n > 0\n@Result := $n + Sum($n - 1)\nEndIf"));
    scene.AddProc(QStringLiteral("Function Four(n Number) : Number"),
                  QStringLiteral("@Result := Four(Four(Four(Four($n))))"));
    scene.AddProc(QStringLiteral("Sub Loop"), QStringLiteral("Do Loop"));
    TDGObjBase& ball = scene.Obj(QStringLiteral("Ball"));
    ball.SetMacro(msClick, scene.Compile(QStringLiteral("CallOnClick Ball"), &ball));
    scene.globals.AddVar(QStringLiteral("$again"), vkText, 0, QStringLiteral("Execute NULL $again"));
    Run(QStringLiteral("$s := Sum(40)"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$s")), QStringLiteral("820")) << "within the limit";
    EXPECT_TRUE(scene.log.isEmpty());

    const LoggedCase cases[] = {
        {"a function that sums by calling itself", "$s := Sum(100)", "1: \"Calls nested too deep: scene"},
        {"calls in the arguments of calls", "$s := Four(1)", "0: \"Calls nested too deep: Four: scene"},
        {"a procedure that runs itself", "Do Loop", "0: \"Calls nested too deep: scene"},
        {"a script that calls itself", "CallOnClick Ball", "0: \"Calls nested too deep: scene"},
        {"a text that runs itself", "Execute NULL $again", "0: \"Calls nested too deep: scene"},
    };
    for (const LoggedCase& c : cases) {
        SCOPED_TRACE(c.name);
        vars.FreeAll();
        scene.log.clear();
        Run(QString::fromUtf8(c.script) + QStringLiteral("\n$after := 1"));
        EXPECT_EQ(Shown(vars, QStringLiteral("$s")), QStringLiteral("-"));
        EXPECT_EQ(Shown(vars, QStringLiteral("$after")), QStringLiteral("-"));
        ExpectLoggedOnce(c.logged);
        EXPECT_EQ(scene.UserFunctionResultList().Count(), 0);
    }
}

// The block state holds 20 levels of each block; a block nested deeper
// ends the run and says so.
TEST_F(MacroRunTest, BlocksNestedPastTheirLevelsEndTheRunWithALine)
{
    struct Case {
        const char* open;
        const char* close;
        const char* logged;
    };
    const Case cases[] = {
        {"If 1", "EndIf", "21: \"If nested deeper than 20 levels"},
        {"While $n < 1", "EndWhile", "21: \"While nested deeper than 20 levels"},
        {"Repeat", "Until 1", "21: \"Repeat nested deeper than 20 levels"},
    };
    for (const Case& c : cases) {
        for (const int levels : {20, 21}) {
            SCOPED_TRACE(std::string(c.open) + " x" + std::to_string(levels));
            vars.FreeAll();
            scene.log.clear();
            const QString open = QString::fromUtf8(c.open) + u'\n', close = QString::fromUtf8(c.close) + u'\n';
            Run(QStringLiteral("$n := 0\n") + open.repeated(levels) + QStringLiteral("$n := 1\n") +
                close.repeated(levels) + QStringLiteral("$after := 1"));
            const bool held = levels <= 20;
            EXPECT_EQ(Shown(vars, QStringLiteral("$after")), held ? QStringLiteral("1") : QStringLiteral("-"));
            if (held)
                EXPECT_TRUE(scene.log.isEmpty()) << scene.log.join(u'\n').toStdString();
            else
                ExpectLoggedOnce(c.logged);
        }
    }
}

TEST_F(MacroRunTest, CallsThatFanOutAreStoppedByTheBudget)
{
    scene.ClockStep = 10;
    scene.AddProc(QStringLiteral("Sub Fan"), QStringLiteral("Do Fan\nDo Fan"));
    Run(QStringLiteral("Do Fan\n$after := 1"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$after")), QStringLiteral("-"));
    ASSERT_FALSE(scene.log.isEmpty());
    EXPECT_TRUE(scene.log.last().contains(QStringLiteral("lesson.scn")));
    EXPECT_EQ(scene.UserFunctionResultList().Count(), 0);
}

TEST_F(MacroRunTest, AnObjectFreedDuringItsOwnScriptEndsTheScript)
{
    TDGObjBase& a = scene.Obj(QStringLiteral("A"));
    a.SetMacro(msClick, scene.Compile(QStringLiteral("@Value1 := 1\nProcessLoop\nShow THIS\n@Value1 := 2"), &a));
    scene.onProcessLoop = [&] { scene.Free(QStringLiteral("A")); };
    a.Macro(msClick)->Execute(&a, msClick);
    EXPECT_EQ(scene.GlobalValue[0], 1);
}

TEST_F(MacroRunTest, AFreedThisOrTargetIsANoOp)
{
    scene.onProcessLoop = [&] { scene.Free(QStringLiteral("Ball")); };
    Run(QStringLiteral("@Value1 := Ball\nProcessLoop\nHide @Value1\nHide Ball\n$after := 1"),
        QStringLiteral("Ball"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$after")), QStringLiteral("1"));
}

TEST_F(MacroRunTest, AVariableAndAResultFrameWhoseObjectWasFreedHoldNoObject)
{
    scene.AddProc(QStringLiteral("Function Pick : Number"), QStringLiteral("@Result := Ball\nProcessLoop"));
    scene.onProcessLoop = [&] { scene.Free(QStringLiteral("Ball")); };
    Run(QStringLiteral("$o := Ball\n$p := Pick()"));
    ASSERT_NE(vars.GetVar(QStringLiteral("$o")), nullptr);
    EXPECT_EQ(vars.GetVar(QStringLiteral("$o"))->ObjValue.Get(), nullptr);
    EXPECT_EQ(Shown(vars, QStringLiteral("$o")), QStringLiteral("obj:"));
    // The function's frame lost its object before the caller read it, so $p
    // stays a Number variable.
    ASSERT_NE(vars.GetVar(QStringLiteral("$p")), nullptr);
    EXPECT_EQ(vars.GetVar(QStringLiteral("$p"))->VarType, vkNumber);
    EXPECT_EQ(vars.GetVar(QStringLiteral("$p"))->ObjValue.Get(), nullptr);
    Run(QStringLiteral("$same := $o"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$same")), QStringLiteral("obj:"));
}

// A function in a line's operand may be stopped by the budget, or free the
// line's target: the line then stores nothing and does nothing.
TEST_F(MacroRunTest, AnOperandThatStopsTheEventOrFreesTheTargetLeavesTheLineUndone)
{
    scene.ClockStep = 10;
    scene.AddProc(QStringLiteral("Function Spin : Number"), QStringLiteral("While 1\nEndWhile"));
    TDGObjBase& ball = scene.Obj(QStringLiteral("Ball"));
    ball.SetXPos(5);
    const char* const lines[] = {
        "SetXPos Ball Spin()",
        "@Value1 := Spin()",
        "If Spin() = 0\n@Value1 := 1\nEndIf",
        "While Spin() = 0\n@Value1 := 1\nEndWhile",
        "For $i = Spin() to 0\n@Value1 := 1\nEndFor",
        "Repeat\nUntil Spin() = 0",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        scene.log.clear();
        scene.GlobalValue[0] = 7;
        Run(QString::fromUtf8(line) + QStringLiteral("\n@Value1 := 2"));
        EXPECT_EQ(scene.GlobalValue[0], 7);
        EXPECT_EQ(ball.XPos(), 5);
        EXPECT_EQ(scene.log.size(), 1);
    }
    scene.ClockStep = 0;
    scene.AddProc(QStringLiteral("Function Wait : Number"), QStringLiteral("ProcessLoop\n@Result := 1"));
    scene.onProcessLoop = [&] { scene.Free(QStringLiteral("Ball")); };
    Run(QStringLiteral("SetXPos Ball Wait()\n$after := 1"));
    EXPECT_EQ(Shown(vars, QStringLiteral("$after")), QStringLiteral("1"));
}

TEST_F(MacroRunTest, CommandsOnABuriedObjectDoNothing)
{
    Run(QStringLiteral("$o := Ball\nBury Ball\nHide Ball\nHide $o\nSetXPos $o 40"));
    TDGObjBase& ball = *scene.objects[1];
    EXPECT_TRUE(ball.WillDeleted());
    EXPECT_TRUE(ball.Visible());
    EXPECT_EQ(ball.XPos(), 0);
}

}  // namespace
}  // namespace kv::test
