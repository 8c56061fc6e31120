#pragma once

// A stream buffer that passes every byte on to another one and counts them, telling an observer
// each time another step of bytes has gone through (for the progress of a long write).

#include <cstdint>
#include <functional>
#include <streambuf>

namespace korvane_tool {

class CountingStreamBuffer : public std::streambuf {
 public:
  using Observer = std::function<void(std::uint64_t bytes)>;
  CountingStreamBuffer(std::streambuf& target, Observer observer, std::uint64_t step = 1 << 16);

  std::uint64_t Bytes() const { return bytes_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void Count(std::uint64_t n);

  std::streambuf& target_;
  Observer observer_;
  std::uint64_t step_;
  std::uint64_t bytes_ = 0;
  std::uint64_t nextReport_;
};

}  // namespace korvane_tool
