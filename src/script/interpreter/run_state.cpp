#include "script/interpreter/run_state.h"

#include "script/interpreter/macro_run.h"

namespace kv {

// Here, where the nested runs it keeps are complete.
TScriptRunState::TScriptRunState() = default;
TScriptRunState::~TScriptRunState() = default;

}  // namespace kv
