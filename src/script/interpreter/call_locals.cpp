/*
 * Adds a frame when calls go deeper than before; frames are held by pointer, so growing the vector
 * does not move those in use.
 */
#include "script/interpreter/call_locals.h"

namespace kv {

TCallLocals::TCallLocals() = default;
TCallLocals::~TCallLocals() = default;

void TCallLocals::AddFrame()
{
    FFrames.push_back(std::make_unique<TCallFrame>());
}

}  // namespace kv
