#pragma once

#include <QSemaphore>
#include <functional>

namespace kv {

// One long-running task of Qt's global thread pool (see StartPoolTask) that
// runs the jobs it is handed, one at a time, on the same thread for its
// whole life; destroying it stops the task and gives the thread back.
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
