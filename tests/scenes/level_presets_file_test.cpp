// The workbench offers the twenty levels as presets from a file of its page
// (apps/korvane/web/level_presets.js). The file is made from the game's own level table and
// themes, and this test keeps it so: it must hold exactly what they give now. When it does not,
// the test writes the file as it should be into its working folder, to be copied over the page's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render_environment.h"
#include "scenes/level_table.h"
#include "scenes/level_themes.h"
#include "scenes/level_tool_settings.h"

namespace Dreadmere {
namespace {

std::string Hex(engine::Color32 c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// The theme's figures as they are written in its table (floats shown without their binary tail).
double Figure(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

std::string Expected() {
  std::string text =
      "// The twenty levels of Dreadmere as the workbench's presets: each level's dungeon as a settings\n"
      "// file and the look of its theme (the light the player carries and the fog), for the walk view.\n"
      "// Made from the game's level table and themes; tests/scenes/level_presets_file_test.cpp checks\n"
      "// that it still holds what they give, and writes the file anew when it does not.\n\n"
      "export const LEVEL_PRESETS = [\n";
  const auto look = [](std::string name, engine::Color32 light, float range, float ambient,
                       engine::Color32 fog, float fogStart, float fogEnd) {
    return nlohmann::ordered_json{{"theme", std::move(name)},    {"lightColor", Hex(light)},
                                  {"lightRange", Figure(range)}, {"ambient", Figure(ambient)},
                                  {"fogColor", Hex(fog)},        {"fogStart", Figure(fogStart)},
                                  {"fogEnd", Figure(fogEnd)}};
  };
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    const LevelSettings& s = LevelSettingsOf(level);
    const LevelTheme& theme = ThemeOfLevel(level);
    const std::string shape = std::to_string(s.width) + "\u00d7" + std::to_string(s.height) + " " +
                              (s.algorithm == LevelAlgorithm::BSP ? "BSP" : "digging");
    const nlohmann::ordered_json preset = {
        {"name", "level " + std::to_string(level) + ": " + std::string(theme.name) + ", " + shape},
        {"level", level},
        {"settings", LevelToolSettings(s)},
        {"look", look(std::string(theme.name), theme.lightColor, theme.lightRange, theme.ambient,
                      theme.fogColor, theme.fogStart, theme.fogEnd)}};
    text += "  " + preset.dump() + (level < kLastLevel ? ",\n" : "\n");
  }
  // Settings that are no level's are seen as a scene without a look of its own is.
  const engine::RenderEnvironment none;
  text +=
      "];\n\n// The look of a scene that sets none (the renderer's defaults).\nexport const DEFAULT_LOOK = " +
      look("none", none.lightColor, none.lightRange, none.ambient, none.fogColor, none.fogStart, none.fogEnd)
          .dump() +
      ";\n";
  return text;
}

TEST(LevelPresetsFileTest, ThePagesLevelPresetsAreTheGamesLevels) {
  const std::filesystem::path file = std::filesystem::path(KORVANE_TEST_DATA_DIR) / ".." / ".." / "apps" /
                                     "korvane" / "web" / "level_presets.js";
  std::ifstream in(file, std::ios::binary);
  const std::string committed(std::istreambuf_iterator<char>(in), {});
  const std::string expected = Expected();
  if (committed != expected) {
    const std::filesystem::path made = std::filesystem::current_path() / "level_presets.js";
    std::ofstream(made, std::ios::binary) << expected;
    ADD_FAILURE() << file << " does not hold the game's levels as they are now; the file as it should be is "
                  << made << ": copy it over the page's";
  }
}

}  // namespace
}  // namespace Dreadmere
