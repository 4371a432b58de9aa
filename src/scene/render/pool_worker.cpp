#include "scene/render/pool_worker.h"

#include "platform/thread_handover.h"

#include <QThreadPool>

namespace kv {

namespace {

// The hand-over of a new task is marked on an address of its own: the task
// finds its worker only by reading what the pool holds for it, which must
// already be taken over then. The task is made before the mark, so that it
// too counts as handed over.
char TaskStart;

}  // namespace

TPoolWorker::TPoolWorker()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(pool->maxThreadCount() + 1);
    QRunnable* task = QRunnable::create([this] {
        TakeOver(&TaskStart);
        Run();
    });
    HandOver(&TaskStart);
    pool->start(task);
}

TPoolWorker::~TPoolWorker()
{
    Wait();
    FJob = nullptr;
    HandOver(&FWork);
    FWork.release();
    FStopped.acquire();
    TakeOver(&FStopped);
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(pool->maxThreadCount() - 1);
}

void TPoolWorker::Run()
{
    for (;;) {
        FWork.acquire();
        TakeOver(&FWork);
        if (!FJob)
            break;
        FJob();
        FJob = nullptr;
        HandOver(&FDone);
        FDone.release();
    }
    // The last touch of this object: the owner may free it at once.
    HandOver(&FStopped);
    FStopped.release();
}

void TPoolWorker::Post(std::function<void()> job)
{
    Q_ASSERT(!FPending && job);
    FJob = std::move(job);
    FPending = true;
    HandOver(&FWork);
    FWork.release();
}

void TPoolWorker::Wait()
{
    if (FPending) {
        FDone.acquire();
        TakeOver(&FDone);
    }
    FPending = false;
}

bool TPoolWorker::Done()
{
    if (FPending && FDone.tryAcquire()) {
        TakeOver(&FDone);
        FPending = false;
    }
    return !FPending;
}

}  // namespace kv
