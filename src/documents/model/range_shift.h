#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kv {

// How a range of characters, first and last inclusive, follows an edit of
// the text at index: delta characters inserted there (delta > 0) or -delta
// removed from there. An insertion before the range moves it, one at its
// first character or inside it widens it. A removal takes out of the range
// what it covers: its start never moves before the removal's start and its
// end never before the character ahead of it, so a range is gone exactly
// when the removal covered all of it, a one-character range included.
// Answers whether the range still holds a character (start <= end).
bool ShiftRange(int64_t& start, int64_t& end, int64_t index, int64_t delta);

// The same for ends stored in a narrower integer, held to its range.
template <class TEnd> bool ShiftStoredRange(TEnd& start, TEnd& end, int64_t index, int64_t delta)
{
    int64_t s = start, e = end;
    const bool holds = ShiftRange(s, e, index, delta);
    constexpr int64_t lo = std::numeric_limits<TEnd>::min(), hi = std::numeric_limits<TEnd>::max();
    start = TEnd(std::clamp(s, lo, hi));
    end = TEnd(std::clamp(e, lo, hi));
    return holds;
}

// Whether either end of a range lies within first .. last (both inclusive):
// what a new link or mark over first .. last replaces.
inline bool EndWithin(int64_t start, int64_t end, int64_t first, int64_t last)
{
    return (first <= start && start <= last) || (first <= end && end <= last);
}

}  // namespace kv
