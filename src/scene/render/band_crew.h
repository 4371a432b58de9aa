#pragma once

#include <QSemaphore>
#include <atomic>
#include <functional>

namespace kv {

// Threads of Qt's global pool (long-running tasks, see StartPoolTask) that
// help the render thread draw a frame's bands. They wait on one shared
// wake-up, so that the render thread wakes all it needs with one call:
// woken one by one, the first it woke could take its processor on a busy
// machine and leave the others to be woken late. A woken thread runs the
// crew's one job with its own number, 1 to Size(); the job finds its work
// itself, so a thread that wakes late, even after its frame, finds none
// and goes back to sleep.
class TBandCrew {
public:
    TBandCrew(int size, std::function<void(int thread)> job);
    // Stops every thread and waits for its end.
    ~TBandCrew();
    TBandCrew(const TBandCrew&) = delete;
    TBandCrew& operator=(const TBandCrew&) = delete;

    int Size() const { return FSize; }
    // Wakes that many threads (at most all) to run the job once each;
    // returns at once.
    void Wake(int count);

private:
    void Run(int thread);

    const std::function<void(int)> FJob;
    const int FSize;
    QSemaphore FWake;
    QSemaphore FStopped;
    std::atomic<bool> FStop = false;
};

}  // namespace kv
