#pragma once

namespace kv {

class TObjectRegistry;

// The motion and effect kinds this layer holds, for the scene's factory.
void registerMotionObjects(TObjectRegistry& r);

}  // namespace kv
