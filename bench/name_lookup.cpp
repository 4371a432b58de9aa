// Names of a script found by name, as a run finds them whenever a line's
// remembered answer no longer holds: a "$" variable among the 30 locals of
// a lesson's event script, a procedure among a scene's 20. The name is
// written in another case than it was declared in, as authors do, and it is
// the last of its list, so every other name is passed over first; the
// Vietnamese lists hold names with tone marks and "đ".

#include "script/procedures/procedure_info.h"
#include "script/procedures/procedure_list.h"
#include "script/variables/variable_list.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Locals = 30;
constexpr int Procedures = 20;

// Lesson-like names: a stem and a number, all of one length, so that the
// lengths do not tell the names apart before their letters do.
QString AsciiName(int n)
{
    return QStringLiteral("$answer%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString VietnameseName(int n)
{
    return QStringLiteral("$điểmcâu%1").arg(n, 2, 10, QLatin1Char('0'));
}

void FindVariable(benchmark::State& state, QString (*name)(int))
{
    kv::TVariableList vars;
    for (int n = 0; n < Locals; ++n)
        vars.AddVar(name(n), kv::vkNumber);
    const QString wanted = name(Locals - 1).toUpper();
    for (auto _ : state)
        benchmark::DoNotOptimize(vars.GetVar(wanted));
    state.counters["found"] = vars.GetVar(wanted) ? 1 : 0;
}

void AsciiVariable(benchmark::State& state)
{
    FindVariable(state, AsciiName);
}
BENCHMARK(AsciiVariable);

void VietnameseVariable(benchmark::State& state)
{
    FindVariable(state, VietnameseName);
}
BENCHMARK(VietnameseVariable);

void AsciiProcedure(benchmark::State& state)
{
    kv::TProcedureList procs;
    for (int n = 0; n < Procedures; ++n)
        procs.AddProcedure(QStringLiteral("Sub ") + AsciiName(n).sliced(1));
    const QString wanted = AsciiName(Procedures - 1).sliced(1).toUpper();
    for (auto _ : state)
        benchmark::DoNotOptimize(procs.GetProc(wanted));
    state.counters["found"] = procs.GetProc(wanted) ? 1 : 0;
}
BENCHMARK(AsciiProcedure);

}  // namespace
