#pragma once

#include <QSemaphore>
#include <functional>

namespace kv {

// One long-running task of Qt's global thread pool that runs the jobs it is
// handed, one at a time, on the same thread for its whole life: painted from
// a thread of that pool, the raster engine fills its spans itself instead of
// handing them to the pool and waiting, and a thread kept warm keeps its
// caches. Making one raises the pool's maximum by one, so the task never
// takes a thread the pool's other users count on; destroying it stops the
// task (a task still running would hang the program's exit) and gives the
// thread back.
class TPoolWorker {
public:
    TPoolWorker();
    ~TPoolWorker();
    TPoolWorker(const TPoolWorker&) = delete;
    TPoolWorker& operator=(const TPoolWorker&) = delete;

    // Hands over a job; the one before must have been waited for.
    void Post(std::function<void()> job);
    // Blocks until the posted job has run.
    void Wait();
    // Whether the posted job has run, without blocking; true once it is
    // seen done, until the next Post.
    bool Done();

private:
    void Run();

    std::function<void()> FJob;  // empty: stop
    QSemaphore FWork;
    QSemaphore FDone;
    QSemaphore FStopped;
    bool FPending = false;  // the posting thread's own mark
};

}  // namespace kv
