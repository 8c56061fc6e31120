/*
 * Builds a playable level scene out of one row of the level table. BuildLevelScene sets up the
 * generator stages and runs them, reads the built pieces back into a LevelWalk, lets PlanLevel
 * choose where everything goes, and then places doors, items, skeletons and the player from that
 * plan. LevelLayout carries the walk, the plan and the cell size between these steps, so cellStep
 * and the walk have to be filled before a door is hung or a position is turned into a cell.
 * LevelNavigation holds the skeletons' walkable grid and hands it to the navigation system when
 * the scene starts.
 */
#include "scenes/level_scene.h"

#include <cmath>
#include <string>

#include "components/bsp_virtual_map_generator_behaviour.h"
#include "components/digging_virtual_map_generator_behaviour.h"
#include "components/generator_behaviour.h"
#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/navigation_system.h"
#include "engine/quaternion.h"
#include "generation/map_dimensions_type.h"
#include "model/errors.h"
#include "physical/default_asset_dimensions.h"
#include "physical/default_assets.h"
#include "scenes/door_templates.h"
#include "scenes/level_actors.h"
#include "scenes/level_pieces.h"
#include "scenes/level_table.h"
#include "scenes/level_themes.h"

namespace Dreadmere {

namespace {

using namespace DungeonGenerator;

// Adds one generator component, picked by the row's algorithm; the digging fields of a BSP row are
// never read here, nor bspSplits of a digging row.
void AddVirtualMapGenerator(engine::GameObject& dungeon, const LevelSettings& s) {
  if (s.algorithm == LevelAlgorithm::BSP) {
    auto& bsp = dungeon.AddComponent<BSPVirtualMapGeneratorBehaviour>();
    bsp.createStartAndEnd = true;
    bsp.nSplits = s.bspSplits;
    bsp.maxCorridorWidth = 1;
    return;
  }
  auto& digging = dungeon.AddComponent<DiggingVirtualMapGeneratorBehaviour>();
  digging.createStartAndEnd = true;
  digging.algorithmChoice = s.digging;
  digging.directionChangeModifier = s.directionChange;
  digging.sparsenessModifier = s.sparseness;
  digging.openDeadEndModifier = s.openDeadEnds;
  digging.createRooms = s.rooms;
  // The lower bound is fixed and the upper one comes from the table, so a row with rooms needs
  // maxRooms of at least 1; level 20 gives a range of 1 to 6.
  digging.minRooms = 1;
  digging.maxRooms = s.maxRooms;
  digging.minRoomWidth = 2;
  digging.maxRoomWidth = 3;
  digging.minRoomHeight = 2;
  digging.maxRoomHeight = 3;
  digging.doorsDensityModifier = 40;
}

// Only configures the stages; nothing is generated until the caller runs the driver, so templates
// and seed have to be set here. The mesh stage is returned because its tile size decides the
// layout's cell step.
Meshes3DPhysicalMapBehaviour& AddDungeonStages(engine::GameObject& dungeon, const LevelSettings& s) {
  auto& driver = dungeon.AddComponent<GeneratorBehaviour>();
  driver.MapWidth = s.width;
  driver.MapHeight = s.height;
  driver.useSeed = true;
  driver.seed = s.seed;
  driver.mapDimensionsType = MapDimensionsType::THREE_DEE;
  // One storey only: the plan's cells have just x and y, and LevelLayout::WorldOf puts them all at
  // height 0.
  driver.numberOfStoreys = 1;
  AddVirtualMapGenerator(dungeon, s);
  auto& interpreter = dungeon.AddComponent<StandardMapInterpreterBehaviour>();
  interpreter.drawDoors = true;
  interpreter.drawWallCorners = true;
  interpreter.useDirectionalFloors = true;
  interpreter.usePerimeter = true;
  interpreter.addCeilingToCorridors = true;
  interpreter.addCeilingToRooms = true;
  auto& meshes = dungeon.AddComponent<Meshes3DPhysicalMapBehaviour>();
  meshes.enabledBatching = true;
  meshes.doorVariations = DoorTemplates::CorridorDoors();
  meshes.roomDoorVariations = DoorTemplates::RoomDoors();
  // The surfaces in the level's look: only the templates change, the lists draw as before.
  LevelPieces::UseTexturedPieces(meshes, ThemeOfLevel(s.level).number);
  return meshes;
}

// Heading in degrees (0 looks along +z) from the start towards its first open way.
float StartYaw(const LevelWalk& walk, GridCell start) {
  // Passing dx first makes +z the zero heading: a first step towards +x gives dx 2, dz 0 and so 90
  // degrees, one towards -z gives 180. A start with no way out keeps 0.
  const auto steps = walk.Steps(start);
  if (steps.empty()) return 0;
  const float dx = static_cast<float>(steps.front().to.x - start.x);
  const float dz = static_cast<float>(steps.front().to.y - start.y);
  return std::atan2(dx, dz) * 180.0f / 3.14159265f;
}

// Passages between floors spaced along x carry East-facing pieces; the others are turned.
engine::Quaternion PassageTurn(GridCell passage) {
  // Floor positions have odd coordinates, so an even x means the passage joins neighbours along x:
  // (4, 3) lies between (3, 3) and (5, 3) and stays unturned, while (3, 4) gets the quarter turn.
  return passage.x % 2 == 0 ? engine::Quaternion::Identity() : engine::Quaternion::Euler(0, 90, 0);
}

// A turning door's open leaf lies along one side of a tile beside its passage: a walled side
// where there is one, so the open leaf never narrows a way on.
void HangLeaf(engine::GameObject& door, const LevelLayout& layout) {
  const GridCell passage = layout.CellAt(door.transform().position());
  const engine::Quaternion turn = door.transform().rotation();
  auto gridOf = [&](engine::Vector3 local) {
    const engine::Vector3 w = turn * local;
    return GridCell{static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.z))};
  };
  // The door's own axes in grid steps: along leads through the doorway, across runs beside it.
  // Rounding removes the small errors the rotation leaves, so both can be added to cells.
  const GridCell along = gridOf({1, 0, 0}), across = gridOf({0, 0, 1});
  int bestScore = -1, bestSwing = 1, bestPost = 1;
  for (int swing : {1, -1})
    for (int post : {1, -1}) {
      const GridCell tile{passage.x + swing * along.x, passage.y + swing * along.y};
      const GridCell side{tile.x + post * across.x, tile.y + post * across.y};
      // 2 for a floor tile with a solid side, 1 for a floor tile open on that side, 0 where there
      // is no floor. For an unturned door at (4, 3), swing 1 and post 1 test tile (5, 3) and its
      // side (5, 4).
      const int score =
          layout.walk.IsFloorPosition(tile) ? (layout.walk.At(side) == LevelWalk::Piece::Solid ? 2 : 1) : 0;
      // Strictly greater, so on a tie the first combination tried stays, starting with swing 1 and
      // post 1.
      if (score > bestScore) {
        bestScore = score;
        bestSwing = swing;
        bestPost = post;
      }
    }
  DoorTemplates::HangTurningLeaf(door, bestPost, bestSwing);
}

