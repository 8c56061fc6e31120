// The tool's settings of a level (scenes/level_tool_settings.h), which the workbench's level
// presets and the regression corpus use, make the dungeon the game makes for that level: every
// storey of the interpreted stage the same, cell for cell, as the level scene's.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_dump.h"
#include "components/generator_behaviour.h"
#include "library/writers/compact_json_writer.h"
#include "scenes/level_table.h"
#include "scenes/level_tool_settings.h"
#include "tests/scenes/scene_fixture.h"

namespace Dreadmere {
namespace {

std::string StoreysText(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  std::ostringstream out;
  {
    korvane_tool::CompactJsonWriter writer(out);
    writer.BeginBlockArray();
    for (const auto& storey : storeys) korvane_tool::WriteStoreyJson(writer, *storey);
    writer.EndBlockArray();
    writer.Finish();
  }
  return out.str();
}

class LevelToolSettingsTest : public testing::GameFixture {};

TEST_F(LevelToolSettingsTest, TheToolMakesEachLevelsDungeonAsTheGameDoes) {
  std::vector<std::string> tool;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    korvane_tool::ToolSettings settings =
        korvane_tool::ParseSettings(LevelToolSettings(LevelSettingsOf(level)).dump(), "level settings");
    tool.push_back(StoreysText(korvane_tool::RunDriverGeneration(settings).generation.storeys));
  }
  NewGame();
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(game().Start(level));
    engine::GameObject* dungeon = game().scene().Find("Dungeon");
    ASSERT_NE(dungeon, nullptr);
    const auto* driver = dungeon->GetComponent<DungeonGenerator::GeneratorBehaviour>();
    ASSERT_NE(driver, nullptr);
    ASSERT_FALSE(driver->GetVirtualMaps().empty());
    EXPECT_EQ(StoreysText(driver->GetVirtualMaps()), tool[static_cast<std::size_t>(level - kFirstLevel)]);
  }
}

}  // namespace
}  // namespace Dreadmere
