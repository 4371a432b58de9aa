#pragma once

namespace kv {

class TObjectRegistry;

// The kinds the scene layer itself defines (the group), so that a scene file
// holding them reads in the program as it does in the tests.
void registerSceneObjects(TObjectRegistry& r);

}  // namespace kv
