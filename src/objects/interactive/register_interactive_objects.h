#pragma once

namespace kv {

class TObjectRegistry;

// The interactive and media kinds this layer holds, for the scene's factory.
void registerInteractiveObjects(TObjectRegistry& r);

}  // namespace kv
