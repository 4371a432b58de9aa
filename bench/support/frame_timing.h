#pragma once

// How the frame benchmarks time their frames: 100 to warm up, then 1,000
// measured ones, one per iteration, with the 50th and 95th percentile in
// milliseconds as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kv::bench {

constexpr int WarmUp = 100, Measured = 1000;

// Runs WarmUp frames, then one measured frame per iteration; `frame` does
// frame n and returns how long its measured part took, in seconds. After
// the warm-up `broken`, when given, tells what the scene failed to do that
// it was built for (nothing when it did it); a scene that fails gives an
// error instead of a figure that would time the wrong work.
inline void Measure(benchmark::State& state, const std::function<double(int)>& frame,
                    const std::function<std::string()>& broken = {})
{
    for (int n = 0; n < WarmUp; ++n)
        frame(n);
    if (const std::string failed = broken ? broken() : std::string(); !failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    std::vector<double> times;
    times.reserve(Measured);
    int n = WarmUp;
    for (auto _ : state) {
        const double seconds = frame(n++);
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e3);
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[std::min(times.size() - 1, size_t(q * times.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
}

inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

#define KV_FRAME_BENCHMARK(name)                                                                                  \
    BENCHMARK(name)->Iterations(kv::bench::Measured)->UseManualTime()->Unit(benchmark::kMillisecond)

}  // namespace kv::bench
