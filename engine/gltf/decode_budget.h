#pragma once

// The bytes that decoded assets may take in one run: the pixels of every picture and the arrays of
// every imported mesh. Small files can decode into huge ones (a PNG of a few kilobytes may declare
// 8192 x 8192 pixels), so each decoder takes its share before it allocates, and a share that does
// not fit is refused instead of exhausting memory.

#include <cstdint>

namespace engine {

class DecodeBudget {
 public:
  explicit DecodeBudget(std::uint64_t limitBytes) : limit_(limitBytes) {}

  // Takes bytes from what is left; false, taking nothing, when they do not fit.
  bool Take(std::uint64_t bytes) {
    if (bytes > limit_ - used_) {
      refused_ = true;
      return false;
    }
    used_ += bytes;
    return true;
  }
  std::uint64_t limit() const { return limit_; }
  std::uint64_t used() const { return used_; }
  std::uint64_t left() const { return limit_ - used_; }
  // A Take was refused: the reason of the failure that followed is the budget.
  bool refused() const { return refused_; }

 private:
  std::uint64_t limit_;
  std::uint64_t used_ = 0;
  bool refused_ = false;
};

}  // namespace engine
