// A script loop of a million passes (two assignments, an If with one more,
// and a procedure call with one argument that adds to a scene variable) run
// by our interpreter, against the same loop in Lua 5.4 run as a separate
// process in the same run. Our scripts find every "$" variable by name at
// every use, so the Lua loop keeps its variables and its function global
// (looked up by name) too. "vs_lua" is our time over Lua's in runs taken
// in turn (a Lua run just before each of ours), the median over the pairs:
// a machine whose speed swings from second to second then slows both runs
// of most pairs alike, and a pair it caught apart moves the median little.
// "ns_per_pass" and "lua_ns_per_pass" are each side's fastest run. "allocs_per_pass" is the heap blocks a pass
// asks for once the loop runs, which a script on the frame tick should not: what the run of a million passes asks
// for beyond the run of one pass, over the passes between.
//
// Beside it, the start of a lesson scene's scripts: 500 objects with three
// event scripts each, every script parsed and bound to the scene's objects
// and procedures, as a scene does when it is read and starts playing.

#include "../tests/script/interpreter/test_script_scene.h"

#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "scene/scene/scene_procedure.h"

#include "support/heap_count.h"
#include "support/lua_run.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

constexpr int Passes = 1'000'000;
// The sum of 2i over the passes, and the passes where 2i + 3 is odd (all).
constexpr double ExpectedSum = double(Passes) * (Passes + 1);
constexpr double ExpectedOdd = Passes;

const char* const ScriptLoop = "$odd := 0\n"
                               "For $i = 1 to %1\n"
                               "  $a := $i * 2\n"
                               "  $b := $a + 3\n"
                               "  If $b % 2 = 1\n"
                               "    $odd := $odd + 1\n"
                               "  EndIf\n"
                               "  Do Add $a\n"
                               "EndFor";

const char* const LuaProgram = R"(
sum, odd = 0, 0
function add(x) sum = sum + x end
local t0 = os.clock()
for i = 1, %1 do
  a = i * 2
  b = a + 3
  if b % 2 == 1 then
    odd = odd + 1
  end
  add(a)
end
io.write(string.format("%.0f %.17g %.17g", (os.clock() - t0) * 1e9, sum, odd))
)";

double luaNsPerPass = 0;

void LuaLoop(benchmark::State& state)
{
    for (auto _ : state) {
        const double ns =
            kv::bench::RunLuaNs(state, QString::fromLatin1(LuaProgram).arg(Passes), {ExpectedSum, ExpectedOdd});
        if (ns < 0)
            return;
        state.SetIterationTime(ns / 1e9);
        luaNsPerPass = luaNsPerPass > 0 ? std::min(luaNsPerPass, ns / Passes) : ns / Passes;
    }
    state.counters["ns_per_pass"] = luaNsPerPass;
}
BENCHMARK(LuaLoop)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void InterpreterLoop(benchmark::State& state)
{
    using namespace kv;
    test::TTestScriptScene scene;
    scene.Add(QStringLiteral("A"));
    scene.globals.AddVar(QStringLiteral("$sum"), vkNumber);
    scene.AddProc(QStringLiteral("Sub Add(x Number)"), QStringLiteral("$sum := $sum + $x"));
    TDGObjBase* obj = scene.GetObjectName(QStringLiteral("A"));
    const std::unique_ptr<TScriptMacroList> list = scene.Compile(QString::fromLatin1(ScriptLoop).arg(Passes), obj);
    const std::unique_ptr<TScriptMacroList> onePass = scene.Compile(QString::fromLatin1(ScriptLoop).arg(1), obj);
    if (!list || !onePass) {
        state.SkipWithError("the script did not compile");
        return;
    }
    // The heap blocks of one run of the script.
    const auto allocations = [&](TScriptMacroList& script) {
        TVariableList vars;
        const uint64_t before = bench::HeapAllocations();
        script.ExecuteCustom(obj, vars, QStringLiteral("OnLoop"));
        return double(bench::HeapAllocations() - before);
    };
    allocations(*onePass);
    const double perPass = (allocations(*list) - allocations(*onePass)) / (Passes - 1);
    // The fastest run is reported: other work on the machine only slows one down.
    double best = 0, luaBest = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        double lua = 0;
        if (luaNsPerPass > 0) {
            lua = bench::RunLuaNs(state, QString::fromLatin1(LuaProgram).arg(Passes), {ExpectedSum, ExpectedOdd});
            if (lua < 0)
                return;
            luaBest = luaBest > 0 ? std::min(luaBest, lua / Passes) : lua / Passes;
        }
        scene.globals.GetVar(QStringLiteral("$sum"))->Value = 0;
        TVariableList vars;
        // Processor time, as Lua's os.clock gives it, so that other work on
        // the machine does not count against either side.
        const std::clock_t start = std::clock();
        list->ExecuteCustom(obj, vars, QStringLiteral("OnLoop"));
        const double ns = double(std::clock() - start) * 1e9 / CLOCKS_PER_SEC;
        state.SetIterationTime(ns / 1e9);
        const TVariableItem* odd = vars.GetVar(QStringLiteral("$odd"));
        if (scene.globals.GetVar(QStringLiteral("$sum"))->Value != ExpectedSum || !odd ||
            odd->Value != ExpectedOdd) {
            state.SkipWithError("the script gave another value");
            return;
        }
        best = best > 0 ? std::min(best, ns / Passes) : ns / Passes;
        if (lua > 0)
            ratios.push_back(ns / lua);
    }
    state.counters["ns_per_pass"] = best;
    state.counters["allocs_per_pass"] = perPass;
    if (!ratios.empty()) {
        state.counters["lua_ns_per_pass"] = luaBest;
        std::sort(ratios.begin(), ratios.end());
        state.counters["vs_lua"] = ratios[ratios.size() / 2];
    }
}
BENCHMARK(InterpreterLoop)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int SceneObjects = 500;

