#include "script/procedures/user_function_result.h"

namespace kv {

TUserFunctionResultList::TUserFunctionResultList()
{
    // Room for every frame at once, so that a frame never moves while a
    // deeper call pushes and pops its own.
    frames_.reserve(MaxDepth);
}

bool TUserFunctionResultList::Push(TValueKind returnType)
{
    if (Count() >= MaxDepth)
        return false;
    // Made in place: a frame made apart and moved in costs more than the
    // rest of a short call.
    frames_.emplace_back().ufReturnType = returnType;
    return true;
}

void TUserFunctionResultList::Pop()
{
    if (!frames_.empty())
        frames_.pop_back();
}

TUserFunctionResultInfo* TUserFunctionResultList::Top()
{
    return frames_.empty() ? nullptr : &frames_.back();
}

}  // namespace kv
