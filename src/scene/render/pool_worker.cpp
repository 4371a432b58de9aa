/*
 * Passes jobs one at a time through FJob to a loop on one pool thread, with a semaphore release
 * marking each change of turn.
 */
#include "scene/render/pool_worker.h"

#include "platform/thread_handover.h"
#include "scene/render/pool_task.h"

namespace kv {

TPoolWorker::TPoolWorker()
{
    StartPoolTask([this] { Run(); });
}

TPoolWorker::~TPoolWorker()
{
    // A job still running uses FJob, so it must end before FJob is emptied as the stop signal.
    Wait();
    FJob = nullptr;
    HandOver(&FWork);
    FWork.release();
    FStopped.acquire();
    TakeOver(&FStopped);
    EndPoolTask();
}

void TPoolWorker::Run()
{
    for (;;) {
        FWork.acquire();
        TakeOver(&FWork);
        if (!FJob)
            break;
        FJob();
        // Destroys what the job captured here, before Wait can return.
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
    // Taking the job's single release obliges clearing FPending; otherwise a later Wait would
    // block forever.
    if (FPending && FDone.tryAcquire()) {
        TakeOver(&FDone);
        FPending = false;
    }
    return !FPending;
}

}  // namespace kv