// Three scripts of an object, of the size lesson scenes give their objects.
QStringList ObjectScripts(int n)
{
    const QString self = QStringLiteral("Item%1").arg(n),
                  next = QStringLiteral("Item%1").arg((n + 1) % SceneObjects);
    return {
        QStringLiteral("If THIS.Visible = 1\n  Hide %2\n  @Value1 := @Value1 + 1\nElse\n  Show %2\nEndIf\n"
                       "PlaySound THIS \"click\", 1\n$n := Half(@Value1)\nSelect $n\nCase 1,2\n  SetXPos %1 10\n"
                       "CaseElse\n  SetXPos %1 $n * 2\nEndSelect\nDo Score 1, \"ok\"")
            .arg(self, next),
        QStringLiteral("%1.XPos := %1.XPos + 1\nIf %1.XPos > @ViewWidth\n  %1.XPos := 0\nEndIf").arg(self),
        QStringLiteral("Var $k Number\nFor $k = 1 to 3\n  CallOnClick %1\nEndFor\nLog \"done \" + STR($k)")
            .arg(next),
    };
}

// A scene procedure as a scene file stores it: its body compiled by the
// engine that reads the file.
void AddSceneProc(kv::TDGScene& scene, kv::TScriptMacroEngine& engine, const QString& name,
                  std::vector<kv::TSceneProcedure::TParam> params, uint8_t returnKind, const QString& body)
{
    auto proc = std::make_unique<kv::TSceneProcedure>();
    proc->Name = name;
    proc->Params = std::move(params);
    proc->ReturnKind = returnKind;
    proc->Body = engine.Parse(body, false);
    scene.ProcList().push_back(std::move(proc));
}

// The program's own scene and binding: the player's engine, which has no
// scene of its own, reads the scripts, and each is attached to its object
// in the scene, so that every name a script gives is looked up as a played
// scene looks it up.
void SceneScriptsStart(benchmark::State& state)
{
    using namespace kv;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    TDGScene scene{mixer, engine, registry, TCanvasQuality::HighQuality};
    std::vector<QStringList> texts;
    for (int n = 0; n < SceneObjects; ++n) {
        auto obj = std::make_unique<TDGObjBase>();
        obj->SetObjName(QStringLiteral("Item%1").arg(n));
        obj->ChangeVisible(true);
        scene.AddObject(std::move(obj));
        texts.push_back(ObjectScripts(n));
    }
    AddSceneProc(scene, engine, QStringLiteral("Half"), {{QStringLiteral("$x"), vkNumber}}, vkNumber,
                 QStringLiteral("@Result := $x / 2"));
    AddSceneProc(scene, engine, QStringLiteral("Score"),
                 {{QStringLiteral("$points"), vkNumber}, {QStringLiteral("$why"), vkText}}, vkNone,
                 QStringLiteral("@Value2 := @Value2 + $points"));
    const uint8_t styles[] = {msClick, msAction, msUser};
    int lines = 0;
    for (auto _ : state) {
        // A scene starts with objects that have no scripts yet: the last
        // pass's are freed outside the time.
        state.PauseTiming();
        for (const auto& obj : scene.ObjectList())
            for (const uint8_t style : styles)
                obj->SetMacro(style, nullptr);
        state.ResumeTiming();
        lines = 0;
        for (int n = 0; n < SceneObjects; ++n) {
            TDGObjBase& obj = *scene.ObjectList()[size_t(n)];
            for (int k = 0; k < 3; ++k) {
                std::unique_ptr<TScriptMacroList> list = engine.Parse(texts[size_t(n)][k], false);
                if (!list) {
                    state.SkipWithError("a script did not compile");
                    return;
                }
                lines += list->Count();
                list->Attach(scene, &obj);
                obj.SetMacro(styles[k], std::move(list));
            }
        }
    }
    state.counters["scripts"] = SceneObjects * 3;
    state.counters["lines"] = lines;
}
BENCHMARK(SceneScriptsStart)->Unit(benchmark::kMillisecond);

}  // namespace
