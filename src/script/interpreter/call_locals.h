#pragma once

#include <memory>
#include <vector>

namespace kv {

class TVariableList;

// The locals of the procedure calls under way, one list a call, innermost
// last. A list outlives its call and serves the next call as deep: bound to
// the same parameters again, it keeps its variables and its stamp, so that a
// procedure called on every pass of a loop neither makes its locals again
// nor searches for the names its body uses.
class TCallLocals {
public:
    TCallLocals();
    ~TCallLocals();
    TCallLocals(const TCallLocals&) = delete;
    TCallLocals& operator=(const TCallLocals&) = delete;

    // The locals of a call starting now: params' variables with no values.
    // The list stays where it is until the matching Give.
    TVariableList& Take(const TVariableList& params);
    // The innermost call returned.
    void Give();

private:
    std::vector<std::unique_ptr<TVariableList>> FLists;
    size_t FInUse = 0;
};

}  // namespace kv