// Marks floor positions first and then the passages between them, since a passage is a cell of its
// own and two floors without it would not connect.
engine::NavigationGrid WalkableArea(const LevelLayout& layout) {
  const LevelWalk& walk = layout.walk;
  const float step = layout.cellStep;
  // Cell (x, y) of the grid covers the dungeon's cell (x, y): centred on its world point.
  engine::NavigationGrid grid({-step * 0.5f, 0, -step * 0.5f}, step, walk.width(), walk.height());
  // Everything the player can reach, but not where the skeletons must keep out of.
  const LevelWalk::Closed closed = layout.plan.SkeletonsClosed();
  // Measured as if the key were in hand, so the part behind the locked door is included too; the
  // door's passage itself stays unwalkable, which keeps skeletons on their own side.
  const std::vector<int> reached = walk.Distances(layout.plan.start, layout.plan.ClosedFor(true));
  for (int i = 0; i < static_cast<int>(reached.size()); ++i) {
    if (reached[static_cast<std::size_t>(i)] < 0) continue;
    const GridCell c = walk.CellOf(i);
    if (closed.Has(closed.floors, c)) continue;
    grid.SetWalkable(c.x, c.y, true);
    for (const LevelWalk::Step& s : walk.Steps(c))
      if (!closed.Has(closed.passages, s.passage) && !closed.Has(closed.floors, s.to))
        grid.SetWalkable(s.passage.x, s.passage.y, true);
  }
  return grid;
}

}  // namespace

GridCell LevelLayout::CellAt(engine::Vector3 p) const {
  return {static_cast<int>(std::lround(p.x / cellStep)), static_cast<int>(std::lround(p.z / cellStep))};
}

// Without a navigation system id_ stays 0, which OnDestroy takes to mean that nothing was
// registered.
void LevelNavigation::Start() {
  if (engine::NavigationSystem* navigation = engine::NavigationSystem::Of(engine()))
    id_ = navigation->AddGrid(grid);
}

void LevelNavigation::OnDestroy() {
  if (id_ == 0) return;
  if (engine::NavigationSystem* navigation = engine::NavigationSystem::Of(engine()))
    navigation->RemoveGrid(id_);
  // Cleared so that a second call does not remove the same grid again.
  id_ = 0;
}

