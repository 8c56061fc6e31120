#include "apps/korvane/settings_schema.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "apps/korvane/seed_value.h"
#include "apps/korvane/stage_asset_lookup.h"
#include "components/bsp_virtual_map_generator_behaviour.h"
#include "components/digging_virtual_map_generator_behaviour.h"
#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/section_interpreter_behaviour.h"
#include "components/sprites2d_physical_map_behaviour.h"
#include "components/sprites3d_physical_map_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "components/template_oriented_sections_physical_map_behaviour.h"
#include "components/template_sections_physical_map_behaviour.h"
#include "components/templates2d_physical_map_behaviour.h"
#include "components/tile_map_interpreter_behaviour.h"
#include "generation/map_plane_orientation.h"
#include "library/settings/work_limits.h"
#include "pipeline/generation_settings.h"

namespace korvane_tool {
namespace {

using namespace DungeonGenerator;
using Json = nlohmann::ordered_json;

template <class T>
constexpr AssetKind AssetKindOf() {
  if constexpr (std::is_same_v<T, engine::ObjectTemplate>) return AssetKind::ObjectTemplate;
  if constexpr (std::is_same_v<T, engine::Texture>) return AssetKind::Texture;
  if constexpr (std::is_same_v<T, engine::Sprite>) return AssetKind::Sprite;
  return AssetKind::None;
}

template <class T>
Json AssetName(const std::shared_ptr<T>& asset) {
  if (!asset) return nullptr;
  if constexpr (std::is_same_v<T, engine::ObjectTemplate>)
    return asset->name();
  else
    return asset->name;
}

// The shortest decimal text that reads back as the same float, as a double: 0.8f shows as 0.8.
Json FloatJson(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return Json(std::strtod(std::string(text, end).c_str(), nullptr));
}

template <class E>
using Enumerators = std::vector<std::pair<std::string, E>>;

// Collects the fields of the settings struct C through member pointers (of C or of a base), and
// reads each default from one freshly constructed C. Attached is the scene component that a
// section of this kind becomes: one made of C (set from a filled C), C itself for the renderers,
// or void for the generator section, which attaches nothing.
template <class C, class Attached = void>
class ComponentTable {
 public:
  using Component = C;

  ComponentTable(std::string section, std::string kind, std::string meaning) {
    component_.section = std::move(section);
    component_.kind = std::move(kind);
    component_.meaning = std::move(meaning);
  }

  template <class Owner>
  ComponentTable& Bool(std::string name, bool Owner::*member, std::string meaning) {
    bool C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Bool, std::move(meaning));
    f.apply = [field](void* t, const nlohmann::json& v, const std::string&, const std::string&) {
      Of(t).*field = v.get<bool>();
    };
    f.read = [field](const void* t) { return Json(Of(t).*field); };
    return Add(std::move(f));
  }

  template <class Owner>
  ComponentTable& Int(std::string name, std::int32_t Owner::*member, std::string meaning,
                      std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt,
                      std::string limit = {}) {
    std::int32_t C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Int, std::move(meaning));
    f.min = min;
    f.max = max;
    f.limit = std::move(limit);
    f.apply = [field](void* t, const nlohmann::json& v, const std::string&, const std::string&) {
      // The low 32 bits: the value itself for a signed 32-bit field, the same seed for an
      // unsigned one (the only field whose bounds pass 2147483647).
      Of(t).*field = SeedFromValue(v.get<std::int64_t>());
    };
    f.read = [field](const void* t) { return Json(Of(t).*field); };
    return Add(std::move(f));
  }

