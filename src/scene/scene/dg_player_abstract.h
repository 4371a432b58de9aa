#pragma once

#include "platform/clock.h"

class QObject;

namespace kv {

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
};

}  // namespace kv
