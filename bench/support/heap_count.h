#pragma once

#include <cstdint>

namespace kv::bench {

// The heap blocks the program has asked for so far (malloc, calloc, a
// realloc that moves or makes a block, the aligned forms; operator new and
// Qt's containers come through malloc). A benchmark that calls this links
// the counting allocator in; the others keep the C library's as it is.
uint64_t HeapAllocations();

}  // namespace kv::bench
