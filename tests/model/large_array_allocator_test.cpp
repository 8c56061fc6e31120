// The storage of a storey's large arrays: a large array is its own mapping at a huge-page
// boundary, zeroed, keeps its values when it grows, and gives all of its memory back; a small one
// comes from the heap.

#include "model/large_array_allocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

namespace DungeonGenerator {
namespace {

std::atomic<std::ptrdiff_t> mapped{0};
std::atomic<int> mappings{0};

void Observe(std::ptrdiff_t bytes) {
  mapped += bytes;
  if (bytes > 0) ++mappings;
}

TEST(LargeArrayAllocator, ALargeArrayIsAZeroedMappingThatKeepsItsValuesAndIsGivenBack) {
  large_arrays::mappingObserver = &Observe;
  mapped = 0;
  mappings = 0;
  {
    // 3 MiB and a little: one whole huge page and a tail of small pages.
    LargeArray<std::uint32_t> values((std::size_t{3} << 20) / 4 + 5);
    for (std::uint32_t v : values) ASSERT_EQ(v, 0u);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint32_t>(i * 2654435761u);
    if (large_arrays::kMapped) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % large_arrays::kHugePage, 0u);
      EXPECT_EQ(mappings.load(), 1);
      EXPECT_GE(mapped.load(), static_cast<std::ptrdiff_t>(values.size() * sizeof(std::uint32_t)));
    }
    const std::size_t before = values.size();
    values.resize(before * 2 + 1);  // moves into a new mapping
    for (std::size_t i = 0; i < before; ++i)
      ASSERT_EQ(values[i], static_cast<std::uint32_t>(i * 2654435761u)) << i;
    for (std::size_t i = before; i < values.size(); ++i) ASSERT_EQ(values[i], 0u) << i;
  }
  EXPECT_EQ(mapped.load(), 0);

  mappings = 0;
  {
    LargeArray<std::uint8_t> small(1000, 7);
    EXPECT_EQ(small[999], 7);
  }
  EXPECT_EQ(mappings.load(), 0);
  large_arrays::mappingObserver = nullptr;
}

}  // namespace
}  // namespace DungeonGenerator
