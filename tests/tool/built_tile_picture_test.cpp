#include "apps/korvane/built_tile_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/storey_layout.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "physical/default_assets.h"
#include "tests/support/scratch_folder.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellType;
using engine::Color32;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr const char* kQuartersPath = "Korvane_Resources/2D/Tests/Quarters";

// A 2 x 2 TileMap generation of the renderer, written as the dump and a picture into dir.
GenerateOptions TinyTileMapPictureRun(const std::filesystem::path& dir, const char* renderer,
                                      const char* dump) {
  const auto settings = dir / "settings.json";
  std::ofstream(settings) << R"({"generator": {"MapWidth": 2, "MapHeight": 2, "seed": 7, "useSeed": true},
        "virtualMapGenerator": {"kind": "Digging"}, "interpreter": {"kind": "TileMap"},
        "physicalMap": {"kind": ")"
                          << renderer << R"("}})";
  GenerateOptions options;
  options.settingsFile = settings;
  options.dump = dump;
  options.out = dir / "dump.json";
  options.png = dir / "picture.png";
  return options;
}

// A 2 x 2 picture with one colour per quarter shows where a tile's top and right went.
class BuiltTilePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DungeonGenerator::RegisterDefaultAssets();
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "Quarters";
    texture->image = engine::Image(2, 2);
    texture->image.SetPixel(0, 0, kRed);
    texture->image.SetPixel(1, 0, kGreen);
    texture->image.SetPixel(0, 1, kBlue);
    texture->image.SetPixel(1, 1, kWhite);
    engine::Resources::Register<engine::Texture>(kQuartersPath, texture);
    engine::Resources::Register<engine::Sprite>(kQuartersPath, engine::Sprite::FromTexture(texture));
  }
  void TearDown() override { engine::Resources::Unregister(kQuartersPath); }

  // One 1 x 2 storey (floors at (1, 1) and (1, 3) joined through (1, 2), walled all round)
  // built by the renderer;
  // floors and walls show the quarters, with rocks and every other piece at their defaults.
  std::optional<engine::Image> Picture(const std::string& renderer, const std::string& choice,
                                       const std::string& interpreterFlags = "") {
    const std::string list = "[{\"choice\": \"" + choice + "\"}]";
    ToolSettings settings = ParseSettings(R"({
        "generator": {"MapWidth": 1, "MapHeight": 2, "seed": 3, "useSeed": true},
        "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true},
        "interpreter": {"kind": "TileMap")" + interpreterFlags +
                                              R"(},
        "physicalMap": {"kind": ")" + renderer +
                                              R"(", "corridorFloorVariations": )" + list +
                                              R"(, "corridorWallVariations": )" + list + "}}",
                                          "s.json");
    std::optional<engine::Image> picture;
    RunDriverGeneration(settings, nullptr, [&](const BuiltMap& built, const VirtualGenerationResult&) {
      EXPECT_TRUE(IsFlatTileMap(built.map));
      picture = RenderBuiltTiles(built, built.map.virtualMaps, 16);
    });
    return picture;
  }

  // The colours at the centres of the quarters of the tile at grid cell (x, y) of a 3 x 5 panel.
  static void ExpectQuarters(const engine::Image& image, int x, int y, Color32 nw, Color32 ne, Color32 sw,
                             Color32 se) {
    const int left = x * 16;
    const int top = (4 - y) * 16;
    EXPECT_EQ(image.GetPixel(left + 4, top + 4), nw) << x << "," << y;
    EXPECT_EQ(image.GetPixel(left + 12, top + 4), ne) << x << "," << y;
    EXPECT_EQ(image.GetPixel(left + 4, top + 12), sw) << x << "," << y;
    EXPECT_EQ(image.GetPixel(left + 12, top + 12), se) << x << "," << y;
  }
};

TEST_F(BuiltTilePictureTest, SpriteTilesShowTheirPixelsTurnedAsBuilt) {
  const auto image = Picture("Sprites2D", "Quarters");
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 3 * 16);
  ASSERT_EQ(image->height, 5 * 16);
  // The floors are unturned; walls face North, a quarter turn clockwise seen from above.
  ExpectQuarters(*image, 1, 1, kRed, kGreen, kBlue, kWhite);
  ExpectQuarters(*image, 1, 2, kRed, kGreen, kBlue, kWhite);
  ExpectQuarters(*image, 1, 4, kBlue, kRed, kWhite, kGreen);
  ExpectQuarters(*image, 0, 1, kBlue, kRed, kWhite, kGreen);
}

