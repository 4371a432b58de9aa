/*
 * Moves the two ends of an inclusive range after an edit, each end on its own.
 */
#include "documents/model/range_shift.h"

#include <algorithm>

namespace kv {

bool ShiftRange(int64_t& start, int64_t& end, int64_t index, int64_t delta)
{
    if (delta >= 0) {
        // Two characters inserted at 5 turn 5..8 into 5..10: the start stays, the end moves.
        if (index < start)
            start += delta;
        if (end >= index)
            end += delta;
    } else {
        if (index < start)
            start = std::max(index, start + delta);
        // Four characters removed at 3 turn 5..8 into 3..4: start max(3, 1), end max(2, 4).
        if (end >= index)
            end = std::max(index - 1, end + delta);
    }
    return start <= end;
}

}  // namespace kv
