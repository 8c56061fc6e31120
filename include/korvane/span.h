#pragma once

// korvane::Span<T>: a read-only view of contiguous values the library owns (a storey's pieces, its
// flat grid arrays, a dungeon's log): a pointer and a count, valid while what it views lives. The
// public headers compile as C++17, so they cannot hand out std::span; under C++20 a Span converts
// to std::span<T> wherever one is wanted.

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

#if __cplusplus >= 202002L && __has_include(<span>)
#include <span>
#endif

namespace korvane {

template <typename T>
class Span {
 public:
  using element_type = T;
  using value_type = std::remove_cv_t<T>;
  using size_type = std::size_t;
  using pointer = T*;
  using reference = T&;
  using iterator = T*;

  constexpr Span() noexcept = default;
  constexpr Span(T* data, std::size_t size) noexcept : data_(data), size_(size) {}
  // Any contiguous container with data() and size() (std::vector, std::array, std::string).
  template <typename Container, typename = std::enable_if_t<
                                    !std::is_same_v<std::decay_t<Container>, Span> &&
                                    std::is_convertible_v<decltype(std::declval<Container&>().data()), T*>>>
  constexpr Span(Container& container) noexcept : data_(container.data()), size_(container.size()) {}

  constexpr T* data() const noexcept { return data_; }
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr bool empty() const noexcept { return size_ == 0; }
  constexpr T* begin() const noexcept { return data_; }
  constexpr T* end() const noexcept { return data_ + size_; }
  // Unchecked, as for std::span; at() checks.
  constexpr T& operator[](std::size_t i) const noexcept { return data_[i]; }
  T& at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("korvane::Span index out of range");
    return data_[i];
  }
  constexpr T& front() const noexcept { return data_[0]; }
  constexpr T& back() const noexcept { return data_[size_ - 1]; }

#if __cplusplus >= 202002L && __has_include(<span>)
  constexpr operator std::span<T>() const noexcept { return std::span<T>(data_, size_); }
#endif

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace korvane