  template <class Owner>
  ComponentTable& Float(std::string name, float Owner::*member, std::string meaning,
                        std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt) {
    float C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Float, std::move(meaning));
    f.min = min;
    f.max = max;
    f.apply = [field](void* t, const nlohmann::json& v, const std::string&, const std::string&) {
      Of(t).*field = static_cast<float>(v.get<double>());
    };
    f.read = [field](const void* t) { return FloatJson(Of(t).*field); };
    return Add(std::move(f));
  }

  template <class Owner, class E>
  ComponentTable& Enum(std::string name, E Owner::*member, Enumerators<E> names, std::string meaning) {
    E C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Enum, std::move(meaning));
    for (const auto& [enumerator, value] : names) f.enumerators.push_back(enumerator);
    f.apply = [field, names](void* t, const nlohmann::json& v, const std::string&, const std::string&) {
      const std::string text = v.get<std::string>();
      for (const auto& [enumerator, value] : names)
        if (enumerator == text) Of(t).*field = value;
    };
    f.read = [field, names](const void* t) {
      for (const auto& [enumerator, value] : names)
        if (value == Of(t).*field) return Json(enumerator);
      return Json(static_cast<std::int64_t>(Of(t).*field));
    };
    return Add(std::move(f));
  }

  template <class Owner, class T>
  ComponentTable& Asset(std::string name, std::shared_ptr<T> Owner::*member, std::string meaning) {
    std::shared_ptr<T> C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Asset, std::move(meaning));
    f.asset = AssetKindOf<T>();
    f.apply = [field](void* t, const nlohmann::json& v, const std::string& file, const std::string& key) {
      LookUpAsset(v, file, key, Of(t).*field);
    };
    f.read = [field](const void* t) { return AssetName(Of(t).*field); };
    return Add(std::move(f));
  }

  template <class Owner, class List>
  ComponentTable& Variations(std::string name, List Owner::*member, std::string meaning) {
    using Record = typename List::value_type::value_type;
    using Asset = typename decltype(Record::choice)::element_type;
    List C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Variations, std::move(meaning));
    f.asset = AssetKindOf<Asset>();
    f.apply = [field](void* t, const nlohmann::json& v, const std::string& file, const std::string& key) {
      if (v.is_null()) {
        Of(t).*field = std::nullopt;
        return;
      }
      typename List::value_type records;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& entry = v[i];
        Record record;
        const std::string at = key + "[" + std::to_string(i) + "]";
        if (entry.contains("choice")) LookUpAsset(entry.at("choice"), file, at + ".choice", record.choice);
        if (entry.contains("weight")) record.weight = entry.at("weight").template get<std::int32_t>();
        records.push_back(std::move(record));
      }
      Of(t).*field = std::move(records);
    };
    f.read = [field](const void* t) {
      const List& list = Of(t).*field;
      if (!list) return Json(nullptr);
      Json records = Json::array();
      for (const Record& record : *list)
        records.push_back(Json{{"choice", AssetName(record.choice)}, {"weight", record.weight}});
      return records;
    };
    return Add(std::move(f));
  }

  // The 33 lists of every variation renderer, in declaration order.
  ComponentTable& SharedVariationLists();
  // The fields of every renderer's settings component.
  ComponentTable& RendererBase();

  SettingsComponent Build() {
    const std::vector<SettingsField> fields = component_.fields;
    const std::string section = component_.section;
    const auto applyAll = [fields, section](C& target, const nlohmann::json& values,
                                            const std::string& file) {
      for (const SettingsField& field : fields) {
        const auto at = values.find(field.name);
        if (at == values.end()) continue;
        field.apply(&target, *at, file, section + "." + field.name);
      }
    };
    component_.settingsType = typeid(C);
    component_.readSettings = [applyAll](const nlohmann::json& values,
                                         const std::string& file) -> std::shared_ptr<void> {
      auto settings = std::make_shared<C>();
      applyAll(*settings, values, file);
      return settings;
    };
    if constexpr (std::is_same_v<Attached, C>) {
      component_.findOn = [](const engine::GameObject& object) -> const void* {
        return object.GetComponent<C>();
      };
      component_.attach = [applyAll](engine::GameObject& object, const nlohmann::json& values,
                                     const std::string& file) -> engine::Component* {
        // Filled while detached, so a refused asset attaches nothing.
        C settings;
        applyAll(settings, values, file);
        return &object.AddComponent<C>(settings);
      };
    } else if constexpr (!std::is_void_v<Attached>) {
      component_.settingsOn = [](const engine::GameObject& object) -> std::shared_ptr<const void> {
        const Attached* attached = object.GetComponent<Attached>();
        if (!attached) return nullptr;
        return std::make_shared<const C>(attached->Settings());
      };
      component_.attach = [applyAll](engine::GameObject& object, const nlohmann::json& values,
                                     const std::string& file) -> engine::Component* {
        C settings;
        applyAll(settings, values, file);
        Attached& attached = object.AddComponent<Attached>();
        if constexpr (requires { attached.SetSettings(settings); })
          attached.SetSettings(settings);
        else
          attached.Settings() = settings;
        return &attached;
      };
    }
    return std::move(component_);
  }

 private:
  static C& Of(void* target) { return *static_cast<C*>(target); }
  static const C& Of(const void* target) { return *static_cast<const C*>(target); }

  SettingsField Start(std::string name, FieldType type, std::string meaning) {
    SettingsField f;
    f.name = std::move(name);
    f.type = type;
    f.meaning = std::move(meaning);
    return f;
  }
  ComponentTable& Add(SettingsField f) {
    f.defaultValue = f.read(&defaults_);
    component_.fields.push_back(std::move(f));
    return *this;
  }

  C defaults_;
  SettingsComponent component_;
};

