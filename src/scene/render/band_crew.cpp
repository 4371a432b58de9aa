/*
 * Starts long-running pool tasks that sleep on one semaphore, each permit letting one of them run
 * the job once, until the destructor ends them.
 */
#include "scene/render/band_crew.h"

#include "platform/thread_handover.h"
#include "scene/render/pool_task.h"

#include <algorithm>

namespace kv {

TBandCrew::TBandCrew(int size, std::function<void(int)> job) : FJob(std::move(job)), FSize(size)
{
    for (int thread = 1; thread <= FSize; ++thread)
        StartPoolTask([this, thread] { Run(thread); });
}

TBandCrew::~TBandCrew()
{
    FStop = true;
    // One permit per thread is enough: whoever takes one after the flag is set leaves its loop.
    FWake.release(FSize);
    FStopped.acquire(FSize);
    TakeOver(&FStopped);
    for (int thread = 1; thread <= FSize; ++thread)
        EndPoolTask();
}

void TBandCrew::Wake(int count)
{
    FWake.release(std::min(count, FSize));
}

void TBandCrew::Run(int thread)
{
    for (;;) {
        FWake.acquire();
        if (FStop)
            break;
        FJob(thread);
    }
    // The last touch of this object: the owner may free it at once.
    HandOver(&FStopped);
    FStopped.release();
}

}  // namespace kv