TEST_F(BuiltTilePictureTest, TexturedQuadsShowTheirTextures) {
  const auto image = Picture("Sprites3D", kQuartersPath);
  ASSERT_TRUE(image);
  ExpectQuarters(*image, 1, 1, kRed, kGreen, kBlue, kWhite);
  ExpectQuarters(*image, 2, 1, kBlue, kRed, kWhite, kGreen);
}

TEST_F(BuiltTilePictureTest, ATileWithoutAPictureShowsItsPieceColour) {
  // The fake-3D wall kinds have no default sprite, so their tiles are built without one.
  const auto image = Picture("Sprites2D", "Quarters", R"(, "useFake3DWalls": true)");
  ASSERT_TRUE(image);
  // (1, 4) has a floor south of it and shows a front face, (1, 0) at the edge a top.
  EXPECT_EQ(image->GetPixel(16 + 8, 8), PieceColor(CellType::Fake3D_Corridor_WallFront));
  EXPECT_EQ(image->GetPixel(16 + 8, 4 * 16 + 8), PieceColor(CellType::Fake3D_Corridor_WallAbove));
  ExpectQuarters(*image, 1, 1, kRed, kGreen, kBlue, kWhite);
}

// The width and height in a PNG file's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 24) return {0, 0};
  const auto word = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {word(16), word(20)};
}

TEST(BuiltTilePictureCommandTest, OnlyBuiltFlatMapsAreDrawnFromTheirTiles) {
  const korvane_test::ScratchFolder scratch("korvane_built_tile_picture");
  const std::filesystem::path& dir = scratch.path();
  struct Case {
    const char* renderer;
    const char* dump;
    std::pair<int, int> size;
  };
  // The 5 x 5 storey: tiles of 16 pixels for a built flat map, cells of 64 for the piece picture
  // in its frame.
  const int framed = 5 * 64 + 2 * PictureMargin();
  for (const Case& c :
       {Case{"Sprites2D", "built", {80, 80}}, Case{"Sprites2D", "interpreted", {framed, framed}},
        Case{"Meshes3D", "built", {framed, framed}}}) {
    GenerateOptions options = TinyTileMapPictureRun(dir, c.renderer, c.dump);
    std::ostringstream out, err;
    ASSERT_EQ(RunGenerateCommand(options, out, err), kExitSuccess) << err.str();
    EXPECT_EQ(PngSize(dir / "picture.png"), c.size) << c.renderer << " " << c.dump;
  }
}

TEST(BuiltTilePictureCommandTest, ALegendIsRefusedOnlyForTheTilesOwnPicture) {
  const korvane_test::ScratchFolder scratch("korvane_built_tile_legend");
  const std::filesystem::path& dir = scratch.path();
  struct Case {
    const char* renderer;
    const char* dump;
    int status;
  };
  for (const Case& c :
       {Case{"Sprites2D", "built", kExitBadSettings}, Case{"Templates2D", "built", kExitBadSettings},
        Case{"Sprites2D", "interpreted", kExitSuccess}, Case{"Meshes3D", "built", kExitSuccess}}) {
    GenerateOptions options = TinyTileMapPictureRun(dir, c.renderer, c.dump);
    options.legend = true;
    std::filesystem::remove(dir / "picture.png");
    std::ostringstream out, err;
    EXPECT_EQ(RunGenerateCommand(options, out, err), c.status) << c.renderer << " " << c.dump << err.str();
    if (c.status == kExitSuccess) {
      EXPECT_TRUE(std::filesystem::exists(dir / "picture.png"));
    } else {
      EXPECT_NE(err.str().find("--legend cannot be used with --dump built of a " + std::string(c.renderer)),
                std::string::npos)
          << err.str();
      EXPECT_FALSE(std::filesystem::exists(dir / "picture.png"));
    }
  }
}

}  // namespace
}  // namespace korvane_tool
