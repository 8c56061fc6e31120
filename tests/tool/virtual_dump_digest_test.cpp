/*
 * Generates small maps from fixed seeds and checks that equal results share a 16-character digest,
 * while another seed or a change to one cell, the log or a room gives a different one.
 */
#include "apps/korvane/virtual_dump_digest.h"

#include <gtest/gtest.h>

#include "apps/korvane/settings_file.h"

namespace korvane_tool {
namespace {

VirtualGenerationResult Generate(int seed) {
  ToolSettings s = ParseSettings(
      R"({"generator": {"MapWidth": 6, "MapHeight": 5, "useSeed": true, "seed": )" + std::to_string(seed) +
          R"(}, "virtualMapGenerator": {"kind": "Digging", "createRooms": true}})",
      "digest.json");
  return RunVirtualGeneration(s);
}

TEST(VirtualDumpDigestTest, SameGenerationSameDigestAndAnyChangeShows) {
  VirtualGenerationResult a = Generate(3);
  const VirtualGenerationResult b = Generate(3);
  const std::string digest = VirtualDumpDigestText(a);
  EXPECT_EQ(digest.size(), 16u);
  EXPECT_EQ(digest, VirtualDumpDigestText(b));
  EXPECT_NE(digest, VirtualDumpDigestText(Generate(4)));

  // The digest stored above is the reference for every later change. The other changes start from
  // a fresh Generate(3), so one difference is tested at a time. It works only if seed 3 leaves
  // this cell something other than Rock.
  a.storeys[0]->GetCell(0, 1)->SetType(DungeonGenerator::CellType::Rock);
  EXPECT_NE(VirtualDumpDigestText(a), digest);
  VirtualGenerationResult c = Generate(3);
  c.storeys[0]->GetCell(0, 1)->SetOrientation(DungeonGenerator::DirectionType::East);
  EXPECT_NE(VirtualDumpDigestText(c), digest);
  VirtualGenerationResult d = Generate(3);
  d.log.push_back({engine::LogLevel::Info, "extra", ""});
  EXPECT_NE(VirtualDumpDigestText(d), digest);
  VirtualGenerationResult e = Generate(3);
  e.storeys[0]->rooms->front()->corridorExit += 1;
  EXPECT_NE(VirtualDumpDigestText(e), digest);
}

}  // namespace
}  // namespace korvane_tool
