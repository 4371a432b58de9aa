#pragma once

namespace kv {

class TObjectRegistry;

// The exercise kinds, by kind code, for the scene's factory.
void registerExerciseObjects(TObjectRegistry& r);

}  // namespace kv