template <class C, class Attached>
ComponentTable<C, Attached>& ComponentTable<C, Attached>::SharedVariationLists() {
  using B = C;
  Variations("corridorWallVariations", &B::corridorWallVariations, "corridor wall pieces (CorridorWall)");
  Variations("corridorFloorVariations", &B::corridorFloorVariations, "corridor floor pieces (CorridorFloor)");
  Variations("corridorColumnVariations", &B::corridorColumnVariations,
             "corridor column pieces (CorridorColumn)");
  Variations("roomWallVariations", &B::roomWallVariations, "room wall pieces (RoomWall)");
  Variations("roomFloorVariations", &B::roomFloorVariations, "room floor pieces (RoomFloor)");
  Variations("roomColumnVariations", &B::roomColumnVariations, "room column pieces (RoomColumn)");
  Variations("insideRoomColumnVariations", &B::insideRoomColumnVariations,
             "columns standing inside rooms (InsideRoomColumn)");
  Variations("doorVariations", &B::doorVariations, "doors between a corridor and a room (Door)");
  Variations("roomDoorVariations", &B::roomDoorVariations, "doors between two rooms (RoomDoor)");
  Variations("passageColumnVariations", &B::passageColumnVariations,
             "columns beside passages (PassageColumn)");
  Variations("rockVariations", &B::rockVariations, "rock pieces (Rock)");
  Variations("corridorFloorUVariations", &B::corridorFloorUVariations,
             "dead-end corridor floors (CorridorFloorU)");
  Variations("corridorFloorIVariations", &B::corridorFloorIVariations,
             "straight corridor floors (CorridorFloorI)");
  Variations("corridorFloorLVariations", &B::corridorFloorLVariations,
             "corner corridor floors (CorridorFloorL)");
  Variations("corridorFloorTVariations", &B::corridorFloorTVariations,
             "three-way corridor floors (CorridorFloorT)");
  Variations("corridorFloorXVariations", &B::corridorFloorXVariations,
             "four-way corridor floors (CorridorFloorX)");
  Variations("roomFloorInsideVariations", &B::roomFloorInsideVariations,
             "room floors away from the walls (RoomFloorInside)");
  Variations("roomFloorBorderVariations", &B::roomFloorBorderVariations,
             "room floors along one wall (RoomFloorBorder)");
  Variations("roomFloorCornerVariations", &B::roomFloorCornerVariations,
             "room floors in a corner (RoomFloorCorner)");
  Variations("corridorWallOVariations", &B::corridorWallOVariations, "lone corridor columns (CorridorWallO)");
  Variations("corridorWallUVariations", &B::corridorWallUVariations, "corridor wall ends (CorridorWallU)");
  Variations("corridorWallIVariations", &B::corridorWallIVariations,
             "corridor columns in a straight wall (CorridorWallI)");
  Variations("corridorWallLVariations", &B::corridorWallLVariations, "corridor wall corners (CorridorWallL)");
  Variations("corridorWallTVariations", &B::corridorWallTVariations,
             "corridor wall T joints (CorridorWallT)");
  Variations("corridorWallXVariations", &B::corridorWallXVariations,
             "corridor wall crossings (CorridorWallX)");
  Variations("roomWallOVariations", &B::roomWallOVariations, "lone room columns (RoomWallO)");
  Variations("roomWallUVariations", &B::roomWallUVariations, "room wall ends (RoomWallU)");
  Variations("roomWallIVariations", &B::roomWallIVariations, "room columns in a straight wall (RoomWallI)");
  Variations("roomWallLVariations", &B::roomWallLVariations, "room wall corners (RoomWallL)");
  Variations("roomWallTVariations", &B::roomWallTVariations, "room wall T joints (RoomWallT)");
  Variations("roomWallXVariations", &B::roomWallXVariations, "room wall crossings (RoomWallX)");
  Variations("perimeterWallVariations", &B::perimeterWallVariations,
             "walls of the map's outer ring (PerimeterWall)");
  return Variations("perimeterColumnVariations", &B::perimeterColumnVariations,
                    "columns of the map's outer ring (PerimeterColumn)");
}

