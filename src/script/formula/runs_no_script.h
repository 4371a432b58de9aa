#pragma once

namespace kv {

class TFormula;

// The formula reads only numbers, texts and plain "$" variables, in groups
// or not: evaluating it calls no function and reads no object, so it can
// run no script, and a run that lived before it lives after it. Asked of a
// prepared formula: a token not prepared counts as one that may.
bool RunsNoScript(const TFormula& formula);

}  // namespace kv
