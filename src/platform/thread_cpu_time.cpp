/*
 * Reads the calling thread's own processor clock on Unix; elsewhere, or when the read fails, the
 * answer is zero.
 */
#include "platform/thread_cpu_time.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <time.h>
#endif

namespace kv {

std::chrono::nanoseconds ThreadCpuTime()
{
#ifdef Q_OS_UNIX
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
#endif
    return {};
}

}  // namespace kv
