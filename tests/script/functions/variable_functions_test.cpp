/*
 * Checks the functions that look up, read and write script variables by name, and the rule on
 * which text the Execute command may run. The fixture fills two separate lists, the scene's
 * globals and the application's variables, and Eval takes a formula from text to result against
 * that scene. Writes are confirmed by looking at the lists themselves. The last test compiles
 * whole scripts and judges them by a probe variable and the log.
 */
#include "../interpreter/test_script_scene.h"

#include "script/formula/formula.h"
#include "script/formula/formula_parser.h"
#include "script/macro/script_macro_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// GoogleTest builds a new fixture for each test, so what Writing stores does not reach the other
// tests.
struct VariableFunctions : ::testing::Test {
    VariableFunctions()
    {
        scene.Add("Ball");
        scene.globals.AddVar("$count", vkNumber, 4);
        scene.globals.AddVar("$name", vkText, 0, "An");
        scene.globals.AddVar("$held", vkNumber, 0);
        scene.appVars.AddVar("$score", vkNumber, 7);
        scene.appVars.AddVar("$user", vkText, 0, "Binh");
    }
    // The defaults are part of the checks: a text result is also expected to leave value at 0, and
    // a number result to leave st empty.
    struct TResult {
        TValueKind kind = vkNone;
        double value = 0;
        QString st;
        TDGObjBase* obj = nullptr;
    };
    // Parses, prepares against the scene, then evaluates. The formula is freed on return, so a
    // result must not point into it; obj points to an object that the scene holds.
    TResult Eval(const QString& text)
    {
        const std::unique_ptr<TFormula> formula = ParseFormula(text);
        formula->Prepare(&scene);
        TResult r;
        r.kind = EvaluateFormula(scene, nullptr, nullptr, *formula, r.value, r.st, r.obj);
        return r;
    }

    test::TTestScriptScene scene;
};

TEST_F(VariableFunctions, Reading)
{
    struct Case {
        const char* formula;
        TValueKind kind;
        double value;
        const char* text;
    };
    // Names work with or without the $ and in any case. The two lists do not see each other:
    // "score" exists for APPVAREXISTS but not for GLOBALVAREXISTS. The STR readers give back the
    // name they were asked for when there is no text to read, so GETGLOBALVARSTR("count") gives
    // "count", not "4".
    const Case cases[] = {
        {"GLOBALVAREXISTS(\"count\")", vkNumber, 1, ""},
        {"GLOBALVAREXISTS(\"$COUNT\")", vkNumber, 1, ""},
        {"GLOBALVAREXISTS(\"score\")", vkNumber, 0, ""},
        {"APPVAREXISTS(\"score\")", vkNumber, 1, ""},
        {"APPVAREXISTS(5)", vkNumber, 0, ""},
        {"GETGLOBALVARINT(\"count\")", vkNumber, 4, ""},
        {"GETGLOBALVARINT(\"name\")", vkNumber, 0, ""},
        {"GETAPPVARINT(\"score\")", vkNumber, 7, ""},
        {"GETGLOBALVARSTR(\"name\")", vkText, 0, "An"},
        {"GETGLOBALVARSTR(\"count\")", vkText, 0, "count"},
        {"GETAPPVARSTR(\"missing\")", vkText, 0, "missing"},
        {"GETAPPVARSTR(\"user\")", vkText, 0, "Binh"},
        {"GETAPPVARSTR(3)", vkText, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const TResult r = Eval(QString::fromUtf8(c.formula));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.st, QString::fromUtf8(c.text));
    }
}

