#include "platform/thread_cpu_time.h"

#include <QDir>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <time.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kv {

namespace {

#ifdef Q_OS_UNIX
std::chrono::nanoseconds Used(clockid_t clock)
{
    timespec t{};
    if (clock_gettime(clock, &t) != 0)
        return {};
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}
#endif

}  // namespace

std::chrono::nanoseconds ThreadCpuTime()
{
#ifdef Q_OS_UNIX
    return Used(CLOCK_THREAD_CPUTIME_ID);
#else
    return {};
#endif
}

std::vector<TThreadCpu> ThreadsCpuTime()
{
    std::vector<TThreadCpu> threads;
#ifdef Q_OS_LINUX
    // Linux names another thread's processor clock by its id: the id
    // inverted, shifted past the three bits that say "per thread" and
    // "scheduler time" (what CLOCK_THREAD_CPUTIME_ID reads for oneself).
    constexpr clockid_t PerThreadScheduler = 6;
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : ids) {
        bool ok = false;
        const int64_t id = name.toLongLong(&ok);
        if (!ok)
            continue;
        const clockid_t clock = clockid_t((~clockid_t(id)) * 8) | PerThreadScheduler;
        threads.push_back({id, Used(clock)});
    }
#endif
    return threads;
}

int64_t CurrentThreadId()
{
#ifdef Q_OS_LINUX
    return int64_t(syscall(SYS_gettid));
#else
    return 0;
#endif
}

}  // namespace kv
