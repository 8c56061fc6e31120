// docs/assets.md holds the measured sizes of the built-in assets as "korvane assets sizes"
// prints them, and those measurements are what the renderers measure.

#include "apps/korvane/built_in_asset_sizes.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "physical/default_asset_dimensions.h"
#include "physical/default_assets_2d_sections.h"

namespace korvane_tool {
namespace {

std::string CommittedSizes() {
  std::ifstream in(std::string(KORVANE_TEST_DATA_DIR) + "/../../docs/assets.md", std::ios::binary);
  EXPECT_TRUE(in) << "docs/assets.md is missing";
  std::ostringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  const std::string begin = "<!-- korvane assets sizes: begin -->\n",
                    end = "<!-- korvane assets sizes: end -->";
  const auto from = doc.find(begin), to = doc.find(end);
  if (from == std::string::npos || to == std::string::npos || to < from) return "(no sizes section)";
  return doc.substr(from + begin.size(), to - from - begin.size());
}

// Regenerate the section with "korvane assets sizes" when a built-in asset changes.
TEST(BuiltInAssetSizes, TheDocumentHoldsTheMeasuredSizes) {
  EXPECT_EQ(CommittedSizes(), BuiltInAssetSizesText())
      << "regenerate the section of docs/assets.md between its "
         "markers with: korvane assets sizes";
}

// The table names what the renderers measure from the pieces' proportions.
TEST(BuiltInAssetSizes, NamesTheSizesTheRenderersMeasure) {
  using namespace DungeonGenerator;
  // As the settings table writes a float: its shortest text, as a JSON number.
  const auto number = [](float value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return nlohmann::json(std::strtod(std::string(digits, end).c_str(), nullptr)).dump();
  };
  const std::string text = BuiltInAssetSizesText();
  const std::string meshes3D =
      "| Meshes3D | Standard | " + number(default_assets::kTileSize) + " | " +
      number(default_assets::kWallHeight) + " | " + number(default_assets::kWallThickness) + " | " +
      number(default_assets::kTileSize) + " | " + number(default_assets::kStoreySeparation) + " |";
  const std::string sections =
      "| TemplateSections | Section | " + number(default_assets_2d::kSectionTileSize) + " | " +
      number(default_assets_2d::kSectionWallHeight + default_assets_2d::kSectionFloorThickness) + " |";
  for (const std::string& row : {meshes3D, sections}) EXPECT_NE(text.find(row), std::string::npos) << row;
}

}  // namespace
}  // namespace korvane_tool
