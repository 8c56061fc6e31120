// The korvane tool against hostile assets and hostile limits, as a user meets them: a run out of
// memory while decoding an asset, a file-size limit, one output named twice.

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/gltf/png_bytes.h"
#include "tests/tool_cli/korvane_run_fixture.h"

namespace korvane_cli_test {
namespace {

const char* kRunSettings = R"({"assets": "own-assets.json",
  "generator": {"MapWidth": 24, "MapHeight": 24, "seed": 3, "useSeed": true},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true}})";

class KorvaneHostileAssetsTest : public KorvaneRunFixture {};

#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_UNDER_ASAN 1
#endif
#endif

TEST_F(KorvaneHostileAssetsTest, RunningOutOfMemoryOnAPictureEndsWithExitThreeNamingIt) {
#ifdef KORVANE_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  // 1.7 MB that decode into 256 MiB of pixels, allowed by the budget but not by the address
  // space the run gets.
  Write("huge.png", engine::testing::PngWithData(
                        8192, 8192, engine::testing::ZlibZeros(std::uint64_t{8192} * (1 + 8192 * 4))));
  Write("own-assets.json", R"({"textures": {"My/Huge": "huge.png"}})");
  Write("settings.json", kRunSettings);
  const Result r = Korvane("--version >/dev/null; ulimit -v 400000; '" KORVANE_EXECUTABLE
                           "' generate settings.json --max-asset-mib 1024");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("huge.png: ran out of memory while reading it"), std::string::npos) << r.err;
}

TEST_F(KorvaneHostileAssetsTest, AWritePastTheFileSizeLimitFailsWithExitOne) {
  Write("own-assets.json", "{}");
  Write("settings.json", kRunSettings);
  // 4 blocks of 512 bytes: less than the dump.
  const Result r =
      Korvane("generate settings.json --dump virtual --out dump.json; ulimit -f 4; '" KORVANE_EXECUTABLE
              "' generate settings.json --dump virtual --out dump.json");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  // The dump of the run before is kept whole.
  const std::string kept = Read(dir_ / "dump.json");
  EXPECT_GT(kept.size(), 2048u);
  EXPECT_EQ(kept.back(), '\n');
}

TEST_F(KorvaneHostileAssetsTest, OneOutputNamedTwiceIsRefused) {
  Write("own-assets.json", "{}");
  Write("settings.json", kRunSettings);
  for (const char* args : {"--out x.out --png x.out", "--out x.out --png ./x.out", "--out - --png -"}) {
    const Result r = Korvane(std::string("generate settings.json --dump virtual ") + args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.err;
    EXPECT_NE(r.err.find("--out and --png name the same file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "x.out")) << args;
  }
}

}  // namespace
}  // namespace korvane_cli_test
