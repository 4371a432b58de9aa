#pragma once

#include <cstdint>

namespace kv {

// What an item of a picture with items is, as its data buffer stores it:
// a hot-tracked region, a one-line typed answer, a tick box, a list
// answer, an inert region, a multi-line typed answer, a word to underline,
// the left or right end of a pair to connect, or an embedded put-in-order
// or multiple-choice exercise.
enum class TExerComplexItemType : uint8_t {
    diTrack,
    diEdit,
    diCheck,
    diList,
    diSpace,
    diMulti,
    diUnderline,
    diLeftConnect,
    diRightConnect,
    diArranger,
    diQA,
};

}  // namespace kv
