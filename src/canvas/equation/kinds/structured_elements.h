#pragma once

namespace kv {

class TEquationFactory;

// Registers the structured element kinds (fractions, roots, fences, big
// operators, operator words, arrows, braces, decorated rows, scripts, boxes
// and symbol characters) under their type ids, with the ids that stored
// elements of older editors carry. False when an id was taken already.
bool RegisterStructuredEquationItems(TEquationFactory& factory);

}  // namespace kv