void BuildLevelScene(engine::Scene& scene, int level) {
  const LevelSettings& settings = LevelSettingsOf(level);
  RegisterDefaultAssets();
  LevelActors::AddGameCenter(scene);

  engine::GameObject& dungeon = scene.CreateObject("Dungeon");
  Meshes3DPhysicalMapBehaviour& meshes = AddDungeonStages(dungeon, settings);
  auto* driver = dungeon.GetComponent<GeneratorBehaviour>();
  // A failed generation is logged and the build goes on; the map check and the plan's valid flag
  // below deal with what is left.
  try {
    driver->Generate();
  } catch (const GenerationError& error) {
    engine::Log::Error("Level " + std::to_string(level) + " could not be generated: " + error.what(), driver);
  }

  engine::GameObject& content = scene.CreateObject("Level");
  AddThemeLighting(content, ThemeOfLevel(level));
  LevelLayout& layout = content.AddComponent<LevelLayout>();
  layout.level = level;
  // Floors and the passages between them alternate, so one tile spans two cells: a tile size of 4
  // gives a step of 2. The fallback of 1 keeps CellAt from dividing by zero.
  layout.cellStep = meshes.tileSize > 0 ? meshes.tileSize * 0.5f : 1.0f;
  const auto map = driver->GetPhysicalMap();
  if (engine::GameObject* built = scene.Find("Map"))
    LevelPieces::ContinueSurfacesAcrossPieces(*built, DungeonGenerator::default_assets::kTileSize);
  // Used when there is no map; PlanLevel replaces a start that is not a floor position.
  GridCell start{1, 1};
  if (map) {
    // Has to come before the door loop, because HangLeaf looks up floors and walls in this walk.
    layout.walk = LevelWalk::FromBuiltPieces(*map, layout.cellStep);
    const CellLocation s = map->GetStartLocation();
    start = {s.x, s.y};
    // The built doors still point at their template's leaf.
    for (const auto& piece : map->GetAllObjects())
      if (engine::GameObject* o = piece.get(); o && (o->name() == "Door" || o->name() == "RoomDoor")) {
        DoorTemplates::BindDoorParts(*o);
        HangLeaf(*o, layout);
      }
  }
  layout.plan = PlanLevel(layout.walk, start, settings);
  const LevelPlan& plan = layout.plan;
  // The player and music are still added, so the scene runs without any level content.
  if (!plan.valid) {
    engine::Log::Error("Level " + std::to_string(level) + " has no floor to stand on.", driver);
    LevelActors::AddPlayer(scene, {0, 0, 0}, 0);
    LevelActors::AddMusic(scene);
    return;
  }

  engine::Transform& parent = content.transform();
  if (plan.locked) {
    // A door the generator built there gives way to the key-locked one.
    if (map)
      for (const auto& piece : map->GetAllObjects())
        if (engine::GameObject* o = piece.get();
            o && layout.CellAt(o->transform().position()) == plan.lockPassage &&
            (o->name() == "Door" || o->name() == "RoomDoor"))
          scene.DestroyImmediate(*o);
    // The new door goes in after the old one is destroyed, so the passage holds a single door, and
    // it is bound and hung in the same order as the built ones.
    engine::GameObject& door =
        scene.Instantiate(*DoorTemplates::KeyLockedDoor(), layout.WorldOf(plan.lockPassage),
                          PassageTurn(plan.lockPassage), &parent);
    DoorTemplates::BindDoorParts(door);
    HangLeaf(door, layout);
  } else {
    // The plan is still complete here: its exit is the farthest reachable position and a key is
    // placed as well.
    engine::Log::Warning(
        "Level " + std::to_string(level) + " has no single way to its exit; the exit is open.", driver);
  }

  LevelActors::AddEntrance(scene, parent, layout.WorldOf(plan.start));
  LevelActors::AddExit(scene, parent, layout.WorldOf(plan.exit));
  LevelActors::AddKey(scene, parent, layout.WorldOf(plan.key));
  // Kinds repeat by index, so four candies get 0, 1, 2, 0. Index 0 is the candy nearest the key,
  // which the tutorial route visits.
  for (std::size_t i = 0; i < plan.candies.size(); ++i)
    LevelActors::AddCandy(scene, parent, layout.WorldOf(plan.candies[i]), static_cast<int>(i % 3));
  for (GridCell c : plan.cauldrons) LevelActors::AddCauldron(scene, parent, layout.WorldOf(c));
  for (std::size_t i = 0; i < plan.skeletons.size(); ++i) {
    std::array<engine::Vector3, 4> points;
    for (std::size_t w = 0; w < 4; ++w) points[w] = layout.WorldOf(plan.skeletons[i].waypoints[w]);
    LevelActors::AddSkeleton(scene, parent, points, static_cast<int>(i + 1));
  }
  // Uses the same closed positions as the patrols in the plan, so it needs the final cauldrons and
  // lock passage.
  content.AddComponent<LevelNavigation>().grid = WalkableArea(layout);

  LevelActors::AddPlayer(scene, layout.WorldOf(plan.start), StartYaw(layout.walk, plan.start));
  LevelActors::AddMusic(scene);
}

}  // namespace Dreadmere
