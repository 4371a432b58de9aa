#pragma once

// How a reference to a scene object learns that the object is gone.
//
// Many holders keep references to objects they do not own: the scene (focus,
// hot object, mouse capture, event object), a parent its children, scroll bars
// their box, path movers, the sounds that play or wait to play, the objects
// that scripts and formulas name, labels their font object, animation
// targets, distortion links, particle emitters, the exercise holder, the store
// and tag slots of every object. None of them is told one by one. Each keeps a
// TObjRef, a weak handle: every object carries a small life record shared with
// the handles made from it, and the object's destruction marks the record
// dead. From then on every handle answers nullptr, so a holder checks Get()
// where it uses the reference and never clears a field by hand; the members
// a freed group takes with it are no different.
//
// The scene frees an object only at the start of an action pass, after its
// BeforeFree, never while a list is walked or one of its scripts runs; so a
// handle that answered an object stays good for the rest of the call that
// asked. Derived destructors run while handles still answer the object: they
// free their own parts and call nobody.
//
// The same record carries the object's number: what scripts see of an object
// when they carry it as a value. Numbers are unique among living objects and
// stay below 2^24, so a 32-bit float (the store slots of every object) holds
// them exactly.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace kv {

// Object numbers 1 .. Limit - 1; 0 is no object. Numbers are handed out
// counting up and start again at 1 after the last, skipping those in use, so
// a number that a script still holds does not soon name another object.
class TObjectNumberPool {
public:
    static constexpr uint32_t FloatExactLimit = 1u << 24;

    explicit TObjectNumberPool(uint32_t limit = FloatExactLimit) : FLimit(limit) {}
    // 0 only when every number is in use.
    uint32_t Take();
    void Give(uint32_t number) { FInUse.erase(number); }

private:
    uint32_t FLimit;
    uint32_t FNext = 1;
    std::unordered_set<uint32_t> FInUse;
};

struct TObjectLife {
    bool Alive = true;
    uint32_t Number = 0;
};

// What every scene object derives from to be referred to weakly.
class TRefTarget {
public:
    TRefTarget(const TRefTarget&) = delete;
    TRefTarget& operator=(const TRefTarget&) = delete;

    uint32_t ObjectNumber() const { return FLife->Number; }
    const std::shared_ptr<const TObjectLife>& Life() const { return FConstLife; }

protected:
    TRefTarget();
    ~TRefTarget();

private:
    std::shared_ptr<TObjectLife> FLife;
    std::shared_ptr<const TObjectLife> FConstLife;
};

template <typename T> class TObjRef {
public:
    TObjRef() = default;
    TObjRef(T* obj) : FObj(obj)  // NOLINT: a handle is made where a pointer is given
    {
        if (obj)
            FLife = static_cast<const TRefTarget*>(obj)->Life();
    }

    // The object while it lives, else nullptr.
    T* Get() const { return FLife && FLife->Alive ? FObj : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = TObjRef(); }

    friend bool operator==(const TObjRef& a, const TObjRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const TObjRef& a, const T* b) { return a.Get() == b; }

private:
    T* FObj = nullptr;
    std::shared_ptr<const TObjectLife> FLife;
};

class TDGObjBase;
using TDGObjRef = TObjRef<TDGObjBase>;
// The objects a scene or a container owns, back to front.
using TDGObjectList = std::vector<std::unique_ptr<TDGObjBase>>;

}  // namespace kv
