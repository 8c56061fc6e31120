#pragma once

// The candidate headings of one digging step, kept inline: a step builds, asks and drops its
// list, and at one step per floor position a heap list would be one allocation per position.
// It reads like the std::vector it replaces and compares equal to one with the same headings.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/direction_type.h"

namespace DungeonGenerator {

class DirectionList {
 public:
  using value_type = DirectionType;
  using iterator = DirectionType*;
  using const_iterator = const DirectionType*;

  DirectionList() = default;
  DirectionList(const DirectionList& other) { *this = other; }
  DirectionList& operator=(const DirectionList& other) {
    if (this == &other) return *this;
    clear();
    for (DirectionType d : other) push_back(d);
    return *this;
  }

  // Inline up to kInline entries (a map's direction list has four); more go to the heap.
  void push_back(DirectionType d) {
    if (overflow_.empty() && size_ < kInline) {
      inline_[size_++] = d;
      return;
    }
    if (overflow_.empty()) overflow_.assign(inline_, inline_ + size_);
    overflow_.push_back(d);
    ++size_;
  }
  void reserve(std::size_t) {}
  void clear() {
    size_ = 0;
    overflow_.clear();
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  DirectionType* data() { return overflow_.empty() ? inline_ : overflow_.data(); }
  const DirectionType* data() const { return overflow_.empty() ? inline_ : overflow_.data(); }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }
  DirectionType& operator[](std::size_t i) { return data()[i]; }
  DirectionType operator[](std::size_t i) const { return data()[i]; }
  DirectionType front() const { return data()[0]; }
  void erase(const_iterator at) {
    DirectionType* first = data() + (at - data());
    std::copy(first + 1, end(), first);
    --size_;
    if (!overflow_.empty()) overflow_.pop_back();
  }
  operator std::vector<DirectionType>() const { return std::vector<DirectionType>(begin(), end()); }

  friend bool operator==(const DirectionList& a, const std::vector<DirectionType>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const DirectionList& a, const DirectionList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr std::size_t kInline = 8;
  DirectionType inline_[kInline] = {};
  std::size_t size_ = 0;
  std::vector<DirectionType> overflow_;
};

}  // namespace DungeonGenerator
