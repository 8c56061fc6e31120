/*
 * Replaces the program's global new and delete operators to keep a running total of live bytes and
 * a count of allocations. Each form of new ends in Allocate and each form of delete in Release,
 * which share two atomic counters, so threads need no lock. Both measure a block by its usable
 * size, so what is added for a block is taken off again without storing its size anywhere.
 */
#include "tests/soak/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace soak {
namespace {

// Set up at compile time, so allocations made while other globals are being constructed are
// counted properly.
std::atomic<std::int64_t> g_liveBytes{0};
std::atomic<std::int64_t> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  // malloc may return null for zero bytes, which operator new would report as a failure.
  if (size == 0) size = 1;
  void* p = nullptr;
  // malloc already meets alignments up to this one. Above it the size is rounded up: 100 bytes at
  // alignment 64 become (100 + 63) / 64 * 64 = 128.
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else {
    // aligned_alloc wants a size that is a multiple of the alignment.
    p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  }
  // A failed allocation leaves both counters as they were.
  if (p == nullptr) return nullptr;
  g_liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
  ++g_allocations;
  return p;
}

// For the forms that must throw. The nothrow forms call Allocate themselves and pass its null on.
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* p = Allocate(size, alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read before free, as the block may not be looked at afterwards.
  g_liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

std::int64_t LiveAllocatedBytes() { return g_liveBytes.load(); }
std::int64_t AllocationCount() { return g_allocations.load(); }

}  // namespace soak

constexpr std::size_t kDefaultAlignment = alignof(std::max_align_t);

void* operator new(std::size_t size) { return soak::AllocateOrThrow(size, kDefaultAlignment); }
void* operator new[](std::size_t size) { return soak::AllocateOrThrow(size, kDefaultAlignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return soak::Allocate(size, kDefaultAlignment);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return soak::Allocate(size, kDefaultAlignment);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return soak::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return soak::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return soak::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return soak::Allocate(size, static_cast<std::size_t>(alignment));
}

// The size and alignment arguments of the other forms are not needed: free takes blocks from
// malloc and aligned_alloc alike.
void operator delete(void* p) noexcept { soak::Release(p); }
void operator delete[](void* p) noexcept { soak::Release(p); }
void operator delete(void* p, std::size_t) noexcept { soak::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { soak::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { soak::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { soak::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { soak::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { soak::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { soak::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { soak::Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { soak::Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { soak::Release(p); }
