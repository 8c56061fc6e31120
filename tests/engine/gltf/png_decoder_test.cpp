// The PNG decoder against damaged and hostile files: every one is refused with a reason, before
// it can make the decoder allocate more than the picture needs.

#include "engine/gltf/png_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/gltf/png_encoder.h"
#include "tests/engine/gltf/png_bytes.h"

namespace engine {
namespace {

using testing::PlainRgbaPng;
using testing::PngChunk;
using testing::PngHeaderData;
using testing::PngWithData;
using testing::ZlibStored;

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

TEST(PngDecoderTest, APlainPictureDecodes) {
  std::string error;
  const auto image = DecodePngImage(PlainRgbaPng(3, 2), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->GetPixel(2, 1), (Color32{2, 1, 7, 255}));
}

TEST(PngDecoderTest, ASmallFileOfManyPixelsDecodes) {
  std::string error;
  const auto image = DecodePngImage(PngWithData(1000, 700, testing::ZlibZeros(700 * (1 + 4000))), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->GetPixel(999, 699), (Color32{0, 0, 0, 0}));
}

TEST(PngDecoderTest, TheFuzzSeedPicturesDecode) {
  // Grey of 1 bit, a palette of 2 bits with transparency, 16-bit RGB interlaced.
  int decoded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KORVANE_TEST_DATA_DIR) /
                                                               ".." / "fuzz" / "seeds")) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    EXPECT_TRUE(DecodePngImage(bytes, &error)) << entry.path() << ": " << error;
    ++decoded;
  }
  EXPECT_EQ(decoded, 3);
}

TEST(PngDecoderTest, AnInterlacedPictureNeedsItsSevenPasses) {
  // Adam7 rows of a 3 x 3 picture: passes 1, 4, 5, 6 and 7 hold pixels (widths 1, 1, 2, 1, 3;
  // heights 1, 1, 1, 2, 1), each row with its filter byte.
  const std::array<std::pair<int, int>, 5> passes{{{1, 1}, {1, 1}, {2, 1}, {1, 2}, {3, 1}}};
  std::string raw;
  for (const auto& [w, h] : passes)
    for (int y = 0; y < h; ++y) raw += '\0' + std::string(static_cast<std::size_t>(w) * 4, '\x40');
  const std::string png = kSignature + PngChunk("IHDR", PngHeaderData(3, 3, 8, 6, 1)) +
                          PngChunk("IDAT", ZlibStored(raw)) + PngChunk("IEND", "");
  std::string error;
  const auto image = DecodePngImage(png, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 3);
}

// An IDAT chunk may hold no data; such a chunk before the first one with data once made stb_image
// copy zero bytes to a null buffer (found by the fuzz target).
TEST(PngDecoderTest, DataChunksWithoutDataAreSkipped) {
  const std::string raw = std::string(1, '\0') + std::string(8, '\x40') + '\0' + std::string(8, '\x80');
  const std::string header = kSignature + PngChunk("IHDR", PngHeaderData(2, 2, 8, 6));
  const std::string plain = header + PngChunk("IDAT", ZlibStored(raw)) + PngChunk("IEND", "");
  const std::string withEmpty = header + PngChunk("IDAT", "") + PngChunk("IDAT", ZlibStored(raw)) +
                                PngChunk("IDAT", "") + PngChunk("IEND", "");
  std::string error;
  const auto expected = DecodePngImage(plain, &error);
  ASSERT_TRUE(expected) << error;
  const auto image = DecodePngImage(withEmpty, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->rgba, expected->rgba);
}

struct HostilePng {
  const char* name;
  std::string bytes;
  const char* message;
};

std::vector<HostilePng> HostilePngs() {
  const std::string header = kSignature + PngChunk("IHDR", PngHeaderData(4, 4, 8, 6));
  // A chunk that claims 4 GiB: stb_image left its failure reason unset for it.
  std::string endless = header + std::string("\xff\xff\xff\xffIDAT", 8) + std::string(4, '\0');
  return {
      {"EndlessChunk", endless, "damaged PNG: a chunk of 4294967295 bytes runs past the end"},
      {"NoEnd", header + PngChunk("IDAT", ZlibStored(std::string(20, '\0'))), "damaged PNG: it ends before"},
      {"NoHeader", kSignature + PngChunk("IEND", ""), "damaged PNG: it does not start with its IHDR"},
      {"ThreeBitSamples", PngWithData(4, 4, ZlibStored(std::string(68, '\0')), 3, 6),
       "damaged PNG: colour type 6"},
      {"InflatesTooLong", PlainRgbaPng(16, 16, 1),
       "inflates to more than the 1040 bytes that 16 x 16 pixels need"},
      // A few megabytes that inflate to 1 GiB: refused after the 1040 bytes the picture needs.
      {"InflatesToAGibibyte", PngWithData(16, 16, testing::ZlibZeros(std::uint64_t{1} << 30)),
       "inflates to more than the 1040 bytes"},
      {"InflatesTooShort", PngWithData(16, 16, ZlibStored(std::string(100, '\0'))), "inflates to 100 bytes"},
      {"NotDeflate", PngWithData(4, 4, "\x78\x01\x07junk"), "damaged PNG"},
      {"TooWide", PngWithData(8193, 1, ZlibStored("")), "at most 8192 on a side"},
      {"NoPixels", PngWithData(0, 4, ZlibStored("")), "0 x 4 pixels"},
      {"NotAPng", "GIF89a", "not a PNG file"},
  };
}

class HostilePngTest : public ::testing::TestWithParam<HostilePng> {};

TEST_P(HostilePngTest, IsRefusedWithItsReason) {
  std::string error;
  EXPECT_FALSE(DecodePngImage(GetParam().bytes, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePngTest, ::testing::ValuesIn(HostilePngs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecoderTest, EveryByteFlipIsDecodedOrRefusedWithAReason) {
  const std::optional<std::string> png = EncodePng(Image(5, 3, {10, 200, 30, 255}));
  ASSERT_TRUE(png);
  for (std::size_t at = 0; at < png->size(); ++at) {
    for (const unsigned char mask : {0x01, 0x80, 0xff}) {
      std::string flipped = *png;
      flipped[at] = static_cast<char>(flipped[at] ^ mask);
      std::string error;
      const auto image = DecodePngImage(flipped, &error);
      if (image) {
        EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4) << at;
      } else {
        EXPECT_FALSE(error.empty()) << "byte " << at << " ^ " << int{mask};
      }
    }
  }
}

TEST(PngDecoderTest, APictureLargerThanTheBudgetLeftIsRefusedBeforeItIsInflated) {
  // 8192 x 8192 pixels declared by a file of a few bytes: 256 MiB once decoded.
  const std::string huge = PngWithData(8192, 8192, ZlibStored(""));
  DecodeBudget budget(std::uint64_t{64} << 20);
  std::string error;
  EXPECT_FALSE(DecodePngImage(huge, &error, &budget));
  EXPECT_NE(error.find("take 256 MiB decoded, more than the 64 MiB left"), std::string::npos) << error;
  EXPECT_TRUE(budget.refused());
  EXPECT_EQ(budget.used(), 0u);

  // What fits is taken: 64 x 64 x 4 bytes.
  EXPECT_TRUE(DecodePngImage(PlainRgbaPng(64, 64), &error, &budget)) << error;
  EXPECT_EQ(budget.used(), 64u * 64 * 4);
}

}  // namespace
}  // namespace engine
