#pragma once

#include <QString>
#include <benchmark/benchmark.h>
#include <vector>

namespace kv::bench {

// Runs a Lua 5.4 program (Debian's lua5.4) as a child process and answers
// the processor time in nanoseconds it reports, or a negative number with the
// benchmark skipped and the reason said. The program writes its time, then
// its results, separated by spaces; results that differ from `expected` skip
// the benchmark, so both sides of a comparison are seen to compute the same.
double RunLuaNs(benchmark::State& state, const QString& program, const std::vector<double>& expected);

}  // namespace kv::bench
