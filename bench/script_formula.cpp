// A prepared 20-token script formula evaluated 10 million times, against the
// same expression in Lua 5.4 run as a separate process in the same run. The
// formula reads three "$" variables by name at every evaluation, as scripts
// do, and calls a function bound when it was parsed; so the Lua loop reads
// three global variables (looked up by name) and calls a local function.
// Our fold has no precedence, so the Lua text carries the brackets that give
// the same order. "vs_lua" is the formula's time over Lua's.

#include "../tests/script/fake_formula_host.h"

#include "support/lua_run.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int Evaluations = 10'000'000;
constexpr double Expected = 13;  // with $a 5, $b 3, $c 8

const char16_t* const FormulaText = u"($a+$b)*2-$c/4+ABS($a-$c)+($b*$b-1)%7+3+$a+1";

const char* const LuaProgram = R"(
a, b, c = 5, 3, 8
local abs = math.abs
local r = 0
local t0 = os.clock()
for i = 1, %1 do
  r = ((((((a + b) * 2 - c / 4) + abs(a - c)) + (b * b - 1)) % 7 + 3) + a) + 1
end
io.write(string.format("%.0f %.17g", (os.clock() - t0) * 1e9, r))
)";

double luaNsPerEvaluation = 0;

int CountTokens(const kv::TFormula& formula)
{
    int n = formula.Count();
    for (int i = 0; i < formula.Count(); ++i) {
        if (const kv::TFormula* child = formula.Items(i)->ttkChildExpr.get())
            n += CountTokens(*child);
    }
    return n;
}

void LuaExpression(benchmark::State& state)
{
    for (auto _ : state) {
        const double ns = kv::bench::RunLuaNs(state, QString::fromLatin1(LuaProgram).arg(Evaluations), {Expected});
        if (ns < 0)
            return;
        state.SetIterationTime(ns / 1e9);
        luaNsPerEvaluation = ns / Evaluations;
    }
    state.counters["ns_per_eval"] = luaNsPerEvaluation;
}
BENCHMARK(LuaExpression)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void FormulaExpression(benchmark::State& state)
{
    using namespace kv;
    test::TFakeFormulaHost scene;
    test::TFakeVariables locals = {test::Variable("$a", 5), test::Variable("$b", 3), test::Variable("$c", 8)};
    const std::unique_ptr<TFormula> formula = ParseFormula(FormulaText);
    formula->Prepare(&scene);
    const TProccessInfo info{scene, nullptr, test::Locals(locals)};
    double value = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Evaluations; ++i) {
            QString st;
            TDGObjBase* obj = nullptr;
            formula->GetValue(info, value, st, obj);
            benchmark::DoNotOptimize(value);
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (value != Expected)
            state.SkipWithError("the formula gave another value");
        const double ns = timer.nsecsElapsed() / double(Evaluations);
        state.counters["ns_per_eval"] = ns;
        if (luaNsPerEvaluation > 0)
            state.counters["vs_lua"] = ns / luaNsPerEvaluation;
    }
    state.counters["tokens"] = CountTokens(*formula);
}
BENCHMARK(FormulaExpression)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
