// The mesh-block renderer behind the real driver, digging generator and standard interpreter,
// with the built-in assets: whole dungeons, checked for what a player needs of them.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "components/digging_virtual_map_generator_behaviour.h"
#include "components/generator_behaviour.h"
#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "engine/headless/headless_app.h"
#include "engine/mesh_components.h"
#include "engine/scene.h"
#include "physical/meshes_3d_physical_map.h"

namespace DungeonGenerator {
namespace {

// The rig sets up one Dungeon object carrying driver, digging stage, interpreter and renderer, so
// the tests below share the same dungeon settings. It keeps a reference and raw pointers into the
// scene, so the scene must be declared before it and outlive it. Settings are only stored here: a
// test may still change them before it calls Generate().
struct Rig {
  explicit Rig(engine::Scene& scene) : object(scene.CreateObject("Dungeon")) {
    driver = &object.AddComponent<GeneratorBehaviour>();
    driver->MapWidth = 7;
    driver->MapHeight = 6;
    // Three storeys are what the ladder test counts on: two ladders, and an exit at twice the
    // storey height.
    driver->numberOfStoreys = 3;
    driver->multiStorey = true;
    driver->mapDimensionsType = MapDimensionsType::THREE_DEE;
    // A fixed seed makes each run build the same dungeon, so a failure can be repeated and two
    // rigs can be compared.
    driver->useSeed = true;
    driver->seed = 42;
    auto& digging = object.AddComponent<DiggingVirtualMapGeneratorBehaviour>();
    digging.createStartAndEnd = true;
    digging.minimumDistanceBetweenStartAndEnd = 4;
    digging.createRooms = true;
    digging.minRooms = 2;
    digging.maxRooms = 3;
    digging.maxRoomWidth = 3;
    digging.maxRoomHeight = 3;
    digging.doorsDensityModifier = 50;
    auto& interpreter = object.AddComponent<StandardMapInterpreterBehaviour>();
    interpreter.drawDoors = true;
    interpreter.drawRocks = true;
    interpreter.addCeilingToCorridors = true;
    interpreter.addCeilingToRooms = true;
    renderer = &object.AddComponent<Meshes3DPhysicalMapBehaviour>();
    renderer->createEntranceAndExit = true;
  }