template <class C, class Attached>
ComponentTable<C, Attached>& ComponentTable<C, Attached>::RendererBase() {
  Bool("enabledBatching", &PhysicalMapSettings::enabledBatching,
       "after building, combine the static pieces into static batches");
  Bool("createPlayer", &PhysicalMapSettings::createPlayer, "place a player object at the start");
  Asset("playerTemplate", &PhysicalMapSettings::playerTemplate,
        "the player's object template (null: the renderer's default)");
  Enum("mapPlaneOrientation", &PhysicalMapSettings::mapPlaneOrientation,
       Enumerators<MapPlaneOrientation>{
           {"XZ", MapPlaneOrientation::XZ}, {"XY", MapPlaneOrientation::XY}, {"YZ", MapPlaneOrientation::YZ}},
       "the plane the map is laid into after building (the flat renderers force XY)");
  Bool("createEntranceAndExit", &PhysicalMapSettings::createEntranceAndExit,
       "place the entrance and exit markers");
  Asset("entranceTemplate", &PhysicalMapSettings::entranceTemplate,
        "the entrance marker's object template (null: the renderer's default)");
  Asset("exitTemplate", &PhysicalMapSettings::exitTemplate,
        "the exit marker's object template (null: the renderer's default)");
  return SharedVariationLists();
}

