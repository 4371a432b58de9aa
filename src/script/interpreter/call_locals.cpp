#include "script/interpreter/call_locals.h"

namespace kv {

TCallLocals::TCallLocals() = default;
TCallLocals::~TCallLocals() = default;

TCallFrame& TCallLocals::Take(const TVariableList& params)
{
    if (FInUse == FFrames.size())
        FFrames.push_back(std::make_unique<TCallFrame>());
    TCallFrame& frame = *FFrames[FInUse++];
    frame.Locals.StartAs(params);
    return frame;
}

void TCallLocals::Give()
{
    Q_ASSERT(FInUse > 0);
    --FInUse;
}

}  // namespace kv