  engine::GameObject& object;
  GeneratorBehaviour* driver = nullptr;
  Meshes3DPhysicalMapBehaviour* renderer = nullptr;
};

// Rotation takes part in equality, so a piece that is turned differently counts as a difference
// even at the same place.
struct BuiltPiece {
  std::string name;
  engine::Vector3 position;
  engine::Vector3 euler;
  friend bool operator==(const BuiltPiece& a, const BuiltPiece& b) {
    return a.name == b.name && a.position == b.position && a.euler == b.euler;
  }
};

// Lists static pieces first, then dynamic ones, each in child order. Keeping that order lets a
// plain vector comparison check the order of building too. Both sub-objects must exist, since the
// result of Find is dereferenced at once.
std::vector<BuiltPiece> PiecesUnder(engine::GameObject& root) {
  std::vector<BuiltPiece> pieces;
  for (const char* sub : {"StaticMap", "DynamicMap"}) {
    for (engine::Transform* t : root.transform().Find(sub)->children()) {
      pieces.push_back({t->gameObject().name(), t->position(), t->localEulerAngles()});
    }
  }
  return pieces;
}

// Grid key of a world point in half tiles.
using Key = std::tuple<long, long, long>;
// Rounding absorbs float error, so neighbouring pieces meet on whole numbers. With a tile of 2,
// half a tile is 1, and x = 2.9999 gives 3. A piece raised by less than half a storey still counts
// to the storey it stands on.
Key KeyOf(engine::Vector3 p, float tile, float storey) {
  return {std::lround(p.x / (tile / 2)), std::lround(p.y / storey), std::lround(p.z / (tile / 2))};
}

// A substring match takes in each variant of a kind: "Door" also matches "RoomDoor".
bool IsFloorKind(const std::string& name) { return name.find("Floor") != std::string::npos; }
bool IsPassageBlocker(const std::string& name) {
  return name.find("Wall") != std::string::npos || name.find("Door") != std::string::npos;
}

// Each lowest-storey floor tile must have, on all four sides, either a wall or door on the shared
// edge or another floor beyond it.
TEST(Meshes3DPhysicalMapGenerationTest, TheLowestStoreyIsClosedOnEverySideOfEveryFloorTile) {
  engine::Scene scene;
  Rig rig(scene);
  rig.driver->Generate();
  ASSERT_TRUE(rig.driver->HasGeneratedDungeon());
  const float tile = rig.renderer->tileSize;
  const float storey = rig.renderer->StoreyHeight();
  ASSERT_FLOAT_EQ(tile, 2.0f);
  ASSERT_FLOAT_EQ(rig.renderer->wallHeight, 2.5f);

  // Several pieces can share one key. A set of names is enough, because the checks only ask
  // whether a kind is present.
  std::map<Key, std::set<std::string>> at;
  for (const BuiltPiece& p : PiecesUnder(*rig.driver->rootMapGo))
    at[KeyOf(p.position, tile, storey)].insert(p.name);

  int floorsChecked = 0;
  for (const auto& [key, names] : at) {
    const auto [x, level, z] = key;
    // Floor positions lie at odd half-tile coordinates; storey 0 has no openings in its floor.
    if (level != 0 || x % 2 == 0 || z % 2 == 0) continue;
    bool hasFloor = false;
    for (const std::string& n : names) hasFloor = hasFloor || IsFloorKind(n);
    if (!hasFloor) continue;
    ++floorsChecked;
    // One step leads to the edge of the tile and two steps to the middle of its neighbour: from
    // (3, 5), the step {1, 0} looks at (4, 5) and then at (5, 5).
    const long steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& step : steps) {
      bool blocked = false;
      // operator[] adds an empty set for a key that is absent, even while the outer loop walks the
      // map. Insertion leaves std::map iterators valid, and an added key that the loop reaches
      // later has no floor name, so it is skipped.
      for (const std::string& n : at[{x + step[0], 0, z + step[1]}]) blocked = blocked || IsPassageBlocker(n);
      bool floorBeyond = false;
      for (const std::string& n : at[{x + 2 * step[0], 0, z + 2 * step[1]}])
        floorBeyond = floorBeyond || IsFloorKind(n);
      EXPECT_TRUE(blocked || floorBeyond) << "hole beside the floor at half-tiles (" << x << ", " << z << ")";
    }
  }
  // All 7 x 6 = 42 cells must have been visited, otherwise the loop could pass by finding no
  // floors.
  EXPECT_EQ(floorsChecked, rig.driver->MapWidth * rig.driver->MapHeight);
}

TEST(Meshes3DPhysicalMapGenerationTest, LaddersRiseFromEachStoreysEndToTheFloorOfTheStoreyAbove) {
  engine::Scene scene;
  Rig rig(scene);
  rig.driver->Generate();
  const auto& map = *rig.driver->GetPhysicalMap();
  const auto& ladders = map.objectLists->Get(CellType::Ladder);
  ASSERT_EQ(ladders.size(), 2u);
  for (std::size_t s = 0; s < ladders.size(); ++s) {
    const engine::GameObject& ladder = *ladders[s];
    // Ladder s is matched with the end of storey s, so the list has to be in storey order.
    const CellLocation end = rig.driver->GetVirtualMaps()[s]->end;
    const engine::Vector3 p = ladder.transform().position();
    // Map locations count half tiles: with a tile of 2, end.x = 3 lies at x = 3. The map's y runs
    // along the world's z.
    EXPECT_FLOAT_EQ(p.x, rig.renderer->tileSize * 0.5f * static_cast<float>(end.x));
    EXPECT_FLOAT_EQ(p.z, rig.renderer->tileSize * 0.5f * static_cast<float>(end.y));
    // The pivot height plus the mesh's highest point is the top of the ladder, which must meet the
    // next floor: one storey height for s = 0.
    const float top = p.y + ladder.GetComponent<engine::MeshFilter>()->bounds().max().y;
    EXPECT_FLOAT_EQ(top, rig.renderer->StoreyHeight() * static_cast<float>(s + 1));
  }
  // Doors are the only dynamic pieces; the entrance and exit stand on the lowest and highest storey.
  for (engine::Transform* t : map.dynamicMapTr->children()) {
    EXPECT_TRUE(t->gameObject().name() == "Door" || t->gameObject().name() == "RoomDoor")
        << t->gameObject().name();
  }
  EXPECT_FLOAT_EQ(map.staticMapTr->Find("Entrance")->position().y, 0);
  EXPECT_FLOAT_EQ(map.staticMapTr->Find("Exit")->position().y, 2 * rig.renderer->StoreyHeight());
}

TEST(Meshes3DPhysicalMapGenerationTest, TheSameSeedBuildsTheSamePiecesInTheSameOrder) {
  engine::Scene first;
  Rig a(first);
  a.driver->Generate();
  // A second scene keeps the builds apart, so the pieces can only agree through the settings and
  // the seed.
  engine::Scene second;
  Rig b(second);
  b.driver->Generate();
  const auto piecesA = PiecesUnder(*a.driver->rootMapGo);
  // Two empty or nearly empty dungeons would also compare equal, hence the lower bound.
  EXPECT_GT(piecesA.size(), 200u);
  EXPECT_EQ(piecesA, PiecesUnder(*b.driver->rootMapGo));
}

TEST(Meshes3DPhysicalMapGenerationTest, RegeneratingInARunningSceneLeavesExactlyOneDungeon) {
  engine::HeadlessApp app;
  Rig rig(app.scene());
  rig.renderer->enabledBatching = true;
  rig.driver->Generate();
  app.Step();
  // Another seed makes the second run a new dungeon rather than a repeat of the first.
  rig.driver->seed = 7;
  rig.driver->Generate();
  // Counting waits for two more steps, so a removal that takes effect while the app steps is not
  // mistaken for a leftover map.
  app.Step(2);
  int maps = 0;
  for (engine::GameObject* o : app.scene().AllObjects()) maps += o->name() == "Map" ? 1 : 0;
  EXPECT_EQ(maps, 1);
  EXPECT_TRUE(rig.driver->GetPhysicalMap()->hadCombined);
}

}  // namespace
}  // namespace DungeonGenerator
