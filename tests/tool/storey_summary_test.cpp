/*
 * Pins the exact summary line of a storey for two small seeded maps, one with a room list and one
 * without.
 */
#include "apps/korvane/storey_summary.h"

#include <gtest/gtest.h>

#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_generation.h"

namespace korvane_tool {
namespace {

TEST(StoreySummaryTest, NamesSizeFloorsRoomsStartEndAndSeed) {
  ToolSettings bsp =
      ParseSettings(R"({"generator": {"MapWidth": 2, "MapHeight": 1, "seed": 3, "useSeed": true},
      "virtualMapGenerator": {"kind": "BSP", "nSplits": 1}})",
                    "s.json");
  const VirtualGenerationResult r = RunVirtualGeneration(bsp);
  // Positions are doubled plus one to give cells: 2 x 1 becomes 5 x 3. Start and end may share a
  // cell, as here.
  EXPECT_EQ(
      StoreySummaryLine(*r.storeys[0], r.seed),
      "storey 0: 2 x 1 floor positions (5 x 3 cells), 2 floors, 2 rooms, start (1,1), end (1,1), seed 3");

  ToolSettings digging =
      ParseSettings(R"({"generator": {"MapWidth": 2, "MapHeight": 2, "seed": 7, "useSeed": true},
      "virtualMapGenerator": {"kind": "Digging"}})",
                    "s.json");
  const VirtualGenerationResult d = RunVirtualGeneration(digging);
  // Without a room list the line says so instead of giving a count of 0.
  EXPECT_EQ(StoreySummaryLine(*d.storeys[0], d.seed),
            "storey 0: 2 x 2 floor positions (5 x 5 cells), 4 floors, no room list, start (3,1), end (1,1), "
            "seed 7");
}

}  // namespace
}  // namespace korvane_tool
