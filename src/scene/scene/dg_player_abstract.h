#pragma once

#include "platform/clock.h"

#include <memory>

class QObject;

namespace kv {

// What the script layer keeps for a player as a whole, whichever scenes it
// plays (the application variables). That layer makes it on first use; the
// player frees it after its scenes.
class TPlayerScriptState {
public:
    virtual ~TPlayerScriptState() = default;
};

// The player as a scene sees it: the host control it shows on and the loop
// step a scene may ask for while it waits (a script that waits on itself
// lets the frames go on). The player fills it.
class TDGPlayerAbstract {
public:
    virtual ~TDGPlayerAbstract() = default;
    // Nothing here: a scene without a player has no frames to let run.
    virtual void ProcessLoop() {}
    // The clock the frames take their time from.
    virtual TClock& Clock() const { return TClock::System(); }

    // Not owned.
    QObject* FViewer = nullptr;
    std::unique_ptr<TPlayerScriptState> ScriptState;
};

}  // namespace kv
