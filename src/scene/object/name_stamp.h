#pragma once

#include <atomic>
#include <cstdint>

namespace kv {

// A count that moves on whenever an object's name can answer otherwise: an
// object made, copied or freed, renamed or marked for deletion. The scene's
// name index keeps the count it was built at and is built again once it
// moved on.
class TNameStamp {
public:
    static uint64_t Now() { return Count().load(std::memory_order_relaxed); }
    static void Bump() { Count().fetch_add(1, std::memory_order_relaxed); }

    // Held by every object, so that each of its constructors, assignments
    // and its destructor moves the count, those written later too.
    TNameStamp() { Bump(); }
    TNameStamp(const TNameStamp&) { Bump(); }
    TNameStamp& operator=(const TNameStamp&)
    {
        Bump();
        return *this;
    }
    ~TNameStamp() { Bump(); }

private:
    static std::atomic<uint64_t>& Count()
    {
        static std::atomic<uint64_t> count{0};
        return count;
    }
};

}  // namespace kv
