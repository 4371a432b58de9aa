#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace kv {

// The processor time the calling thread has used so far: beside the wall
// clock, it tells time spent working from time spent waiting for a core.
// Zero where the system does not count it per thread.
std::chrono::nanoseconds ThreadCpuTime();

// The processor time each living thread of the process has used so far, by
// the system's id of the thread; the calling thread's id is CurrentThreadId.
// Empty where the system does not count it per thread.
struct TThreadCpu {
    int64_t Id = 0;
    std::chrono::nanoseconds Used{};
};
std::vector<TThreadCpu> ThreadsCpuTime();
int64_t CurrentThreadId();

}  // namespace kv