// The setters return 1 when the variable exists, even if its type turned the value down, so the
// result alone does not prove a write. The steps build on each other: $held must receive Ball
// before it is read back.
TEST_F(VariableFunctions, Writing)
{
    EXPECT_EQ(Eval("SETGLOBALVAR(\"count\",9)").value, 1);
    EXPECT_EQ(test::Shown(scene.globals, "$count"), "9");
    EXPECT_EQ(Eval("SETGLOBALVAR(\"name\",9)").value, 1) << "a number into a String variable stores nothing";
    EXPECT_EQ(test::Shown(scene.globals, "$name"), "An");
    EXPECT_EQ(Eval("SETGLOBALVAR(\"held\",Ball)").value, 1);
    EXPECT_EQ(test::Shown(scene.globals, "$held"), "obj:Ball") << "a Number variable turns into an Object one";
    // For a variable that holds an object, the INT reader hands over the object itself through
    // obj.
    EXPECT_EQ(Eval("GETGLOBALVARINT(\"held\")").obj, &scene.Obj("Ball"));
    EXPECT_EQ(Eval("SETGLOBALVAR(\"missing\",1)").value, 0) << "never creates";
    EXPECT_EQ(scene.globals.GetVar(u"$missing"), nullptr);
    EXPECT_EQ(Eval("SETAPPVAR(\"user\",\"Chi\")").value, 1);
    EXPECT_EQ(test::Shown(scene.appVars, "$user"), "Chi");
    EXPECT_EQ(Eval("SETAPPVAR(\"user\")").value, 0);
}

// Execute runs scene-authored text, never text read from files, tables or
// the host, nor text made from it.
TEST_F(VariableFunctions, ExecuteRefusesOutsideText)
{
    scene.globals.AddVar("$g", vkNumber, 0);
    scene.globals.AddVar("$line", vkText, 0);
    // A line with ":=" anywhere is an assignment, so a literal calls a procedure.
    scene.AddProc("Sub SetG", "$g := 5");
    struct Case {
        const char* because;
        const char* script;
        const char* g;
        bool refused;
    };
    // A refused script must leave $g at 0. Joining keeps the mark of outside text, so "$g := 1" +
    // $t is refused although its first part is a literal. In the counted row LEN gives 0, so the
    // text becomes "$g := 3" and runs.
    const Case cases[] = {
        {"a literal", "Execute NULL \"Do SetG\"", "5", false},
        {"built-up text", "$t := \"$g := \" + STR(3 + 4)\nExecute NULL $t", "7", false},
        {"a file's line", "$t := FILEREADLN(1)\nExecute NULL $t", "0", true},
        {"made from a file's line", "$t := FILEREADLN(1)\n$u := \"$g := 1\" + $t\nExecute NULL $u", "0", true},
        // A number holds no text to run, whatever it was counted from.
        {"a number counted from a file's line",
         "$n := LEN(FILEREADLN(1))\n$t := \"$g := \" + STR($n + 3)\nExecute NULL $t", "3", false},
        {"a mark washed out by a clean set", "$t := FILEREADLN(1)\n$t := \"$g := 2\"\nExecute NULL $t", "2",
         false},
        {"a table field", "Execute NULL Ball.$Name", "0", true},
        {"a memo", "Execute NULL GETMEMOTEXT(Ball,\"Body\")", "0", true},
        {"a global set from a file", "$r := SETGLOBALVAR(\"line\",FILEREADLN(1))\nExecute NULL $line", "0", true},
        {"read back by name", "$r := SETGLOBALVAR(\"line\",FILEREADLN(1))\nExecute NULL GETGLOBALVARSTR(\"line\")",
         "0", true},
        {"the host's text", "Execute NULL QUERYSTRING(\"Version\")", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.because);
        // The globals outlive each row. Without these resets an earlier value in $g, the mark left
        // on $line by a file row, or an old refusal in the log would decide the next row.
        scene.globals.GetVar(u"$g")->Value = 0;
        scene.globals.GetVar(u"$line")->Outside = false;
        scene.log.clear();
        const std::unique_ptr<TScriptMacroList> list = scene.Compile(QString::fromUtf8(c.script));
        ASSERT_TRUE(list);
        list->Execute(nullptr, 0);
        EXPECT_EQ(test::Shown(scene.globals, "$g"), c.g);
        // $g alone is not enough: Ball.$Name would leave it at 0 even if it were run, so the log
        // has to tell a refusal from a script without effect.
        EXPECT_EQ(scene.log.join("|").contains("Execute refused"), c.refused) << scene.log.join("|").toStdString();
    }
}

}  // namespace
}  // namespace kv
