#pragma once

// The allocator of a storey's per-position arrays. Those of a large map reach tens of megabytes
// and the generators walk them in maze order, which with 4 KiB pages misses the address
// translation cache at nearly every step across a corridor. An array of 2 MiB or more is mapped
// on its own at a 2 MiB boundary and offered to the kernel for transparent huge pages; its tail
// past the last whole huge page keeps small pages, so no memory is held beyond the array. Smaller
// arrays, and every array under the address sanitizer (which should see every allocation as the
// heap's), come from the heap. Contents, sizes and the order of anything are untouched: this is
// storage only.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace DungeonGenerator {

namespace large_arrays {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMapped = false;
#else
inline constexpr bool kMapped = true;
#endif

// Told of every mapping made (its bytes) and released (their negation), for programs that count
// the memory in use; the heap's allocations do not pass here.
inline std::atomic<void (*)(std::ptrdiff_t)> mappingObserver{nullptr};

// Whether an array of this many bytes is mapped on its own.
inline bool IsMapped(std::size_t bytes) { return kMapped && bytes >= kHugePage; }

inline std::size_t PageRounded(std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  return (bytes + kPage - 1) / kPage * kPage;
}

inline void* Map(std::size_t bytes) {
  const std::size_t length = PageRounded(bytes);
  // Room to slide the start to a huge-page boundary; the slack is unmapped again.
  void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = start + length + kHugePage;
  if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  if (auto* observer = mappingObserver.load()) observer(static_cast<std::ptrdiff_t>(length));
  return reinterpret_cast<void*>(aligned);
}

inline void Unmap(void* p, std::size_t bytes) {
  const std::size_t length = PageRounded(bytes);
  ::munmap(p, length);
  if (auto* observer = mappingObserver.load()) observer(-static_cast<std::ptrdiff_t>(length));
}

}  // namespace large_arrays

template <class T>
struct LargeArrayAllocator {
  using value_type = T;

  LargeArrayAllocator() = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (large_arrays::IsMapped(n * sizeof(T))) return static_cast<T*>(large_arrays::Map(n * sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    if (large_arrays::IsMapped(n * sizeof(T)))
      large_arrays::Unmap(p, n * sizeof(T));
    else
      std::allocator<T>().deallocate(p, n);
  }

  template <class U>
  bool operator==(const LargeArrayAllocator<U>&) const {
    return true;
  }
};

// A per-position array of a storey.
template <class T>
using LargeArray = std::vector<T, LargeArrayAllocator<T>>;

}  // namespace DungeonGenerator
