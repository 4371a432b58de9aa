#pragma once

namespace kv {

class TFormula;
struct TProccessInfo;

// Text that came from outside the scene's own scripts (a table field or
// memo, a file, the host) must never run as script. A formula reads such
// text when it calls a function that the function table marks as reading
// it, reads a table field, calls a user function (whose result is not
// followed), or reads a variable that holds such text (TVariableItem::Outside).
// Null reads nothing.
bool ReadsOutsideText(const TFormula* formula, const TProccessInfo& info);

}  // namespace kv
