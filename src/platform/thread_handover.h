#pragma once

// Marks for ThreadSanitizer where one thread hands data to another through
// Qt's semaphores, thread pool or event queue. Qt is not built for the
// sanitizer, so it cannot see the order those give and would take every
// hand-over for a race. The handing thread calls HandOver just before it
// lets go (a release, a start, a posted call), the taking thread TakeOver
// just after it gets through, both with the same address: what the one
// wrote before is then known to come before what the other does after.
// Only the thread-sanitizer build defines KV_TSAN_HANDOVER; elsewhere both
// are empty.

#ifdef KV_TSAN_HANDOVER
#include <sanitizer/tsan_interface.h>
#endif

namespace kv {

inline void HandOver([[maybe_unused]] const void* mark)
{
#ifdef KV_TSAN_HANDOVER
    __tsan_release(const_cast<void*>(mark));
#endif
}

inline void TakeOver([[maybe_unused]] const void* mark)
{
#ifdef KV_TSAN_HANDOVER
    __tsan_acquire(const_cast<void*>(mark));
#endif
}

}  // namespace kv
