#include "apps/korvane/counting_stream_buffer.h"

#include <utility>

namespace korvane_tool {

CountingStreamBuffer::CountingStreamBuffer(std::streambuf& target, Observer observer, std::uint64_t step)
    : target_(target), observer_(std::move(observer)), step_(step > 0 ? step : 1), nextReport_(step_) {}

CountingStreamBuffer::int_type CountingStreamBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (traits_type::eq_int_type(target_.sputc(traits_type::to_char_type(c)), traits_type::eof()))
    return traits_type::eof();
  Count(1);
  return c;
}

std::streamsize CountingStreamBuffer::xsputn(const char* s, std::streamsize n) {
  const std::streamsize written = target_.sputn(s, n);
  if (written > 0) Count(static_cast<std::uint64_t>(written));
  return written;
}

int CountingStreamBuffer::sync() { return target_.pubsync(); }

void CountingStreamBuffer::Count(std::uint64_t n) {
  bytes_ += n;
  if (bytes_ < nextReport_) return;
  nextReport_ = bytes_ + step_;
  if (observer_) observer_(bytes_);
}

}  // namespace korvane_tool
