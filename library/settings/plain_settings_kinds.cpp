#include "library/settings/plain_settings_kinds.h"

#include "generation/bsp_virtual_map_generator_settings.h"
#include "generation/digging_map_generator_algorithm_choice.h"
#include "generation/digging_virtual_map_generator_settings.h"
#include "interpretation/section_interpreter_settings.h"
#include "interpretation/standard_map_interpreter_settings.h"
#include "interpretation/tile_map_interpreter_settings.h"
#include "library/settings/settings_field_table.h"
#include "library/settings/work_limits.h"
#include "pipeline/generation_settings.h"

namespace korvane_tool {
namespace {

using namespace DungeonGenerator;

std::vector<SettingsKind> BuildPlainKinds() {
  std::vector<SettingsKind> kinds;
  const double maxSide = kMaxMapSide;
  const std::string floorLimit = "MapWidth x MapHeight x numberOfStoreys at most " +
                                 std::to_string(kDefaultMaxFloorPositions) +
                                 " unless raised (--max-floor-positions)";

  kinds.push_back(
      PlainSettingsTable<GenerationSettings>("generator", "", "the generation driver: size, storeys, seed")
          .Int("MapWidth", &GenerationSettings::MapWidth,
               "map width in floor positions (the grid is 2 x MapWidth + 1)", 1, maxSide, floorLimit)
          .Int("MapHeight", &GenerationSettings::MapHeight, "map height in floor positions", 1, maxSide,
               floorLimit)
          .Int("seed", &GenerationSettings::seed,
               "the seed used when useSeed is set (--seed overrides it); a negative seed means the same 32 "
               "bits as seed + 4294967296, the unsigned form the summary and dumps print",
               static_cast<double>(kMinSeed), static_cast<double>(kMaxSeed))
          .Bool("useSeed", &GenerationSettings::useSeed,
                "use seed; otherwise each generation draws a fresh 32-bit seed from the system's entropy "
                "source (and reports it)")
          .Enum("mapDimensionsType", &GenerationSettings::mapDimensionsType,
                Enumerators<MapDimensionsType>{{"TWO_DEE", MapDimensionsType::TWO_DEE},
                                               {"THREE_DEE", MapDimensionsType::THREE_DEE}},
                "flat or three-dimensional pieces")
          .Int("numberOfStoreys", &GenerationSettings::numberOfStoreys,
               "storeys to generate (all of them, whatever multiStorey says)", 0, kMaxStoreys, floorLimit)
          .Bool("multiStorey", &GenerationSettings::multiStorey, "join the storeys with ladders")
          .Bool("printTimings", &GenerationSettings::printTimings, "log the generation time")
          .BuildKind());

  const auto common = [](auto& table) -> auto& {
    return table
        .Bool("createStartAndEnd", &VirtualMapGeneratorSettings::createStartAndEnd,
              "when false, forceStartAndEndInRooms is cleared; the entrance and exit are placed in any case")
        .Bool("forceStartAndEndInRooms", &VirtualMapGeneratorSettings::forceStartAndEndInRooms,
              "take the entrance and exit only from room floor positions")
        .Float("minimumDistanceBetweenStartAndEnd",
               &VirtualMapGeneratorSettings::minimumDistanceBetweenStartAndEnd,
               "least walk from entrance to exit, in percent of the storey's longest walk")
        .Float("maximumDistanceBetweenStartAndEnd",
               &VirtualMapGeneratorSettings::maximumDistanceBetweenStartAndEnd,
               "greatest walk from entrance to exit, in percent of the storey's longest walk");
  };

  {
    using D = DiggingVirtualMapGeneratorSettings;
    PlainSettingsTable<D> table("virtualMapGenerator", "Digging",
                                "a maze dug corridor by corridor, with optional rooms");
    common(table);
    // Absolute bounds on the work (work_limits.h); sizes beyond the map are shrunk with a
    // warning per step by the room size check, or find no place.
    const double maxRoomSide = kMaxRoomSide;
    const double maxRooms = kMaxRoomsPerStorey;
    table
        .Enum("algorithmChoice", &D::algorithmChoice,
              Enumerators<DiggingMapGeneratorAlgorithmChoice>{
                  {"RecursiveBacktracker", DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker},
                  {"HuntAndKill", DiggingMapGeneratorAlgorithmChoice::HuntAndKill}},
              "the digging strategy")
        .Int("directionChangeModifier", &D::directionChangeModifier,
             "chance in percent of turning at each step (0 to 100 are meaningful)")
        .Int("sparsenessModifier", &D::sparsenessModifier,
             "percent of the floor positions walled off again from dead ends (0 to 100 are meaningful)")
        .Int("openDeadEndModifier", &D::openDeadEndModifier,
             "chance in percent per dead end of being reopened (0 to 100 are meaningful)")
        .Bool("createRooms", &D::createRooms, "place rooms into the maze")
        .Int("minRooms", &D::minRooms, "fewest rooms per storey", std::nullopt, maxRooms)
        .Int("maxRooms", &D::maxRooms, "most rooms per storey (raised to minRooms when below)", std::nullopt,
             maxRooms)
        .Int("minRoomWidth", &D::minRoomWidth, "narrowest room, in floor positions", -maxRoomSide,
             maxRoomSide)
        .Int(
            "maxRoomWidth", &D::maxRoomWidth,
            "widest room, in floor positions (raised to minRoomWidth when below; lowered step by step with a "
            "warning while the rooms do not fit the map)",
            -maxRoomSide, maxRoomSide)
        .Int("minRoomHeight", &D::minRoomHeight, "lowest room, in floor positions", -maxRoomSide, maxRoomSide)
        .Int("maxRoomHeight", &D::maxRoomHeight,
             "highest room, in floor positions (raised to minRoomHeight when below; lowered step by step "
             "with a "
             "warning while the rooms do not fit the map)",
             -maxRoomSide, maxRoomSide)
        .Bool("forceRoomTransversal", &D::forceRoomTransversal,
              "reverse the floor term of the room placement score, so rooms are placed across corridors")
        .Int("doorsDensityModifier", &D::doorsDensityModifier,
             "chance in percent of further doors between rooms and corridors (0 to 100 are meaningful)");
    kinds.push_back(table.BuildKind());
  }
  {
    using B = BSPVirtualMapGeneratorSettings;
    PlainSettingsTable<B> table("virtualMapGenerator", "BSP",
                                "rooms in a binary space partition of the storey, joined by corridors");
    common(table);
    table
        .Int("nSplits", &B::nSplits,
             "depth of the partition tree: up to 2^nSplits rooms (a tree deeper than the map holds cuts "
             "empty areas, which get no room and leave parts unjoined, and can end the generation with an "
             "error)",
             0, kMaxBspSplits)
        .Float(
            "splitRange", &B::splitRange,
            "width of the band around the middle where a cut may fall, as a fraction (0 to 1; clamped with a "
            "warning)")
        .Float("roomSizeMinRange", &B::roomSizeMinRange,
               "smallest room extent as a fraction of its area (0 to 1; clamped with a warning)")
        .Float("roomSizeMaxRange", &B::roomSizeMaxRange,
               "largest room extent as a fraction of its area (0 to 1; clamped with a warning)")
        .Int("maxCorridorWidth", &B::maxCorridorWidth, "widest corridor between overlapping rooms, in lanes");
    kinds.push_back(table.BuildKind());
  }

  const auto flags = [](auto& table) -> auto& {
    using I = MapInterpreterSettings;
    return table.Bool("drawRocks", &I::drawRocks, "rock positions become Rock pieces (else nothing)")
        .Bool("drawWallCorners", &I::drawWallCorners, "keep the columns at wall corners")
        .Bool("drawDoors", &I::drawDoors, "door passages stay doors (else open passages)")
        .Bool("createColumnsInRooms", &I::createColumnsInRooms,
              "column positions inside rooms become columns")
        .Bool("randomOrientations", &I::randomOrientations, "a piece without orientation gets a random one")
        .Bool("useDirectionalFloors", &I::useDirectionalFloors,
              "floors and columns take the shaped kinds (U, I, L, T, X) that match their surroundings")
        .Bool("isolateDirectionalWallsForRooms", &I::isolateDirectionalWallsForRooms,
              "shaped room columns look only at room walls")
        .Bool("usePerimeter", &I::usePerimeter, "the map's outer ring becomes perimeter walls and columns")
        .Bool("internalPerimeter", &I::internalPerimeter, "with usePerimeter, make no perimeter columns")
        .Bool("addCeilingToCorridors", &I::addCeilingToCorridors, "three-dimensional maps: corridor ceilings")
        .Bool("addCeilingToRooms", &I::addCeilingToRooms, "three-dimensional maps: room ceilings");
  };
  {
    PlainSettingsTable<StandardMapInterpreterSettings> table("interpreter", "Standard",
                                                             "pieces for the mesh-block 3D renderer");
    kinds.push_back(flags(table).BuildKind());
  }
  {
    using T = TileMapInterpreterSettings;
    PlainSettingsTable<T> table("interpreter", "TileMap", "one tile per grid cell, for the flat renderers");
    flags(table)
        .Bool("fillWithFloors", &T::fillWithFloors,
              "every wall, column, door and rock tile also gets a floor tile")
        .Bool("useFake3DWalls", &T::useFake3DWalls,
              "walls become wall-top and wall-front tiles and doors vertical or horizontal door tiles")
        .Bool("orientPerimeter", &T::orientPerimeter, "perimeter walls face into the map");
    kinds.push_back(table.BuildKind());
  }
  {
    PlainSettingsTable<SectionMapInterpreterSettings> table(
        "interpreter", "Section",
        "one corridor section per floor position, for the "
        "section renderers");
    kinds.push_back(flags(table).BuildKind());
  }

  return kinds;
}

}  // namespace

const std::vector<SettingsKind>& PlainSettingsKinds() {
  static const std::vector<SettingsKind> kinds = BuildPlainKinds();
  return kinds;
}

const SettingsKind* FindPlainSettingsKind(std::string_view section, std::string_view kind) {
  for (const SettingsKind& k : PlainSettingsKinds())
    if (k.section == section && k.kind == kind) return &k;
  return nullptr;
}

}  // namespace korvane_tool
