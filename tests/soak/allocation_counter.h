#pragma once

// Counts the bytes held through operator new in this program, for tests that check memory stays
// flat. The counting operators replace the global ones for the whole test program; sizes are the
// allocator's usable sizes, so a growing container shows even when its element count is what grows.

#include <cstdint>

namespace soak {

// Bytes allocated through operator new (every form) and not deleted yet.
std::int64_t LiveAllocatedBytes();
// Allocations made so far.
std::int64_t AllocationCount();

}  // namespace soak
