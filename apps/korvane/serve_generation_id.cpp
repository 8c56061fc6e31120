#include "apps/korvane/serve_generation_id.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace korvane_tool {

std::string NewGenerationId() {
  std::array<unsigned char, 16> bits{};
  std::size_t filled = 0;
  while (filled < bits.size()) {
    const ssize_t n = getrandom(bits.data() + filled, bits.size() - filled, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::system_error(errno, std::generic_category(), "cannot draw a generation id");
    filled += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (const unsigned char byte : bits) {
    id += kHex[byte >> 4];
    id += kHex[byte & 0xF];
  }
  return id;
}

}  // namespace korvane_tool
