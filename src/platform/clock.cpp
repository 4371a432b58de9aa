/*
 * Holds the process-wide clock, which starts counting at the first System() call.
 */
#include "platform/clock.h"

namespace kv {

TClock& TClock::System()
{
    static TMonotonicClock clock;
    return clock;
}

}  // namespace kv