std::vector<SettingsComponent> BuildSchema() {
  std::vector<SettingsComponent> schema;
  const double maxSide = kMaxMapSide;
  const std::string floorLimit = "MapWidth x MapHeight x numberOfStoreys at most " +
                                 std::to_string(kDefaultMaxFloorPositions) +
                                 " unless raised (--max-floor-positions)";

  schema.push_back(
      ComponentTable<GenerationSettings>("generator", "", "the generation driver: size, storeys, seed")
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
          .Build());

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
    ComponentTable<D, DiggingVirtualMapGeneratorBehaviour> table(
        "virtualMapGenerator", "Digging", "a maze dug corridor by corridor, with optional rooms");
    common(table);
    // Absolute bounds on the work (library/settings/work_limits.h); sizes beyond the map are shrunk with a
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
    schema.push_back(table.Build());
  }
  {
    using B = BSPVirtualMapGeneratorSettings;
    ComponentTable<B, BSPVirtualMapGeneratorBehaviour> table(
        "virtualMapGenerator", "BSP", "rooms in a binary space partition of the storey, joined by corridors");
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
    schema.push_back(table.Build());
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
    ComponentTable<StandardMapInterpreterSettings, StandardMapInterpreterBehaviour> table(
        "interpreter", "Standard", "pieces for the mesh-block 3D renderer");
    schema.push_back(flags(table).Build());
  }
  {
    using T = TileMapInterpreterSettings;
    ComponentTable<T, TileMapInterpreterBehaviour> table("interpreter", "TileMap",
                                                         "one tile per grid cell, for the flat renderers");
    flags(table)
        .Bool("fillWithFloors", &T::fillWithFloors,
              "every wall, column, door and rock tile also gets a floor tile")
        .Bool("useFake3DWalls", &T::useFake3DWalls,
              "walls become wall-top and wall-front tiles and doors vertical or horizontal door tiles")
        .Bool("orientPerimeter", &T::orientPerimeter, "perimeter walls face into the map");
    schema.push_back(table.Build());
  }
  {
    ComponentTable<SectionMapInterpreterSettings, SectionMapInterpreterBehaviour> table(
        "interpreter", "Section",
        "one corridor section per floor position, for the "
        "section renderers");
    schema.push_back(flags(table).Build());
  }

  {
    using M = Meshes3DPhysicalMapBehaviour;
    ComponentTable<M, M> table("physicalMap", "Meshes3D",
                               "a 3D dungeon of object templates, storeys stacked");
    table.RendererBase()
        .Variations("corridorCeilingVariations", &M::corridorCeilingVariations,
                    "corridor ceilings (CorridorCeiling)")
        .Variations("roomCeilingVariations", &M::roomCeilingVariations, "room ceilings (RoomCeiling)")
        .Variations("ladderVariations", &M::ladderVariations, "ladders up to the next storey (Ladder)")
        .Variations("ladder2Variations", &M::ladder2Variations, "ladder tops on the upper storey (Ladder2)")
        .Bool("manualTileSizes", &M::manualTileSizes,
              "use the four sizes below instead of measuring the templates")
        .Float("tileSize", &M::tileSize, "grid step in world units (measured unless manualTileSizes)")
        .Float("columnSize", &M::columnSize, "depth of a column (measured unless manualTileSizes)")
        .Float("wallSize", &M::wallSize, "depth of a wall (measured unless manualTileSizes)")
        .Float("wallHeight", &M::wallHeight, "height of a wall; ceilings sit this far above their floor")
        .Float("storeySeparationHeight", &M::storeySeparationHeight,
               "extra gap between storeys; a storey is wallHeight + this high");
    schema.push_back(table.Build());
  }
  {
    using M = Sprites2DPhysicalMapBehaviour;
    ComponentTable<M, M> table("physicalMap", "Sprites2D",
                               "a flat map of sprite tiles, sprites named by name");
    table.RendererBase()
        .Variations("fake3DCorridorWallAbove", &M::fake3DCorridorWallAbove,
                    "corridor wall tops (fake 3D walls)")
        .Variations("fake3DCorridorWallFront", &M::fake3DCorridorWallFront,
                    "corridor wall fronts (fake 3D walls)")
        .Variations("fake3DRoomWallAbove", &M::fake3DRoomWallAbove, "room wall tops (fake 3D walls)")
        .Variations("fake3DRoomWallFront", &M::fake3DRoomWallFront, "room wall fronts (fake 3D walls)")
        .Variations("doorsHorizontalBottom", &M::doorsHorizontalBottom,
                    "doors seen from the front (fake 3D walls)")
        .Variations("doorsVertical", &M::doorsVertical, "doors seen from the side (fake 3D walls)")
        .Float("tileSize", &M::tileSize, "grid step in world units")
        .Asset("spriteTemplate", &M::spriteTemplate, "the tile's object template (null: the built-in tile)");
    schema.push_back(table.Build());
  }
  {
    using M = Sprites3DPhysicalMapBehaviour;
    ComponentTable<M, M> table("physicalMap", "Sprites3D", "a flat map of textured quads");
    table.RendererBase()
        .Int("tileSize", &M::tileSize, "grid step in world units (measured from the tile's mesh)")
        .Asset("tileTemplate", &M::tileTemplate, "the tile's object template (null: the built-in quad)");
    schema.push_back(table.Build());
  }
  {
    using M = Templates2DPhysicalMapBehaviour;
    ComponentTable<M, M> table("physicalMap", "Templates2D", "a flat map of 2D object templates");
    table.RendererBase()
        .Bool("manualTileSizes", &M::manualTileSizes,
              "use the three sizes below instead of measuring the templates")
        .Float("tileSize", &M::tileSize, "grid step in world units (measured unless manualTileSizes)")
        .Float("columnSize", &M::columnSize, "width of a column (measured unless manualTileSizes)")
        .Float("wallSize", &M::wallSize, "width of a wall (measured unless manualTileSizes)");
    schema.push_back(table.Build());
  }
  const auto sectionSizes = [](auto& table) -> auto& {
    using M = typename std::remove_reference_t<decltype(table)>::Component;
    return table.RendererBase()
        .Bool("manualTileSizes", &M::manualTileSizes,
              "use the two sizes below instead of measuring the templates")
        .Float("tileSize", &M::tileSize, "grid step in world units (measured unless manualTileSizes)")
        .Float("wallHeight", &M::wallHeight, "height of a section (measured unless manualTileSizes)")
        .Float("storeySeparationHeight", &M::storeySeparationHeight,
               "extra gap between storeys; a storey is wallHeight + this high");
  };
  {
    using M = TemplateSectionsPhysicalMapBehaviour;
    ComponentTable<M, M> table("physicalMap", "TemplateSections",
                               "one object template per corridor section, turned to its orientation");
    sectionSizes(table)
        .Variations("sectionUVariations", &M::sectionUVariations, "dead-end sections")
        .Variations("sectionIVariations", &M::sectionIVariations, "straight sections")
        .Variations("sectionLVariations", &M::sectionLVariations, "corner sections")
        .Variations("sectionTVariations", &M::sectionTVariations, "three-way sections")
        .Variations("sectionXVariations", &M::sectionXVariations, "four-way sections");
    schema.push_back(table.Build());
  }
  {
    using M = TemplateOrientedSectionsPhysicalMapBehaviour;
    ComponentTable<M, M> table("physicalMap", "TemplateOrientedSections",
                               "one object template per corridor section and orientation");
    sectionSizes(table)
        .Variations("sectionUVariations_N", &M::sectionUVariations_N, "dead ends open to the North")
        .Variations("sectionUVariations_E", &M::sectionUVariations_E, "dead ends open to the East")
        .Variations("sectionUVariations_W", &M::sectionUVariations_W, "dead ends open to the West")
        .Variations("sectionUVariations_S", &M::sectionUVariations_S, "dead ends open to the South")
        .Variations("sectionIVariations_NS", &M::sectionIVariations_NS, "straight North-South sections")
        .Variations("sectionIVariations_WE", &M::sectionIVariations_WE, "straight West-East sections")
        .Variations("sectionLVariations_NE", &M::sectionLVariations_NE, "corners open North and East")
        .Variations("sectionLVariations_NW", &M::sectionLVariations_NW, "corners open North and West")
        .Variations("sectionLVariations_SE", &M::sectionLVariations_SE, "corners open South and East")
        .Variations("sectionLVariations_SW", &M::sectionLVariations_SW, "corners open South and West")
        .Variations("sectionTVariations_XS", &M::sectionTVariations_XS,
                    "three-way sections closed to the South")
        .Variations("sectionTVariations_XW", &M::sectionTVariations_XW,
                    "three-way sections closed to the West")
        .Variations("sectionTVariations_XN", &M::sectionTVariations_XN,
                    "three-way sections closed to the North")
        .Variations("sectionTVariations_XE", &M::sectionTVariations_XE,
                    "three-way sections closed to the East")
        .Variations("sectionXVariations", &M::sectionXVariations, "four-way sections");
    schema.push_back(table.Build());
  }
  return schema;
}

