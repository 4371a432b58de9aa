#include "script/procedures/user_function_result.h"

namespace kv {

TUserFunctionResultList::TUserFunctionResultList()
{
    // Room for every frame at once, so that a frame never moves while a
    // deeper call pushes and pops its own.
    frames_.reserve(MaxDepth);
}

}  // namespace kv
