#pragma once

#include "script/variables/variable_list.h"

#include <memory>
#include <vector>

namespace kv {

// One procedure call under way: its locals, and a handle on its body's life
// through which it sees the body go while its arguments are evaluated.
struct TCallFrame {
    TVariableList Locals;
    std::weak_ptr<const int> BodyLife;
};

// The frames of the procedure calls under way, innermost last. A frame
// outlives its call and serves the next call as deep: bound to the same
// parameters again, its locals keep their variables and their stamp, so
// that a procedure called on every pass of a loop neither makes its locals
// again nor searches for the names its body uses, and its handle on the
// same body is not taken again.
class TCallLocals {
public:
    TCallLocals();
    ~TCallLocals();
    TCallLocals(const TCallLocals&) = delete;
    TCallLocals& operator=(const TCallLocals&) = delete;

    // The frame of a call starting now, its locals params' variables with
    // no values. The frame stays where it is until the matching Give. Here,
    // with Give, as every call takes one.
    TCallFrame& Take(const TVariableList& params)
    {
        if (FInUse == FFrames.size())
            AddFrame();
        TCallFrame& frame = *FFrames[FInUse++];
        frame.Locals.StartAs(params);
        return frame;
    }
    // The innermost call returned.
    void Give()
    {
        Q_ASSERT(FInUse > 0);
        --FInUse;
    }

private:
    void AddFrame();

    std::vector<std::unique_ptr<TCallFrame>> FFrames;
    size_t FInUse = 0;
};

}  // namespace kv