Json FieldJson(const SettingsField& field) {
  Json f;
  f["name"] = field.name;
  f["type"] = FieldTypeName(field.type);
  f["default"] = field.defaultValue;
  if (field.type == FieldType::Enum) f["enumerators"] = field.enumerators;
  if (field.min) f["min"] = *field.min;
  if (field.max) f["max"] = *field.max;
  if (!field.limit.empty()) f["limit"] = field.limit;
  if (field.asset != AssetKind::None) f["asset"] = AssetKindName(field.asset);
  f["meaning"] = field.meaning;
  return f;
}

}  // namespace

const std::vector<SettingsComponent>& SettingsSchema() {
  static const std::vector<SettingsComponent> schema = BuildSchema();
  return schema;
}

const SettingsComponent* FindSettingsComponent(std::string_view section, std::string_view kind) {
  for (const SettingsComponent& component : SettingsSchema())
    if (component.section == section && component.kind == kind) return &component;
  return nullptr;
}

std::vector<std::string> KindsOf(std::string_view section) {
  std::vector<std::string> kinds;
  for (const SettingsComponent& component : SettingsSchema())
    if (component.section == section) kinds.push_back(component.kind);
  return kinds;
}

const std::vector<std::string>& SettingsSections() {
  static const std::vector<std::string> sections = {"generator", "virtualMapGenerator", "interpreter",
                                                    "physicalMap"};
  return sections;
}

std::string SettingsSchemaJson() {
  Json root;
  root["format"] = "korvane-settings-schema/1";
  Json components = Json::array();
  for (const SettingsComponent& component : SettingsSchema()) {
    Json c;
    c["section"] = component.section;
    c["kind"] = component.kind.empty() ? Json(nullptr) : Json(component.kind);
    c["meaning"] = component.meaning;
    Json fields = Json::array();
    for (const SettingsField& field : component.fields) fields.push_back(FieldJson(field));
    c["fields"] = std::move(fields);
    components.push_back(std::move(c));
  }
  root["components"] = std::move(components);
  return root.dump(2) + "\n";
}

}  // namespace korvane_tool
