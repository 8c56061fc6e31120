#include "engine/gltf/png_decoder.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

// Static, like the encoder: programs that link this library may compile stb_image themselves.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

std::uint32_t BigEndian32(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// stb_image's reason, which it may leave unset; its failed allocation is an out-of-memory.
std::string DamagedPng() {
  const char* reason = stbi_failure_reason();
  if (reason && std::strcmp(reason, "outofmem") == 0) throw std::bad_alloc();
  return reason && *reason ? std::string("damaged PNG: ") + reason : std::string("damaged PNG");
}

struct PngLayout {
  std::uint32_t width = 0, height = 0;
  int depth = 0, channels = 0;
  bool interlaced = false;
  bool apple = false;      // CgBI: deflate data without the zlib header
  std::string idat;        // every IDAT chunk's data, in order
  bool emptyIdat = false;  // an IDAT chunk without data (allowed, but stb_image copies it to a null buffer)
};

// Bytes of filtered scanlines a w x h picture of the layout's samples needs.
std::uint64_t ScanlineBytes(std::uint64_t w, std::uint64_t h, const PngLayout& png) {
  if (w == 0 || h == 0) return 0;
  const std::uint64_t bitsPerRow = w * static_cast<std::uint64_t>(png.channels) * png.depth;
  return h * (1 + (bitsPerRow + 7) / 8);
}

// What the inflated pixel data must hold: every row of every pass with its filter byte.
std::uint64_t InflatedBytes(const PngLayout& png) {
  if (!png.interlaced) return ScanlineBytes(png.width, png.height, png);
  // Adam7: each pass's first column and row, and its steps.
  static constexpr std::array<std::array<std::uint64_t, 4>, 7> kPasses{
      {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
  std::uint64_t total = 0;
  for (const auto& [x0, y0, dx, dy] : kPasses) {
    const std::uint64_t w = png.width > x0 ? (png.width - x0 + dx - 1) / dx : 0;
    const std::uint64_t h = png.height > y0 ? (png.height - y0 + dy - 1) / dy : 0;
    total += ScanlineBytes(w, h, png);
  }
  return total;
}

// Walks the chunks up to IEND; the reason in *error for a file whose chunks do not hold together.
bool ReadLayout(std::string_view bytes, PngLayout& png, std::string* error) {
  std::size_t at = 8;
  bool header = false;
  while (true) {
    if (bytes.size() - at < 12) {
      *error = "damaged PNG: it ends before its IEND chunk";
      return false;
    }
    const std::uint32_t length = BigEndian32(bytes.data() + at);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12) {
      *error = "damaged PNG: a chunk of " + std::to_string(length) + " bytes runs past the end of the file";
      return false;
    }
    const char* data = bytes.data() + at + 8;
    at += 12 + std::size_t{length};
    if (type == "CgBI" && !header) {
      png.apple = true;
      continue;
    }
    if (!header) {
      if (type != "IHDR" || length != 13) {
        *error = "damaged PNG: it does not start with its IHDR chunk";
        return false;
      }
      header = true;
      png.width = BigEndian32(data);
      png.height = BigEndian32(data + 4);
      png.depth = static_cast<unsigned char>(data[8]);
      const int colour = static_cast<unsigned char>(data[9]);
      png.interlaced = data[12] != 0;
      const bool paletted = colour == 3;
      png.channels = colour == 0   ? 1
                     : colour == 2 ? 3
                     : colour == 3 ? 1
                     : colour == 4 ? 2
                     : colour == 6 ? 4
                                   : 0;
      const bool depthFits =
          png.depth == 8 || (png.depth == 16 && !paletted) ||
          ((png.depth == 1 || png.depth == 2 || png.depth == 4) && (colour == 0 || paletted));
      if (png.channels == 0 || !depthFits) {
        *error = "damaged PNG: colour type " + std::to_string(colour) + " with " + std::to_string(png.depth) +
                 " bits per sample";
        return false;
      }
      continue;
    }
    if (type == "IDAT") {
      png.idat.append(data, length);
      if (length == 0) png.emptyIdat = true;
    }
    if (type == "IEND") return true;
  }
}

// The file up to its IEND chunk without the IDAT chunks that hold no data: the pixels are the same.
// The chunks have been walked already, so every length fits.
std::string WithoutEmptyDataChunks(std::string_view bytes) {
  std::string kept(bytes.substr(0, 8));
  for (std::size_t at = 8;;) {
    const std::uint32_t length = BigEndian32(bytes.data() + at);
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::size_t size = 12 + std::size_t{length};
    if (!(type == "IDAT" && length == 0)) kept.append(bytes.substr(at, size));
    if (type == "IEND") return kept;
    at += size;
  }
}

}  // namespace

std::optional<Image> DecodePngImage(std::string_view bytes, std::string* error, DecodeBudget* budget) {
  std::string why;
  const auto fail = [&](std::string reason) -> std::optional<Image> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return fail("not a PNG file");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("the PNG file is too large");
  // A reason left from an earlier picture must not be taken for this one's.
  static_cast<void>(stbi__err(nullptr, nullptr));
  PngLayout png;
  if (!ReadLayout(bytes, png, &why)) return fail(why);
  if (png.width == 0 || png.height == 0 || png.width > kMaxDecodedPngSide ||
      png.height > kMaxDecodedPngSide) {
    return fail("the picture is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                " pixels; at most " + std::to_string(kMaxDecodedPngSide) + " on a side");
  }
  const std::uint64_t pixelBytes = std::uint64_t{png.width} * png.height * 4;
  if (budget && !budget->Take(pixelBytes)) {
    return fail("its " + std::to_string(png.width) + " x " + std::to_string(png.height) + " pixels take " +
                std::to_string((pixelBytes + kMiB - 1) / kMiB) + " MiB decoded, more than the " +
                std::to_string(budget->left() / kMiB) + " MiB left of the budget for decoded assets");
  }
  // Inflated into a buffer of exactly the needed size: stb_image's own inflating grows its buffer
  // without bound, so a small file could otherwise make it allocate gigabytes.
  const std::uint64_t needed = InflatedBytes(png);
  if (png.idat.size() > static_cast<std::size_t>(INT_MAX) || needed > static_cast<std::uint64_t>(INT_MAX))
    return fail("the PNG file is too large");
  {
    std::vector<char> inflated(static_cast<std::size_t>(needed));
    const int idatLength = static_cast<int>(png.idat.size());
    const int got = png.apple ? stbi_zlib_decode_noheader_buffer(inflated.data(), static_cast<int>(needed),
                                                                 png.idat.data(), idatLength)
                              : stbi_zlib_decode_buffer(inflated.data(), static_cast<int>(needed),
                                                        png.idat.data(), idatLength);
    if (got < 0) {
      const char* reason = stbi_failure_reason();
      if (reason && std::strcmp(reason, "output buffer limit") == 0) {
        return fail("damaged PNG: its pixel data inflates to more than the " + std::to_string(needed) +
                    " bytes that " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                    " pixels need");
      }
      return fail(DamagedPng());
    }
    if (static_cast<std::uint64_t>(got) < needed) {
      return fail("damaged PNG: its pixel data inflates to " + std::to_string(got) +
                  " bytes, fewer than the " + std::to_string(needed) + " that " + std::to_string(png.width) +
                  " x " + std::to_string(png.height) + " pixels need");
    }
  }
  png.idat = std::string();
  const std::string withoutEmpty = png.emptyIdat ? WithoutEmptyDataChunks(bytes) : std::string();
  if (png.emptyIdat) bytes = withoutEmpty;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return fail(DamagedPng());
  if (width != static_cast<int>(png.width) || height != static_cast<int>(png.height)) {
    stbi_image_free(pixels);
    return fail("damaged PNG: its size cannot be read");
  }
  Image image;
  image.width = width;
  image.height = height;
  try {
    image.rgba.assign(pixels, pixels + pixelBytes);
  } catch (...) {
    stbi_image_free(pixels);
    throw;
  }
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine
