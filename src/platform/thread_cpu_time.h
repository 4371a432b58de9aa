#pragma once

#include <chrono>

namespace kv {

// The processor time the calling thread has used so far: beside the wall
// clock, it tells time spent working from time spent waiting for a core.
// Zero where the system does not count it per thread.
std::chrono::nanoseconds ThreadCpuTime();

}  // namespace kv
