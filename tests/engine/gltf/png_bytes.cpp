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

namespace {

// Deflate's bit order: fields from their lowest bit, Huffman codes from their highest.
class BitWriter {
 public:
  void Field(std::uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i) Bit((value >> i) & 1u);
  }
  void Code(std::uint32_t code, int bits) {
    for (int i = bits - 1; i >= 0; --i) Bit((code >> i) & 1u);
  }
  std::string Finish() {
    if (used_) out_ += static_cast<char>(current_);
    return out_;
  }

 private:
  void Bit(std::uint32_t bit) {
    current_ |= bit << used_;
    if (++used_ == 8) {
      out_ += static_cast<char>(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::string out_;
  std::uint32_t current_ = 0;
  int used_ = 0;
};

}  // namespace

std::string ZlibZeros(std::uint64_t count) {
  BitWriter bits;
  bits.Field(1, 1);                             // the last block
  bits.Field(1, 2);                             // fixed Huffman codes
  constexpr std::uint32_t kLiteralZero = 0x30;  // 8 bits
  std::uint64_t left = count;
  if (left > 0) {
    bits.Code(kLiteralZero, 8);
    --left;
  }
  for (; left >= 258; left -= 258) {
    bits.Code(0xc5, 8);  // length 258 (code 285)
    bits.Code(0, 5);     // distance 1
  }
  for (; left > 0; --left) bits.Code(kLiteralZero, 8);
  bits.Code(0, 7);  // end of block
  const std::uint32_t adler = static_cast<std::uint32_t>((count % 65521) << 16) | 1u;
  return "\x78\x01" + bits.Finish() + BigEndian(adler);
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
