#pragma once

#include <QElapsedTimer>
#include <cstdint>

namespace kv {

// Milliseconds that only go forward. The player, timers, animations, the
// gesture recogniser and the silent audio output read time from a TClock so
// that tests can drive it instead of sleeping.
class TClock {
public:
    virtual ~TClock() = default;
    virtual int64_t NowMs() const = 0;

    // The process's monotonic clock, used unless a test hands in its own.
    static TClock& System();
};

class TMonotonicClock final : public TClock {
public:
    TMonotonicClock() { timer_.start(); }
    int64_t NowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

// A clock that moves only when told to.
class TManualClock final : public TClock {
public:
    int64_t NowMs() const override { return now_; }
    void Advance(int64_t ms) { now_ += ms > 0 ? ms : 0; }
    void Set(int64_t ms) { now_ = ms > now_ ? ms : now_; }

private:
    int64_t now_ = 0;
};

}  // namespace kv
