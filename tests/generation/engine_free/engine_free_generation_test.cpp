// The generators as a program without the engine sees them: this test links the generation
// layer, the model and the core log alone (see CMakeLists.txt), so it fails to link if either
// reaches into the engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generation/bsp_virtual_map_generator.h"
#include "generation/digging_virtual_map_generator.h"
#include "model/cell_type.h"
#include "model/generation_context.h"
#include "model/virtual_cell.h"

namespace DungeonGenerator {
namespace {

std::string Signature(const std::vector<std::shared_ptr<VirtualMap>>& maps) {
  std::string s;
  for (const auto& map : maps) {
    s += std::to_string(map->Width()) + "x" + std::to_string(map->Height()) + " " + map->start.ToString() +
         " " + map->end.ToString() + ":";
    for (std::int32_t x = 0; x < map->Width(); ++x)
      for (std::int32_t y = 0; y < map->Height(); ++y)
        s += std::string(CellTypeName(map->GetCell(x, y)->Type())) + ",";
    s += "\n";
  }
  return s;
}

template <class G>
std::string Generated(G& generator, std::int32_t seed) {
  GenerationContext context;
  generator.Initialise(false);
  generator.InitialiseSeed(true, seed, context);
  return Signature(generator.GenerateAllMaps(6, 4, 2, context));
}

TEST(EngineFreeGenerationTest, DiggingInItsOwnContextIsDeterministic) {
  DiggingVirtualMapGenerator g;
  g.sparsenessModifier = 30;
  g.createRooms = true;
  const std::string first = Generated(g, 17);
  EXPECT_EQ(first, Generated(g, 17));
  EXPECT_NE(first, Generated(g, 18));
  EXPECT_NE(first.find("13x9"), std::string::npos) << first;
  EXPECT_NE(first.find("RoomFloor"), std::string::npos) << first;
}

TEST(EngineFreeGenerationTest, BspInItsOwnContextIsDeterministic) {
  BSPVirtualMapGenerator g;
  g.nSplits = 2;
  const std::string first = Generated(g, 5);
  EXPECT_EQ(first, Generated(g, 5));
  EXPECT_NE(first.find("CorridorFloor"), std::string::npos) << first;
}

}  // namespace
}  // namespace DungeonGenerator
