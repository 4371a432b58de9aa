#include "script/interpreter/call_locals.h"

#include "script/variables/variable_list.h"

namespace kv {

TCallLocals::TCallLocals() = default;
TCallLocals::~TCallLocals() = default;

TVariableList& TCallLocals::Take(const TVariableList& params)
{
    if (FInUse == FLists.size())
        FLists.push_back(std::make_unique<TVariableList>());
    TVariableList& locals = *FLists[FInUse++];
    locals.StartAs(params);
    return locals;
}

void TCallLocals::Give()
{
    Q_ASSERT(FInUse > 0);
    --FInUse;
}

}  // namespace kv
