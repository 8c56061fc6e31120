#pragma once

// Hand-made PNG bytes for the decoder's tests: chunks with their CRC, and zlib streams of stored
// (uncompressed) blocks, so that a test can give a picture any header, any pixel data and any
// damage.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::testing {

// One chunk: length, type, data and CRC.
std::string PngChunk(std::string_view type, std::string_view data);
// The 13 bytes of an IHDR chunk's data.
std::string PngHeaderData(std::uint32_t width, std::uint32_t height, int depth, int colourType,
                          int interlace = 0);
// A zlib stream that inflates to raw (stored blocks).
std::string ZlibStored(std::string_view raw);
// A zlib stream that inflates to count zero bytes in about count / 160 bytes (one fixed-Huffman
// block of 258-byte copies), for pictures that are small files and huge once inflated.
std::string ZlibZeros(std::uint64_t count);
// Signature, IHDR, one IDAT with idat, IEND.
std::string PngWithData(std::uint32_t width, std::uint32_t height, std::string_view idat, int depth = 8,
                        int colourType = 6);
// A valid RGBA8 picture of width x height whose rows inflate to exactly what they need (plus
// extraBytes more).
std::string PlainRgbaPng(std::uint32_t width, std::uint32_t height, std::size_t extraBytes = 0);

}  // namespace engine::testing
