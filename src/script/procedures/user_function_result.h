#pragma once

#include "scene/object/object_ref.h"
#include "scene/object/value_kind.h"

#include <QString>
#include <vector>

namespace kv {

// The result of one running user function, written by "@Result :=" in its
// body and read by the formula that called it. The object is held weakly,
// so a result whose object went meanwhile reads as no object.
struct TUserFunctionResultInfo {
    TValueKind ufReturnType = vkNone;
    double ufValue = 0;
    QString ufStValue;
    TDGObjRef ufObjValue;
};

// The frames of the procedures and functions running now, innermost last.
// Every call pushes one and removes it when it returns, so the depth of the
// list is the depth of the calls: a script that calls itself without end
// stops at MaxDepth instead of exhausting the stack.
class TUserFunctionResultList {
public:
    static constexpr int MaxDepth = 100;

    TUserFunctionResultList();

    // A fresh frame of that return kind on top; false, and nothing pushed,
    // when MaxDepth frames are open. Here, with Pop, as every call pushes one.
    bool Push(TValueKind returnType)
    {
        if (Count() >= MaxDepth)
            return false;
        // Made in place: a frame made apart and moved in costs more than the
        // rest of a short call.
        frames_.emplace_back().ufReturnType = returnType;
        return true;
    }
    void Pop()
    {
        if (!frames_.empty())
            frames_.pop_back();
    }
    // The innermost frame; null when no call runs. Stays valid until it is popped.
    TUserFunctionResultInfo* Top() { return frames_.empty() ? nullptr : &frames_.back(); }
    int Count() const { return int(frames_.size()); }

private:
    std::vector<TUserFunctionResultInfo> frames_;
};

}  // namespace kv
