/*
 * Checks that TPoolWorker runs its jobs one after another on a single thread of the global pool,
 * that the pool's thread limit is one higher while the worker lives, and that Done tells whether a
 * job is still running.
 */
#include "scene/render/pool_worker.h"

#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(PoolWorker, RunsEveryJobOnOneThreadOfTheGlobalPool)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int before = pool->maxThreadCount();
    {
        TPoolWorker worker;
        EXPECT_EQ(pool->maxThreadCount(), before + 1);
        std::vector<QThread*> threads;
        bool inPool = true;
        for (int i = 0; i < 3; ++i) {
            worker.Post([&] {
                threads.push_back(QThread::currentThread());
                inPool = inPool && pool->contains(QThread::currentThread());
            });
            // Each job has ended before the next is posted and before threads and inPool are read,
            // so they need no lock.
            worker.Wait();
        }
        EXPECT_TRUE(inPool);
        ASSERT_EQ(threads.size(), 3u);
        EXPECT_EQ(threads[0], threads[1]);
        EXPECT_EQ(threads[1], threads[2]);
        EXPECT_NE(threads[0], QThread::currentThread());
    }
    EXPECT_EQ(pool->maxThreadCount(), before);
    // The task has ended: nothing of it keeps the pool from finishing.
    EXPECT_TRUE(pool->waitForDone(-1));
}

TEST(PoolWorker, DoneTellsWithoutBlocking)
{
    TPoolWorker worker;
    EXPECT_TRUE(worker.Done());
    // Holds the job until release, so Done is asked while it cannot have finished.
    QSemaphore gate;
    worker.Post([&] { gate.acquire(); });
    EXPECT_FALSE(worker.Done());
    gate.release();
    worker.Wait();
    EXPECT_TRUE(worker.Done());
}

}  // namespace
}  // namespace kv
