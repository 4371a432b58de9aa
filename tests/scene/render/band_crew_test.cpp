#include "scene/render/band_crew.h"

#include <QHash>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Which thread ran the job under each number, and whether any number
// changed its thread or ran outside the global pool.
struct TSeen {
    void Note(int thread)
    {
        QMutexLocker locked(&Lock);
        QThread* current = QThread::currentThread();
        Steady = Steady && Threads.value(thread, current) == current &&
            QThreadPool::globalInstance()->contains(current);
        Threads.insert(thread, current);
    }

    QMutex Lock;
    QHash<int, QThread*> Threads;
    bool Steady = true;
};

// Each wake-up runs the job once, on a thread of the global pool that keeps
// its number; a crew that goes gives its threads back to the pool.
TEST(BandCrew, RunsTheJobOncePerWakeOnNumberedThreadsOfThePool)
{
    TSeen seen;
    QSemaphore ran;
    const int poolThreads = QThreadPool::globalInstance()->maxThreadCount();
    {
        TBandCrew crew(3, [&](int thread) {
            seen.Note(thread);
            ran.release();
        });
        EXPECT_EQ(crew.Size(), 3);
        EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), poolThreads + 3);
        for (const int count : {2, 3, 5}) {
            crew.Wake(count);
            // More than the crew wakes each thread once.
            ran.acquire(std::min(count, 3));
        }
        EXPECT_FALSE(ran.tryAcquire());
    }
    EXPECT_TRUE(seen.Steady);
    for (const int thread : seen.Threads.keys()) {
        EXPECT_GE(thread, 1);
        EXPECT_LE(thread, 3);
    }
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), poolThreads);
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(-1));
}

}  // namespace
}  // namespace kv
