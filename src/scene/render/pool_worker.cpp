#include "scene/render/pool_worker.h"

#include <QThreadPool>

namespace kv {

TPoolWorker::TPoolWorker()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(pool->maxThreadCount() + 1);
    pool->start([this] { Run(); });
}

TPoolWorker::~TPoolWorker()
{
    Wait();
    FJob = nullptr;
    FWork.release();
    FStopped.acquire();
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(pool->maxThreadCount() - 1);
}

void TPoolWorker::Run()
{
    for (;;) {
        FWork.acquire();
        if (!FJob)
            break;
        FJob();
        FJob = nullptr;
        FDone.release();
    }
    // The last touch of this object: the owner may free it at once.
    FStopped.release();
}

void TPoolWorker::Post(std::function<void()> job)
{
    Q_ASSERT(!FPending && job);
    FJob = std::move(job);
    FPending = true;
    FWork.release();
}

void TPoolWorker::Wait()
{
    if (FPending)
        FDone.acquire();
    FPending = false;
}

bool TPoolWorker::Done()
{
    if (FPending && FDone.tryAcquire())
        FPending = false;
    return !FPending;
}

}  // namespace kv
