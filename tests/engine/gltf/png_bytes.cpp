#include "tests/engine/gltf/png_bytes.h"

#include <algorithm>
#include <array>

namespace engine::testing {
namespace {

std::string BigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

}  // namespace

std::string PngChunk(std::string_view type, std::string_view data) {
  std::string typed = std::string(type) + std::string(data);
  return BigEndian(static_cast<std::uint32_t>(data.size())) + typed + BigEndian(Crc32(typed));
}

std::string PngHeaderData(std::uint32_t width, std::uint32_t height, int depth, int colourType,
                          int interlace) {
  return BigEndian(width) + BigEndian(height) +
         std::string{static_cast<char>(depth), static_cast<char>(colourType), 0, 0,
                     static_cast<char>(interlace)};
}

std::string ZlibStored(std::string_view raw) {
  std::string out = "\x78\x01";
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xff);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xff);
    out += static_cast<char>((~n >> 8) & 0xff);
    out.append(raw.substr(at, n));
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (const char c : raw) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return out + BigEndian((b << 16) | a);
}

std::string PngWithData(std::uint32_t width, std::uint32_t height, std::string_view idat, int depth,
                        int colourType) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", PngHeaderData(width, height, depth, colourType)) + PngChunk("IDAT", idat) +
         PngChunk("IEND", "");
}

std::string PlainRgbaPng(std::uint32_t width, std::uint32_t height, std::size_t extraBytes) {
  std::string raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    raw += '\0';  // filter: none
    for (std::uint32_t x = 0; x < width; ++x)
      raw += std::string{static_cast<char>(x), static_cast<char>(y), 7, '\xff'};
  }
  raw.append(extraBytes, '\0');
  return PngWithData(width, height, ZlibStored(raw));
}

}  // namespace engine::testing
