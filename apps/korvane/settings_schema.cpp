#include "apps/korvane/settings_schema.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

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
#include "library/settings/plain_settings_kinds.h"
#include "library/settings/settings_field_table.h"
#include "library/settings/work_limits.h"

namespace korvane_tool {
namespace {

using namespace DungeonGenerator;
using Json = nlohmann::ordered_json;

// Maps the asset class of a member to its AssetKind at compile time, so the kind in the table
// follows the member's declared type. A class without a line here yields None, and FieldJson then
// writes no "asset" key for the field.
template <class T>
constexpr AssetKind AssetKindOf() {
  if constexpr (std::is_same_v<T, engine::ObjectTemplate>) return AssetKind::ObjectTemplate;
  if constexpr (std::is_same_v<T, engine::Texture>) return AssetKind::Texture;
  if constexpr (std::is_same_v<T, engine::Sprite>) return AssetKind::Sprite;
  return AssetKind::None;
}

// An unset pointer becomes JSON null, so a default of "no asset" stays distinct from an asset
// whose name is empty.
template <class T>
Json AssetName(const std::shared_ptr<T>& asset) {
  // Object templates give their name through a function, the other asset classes through a data
  // member. Only the branch that fits T is instantiated, so this has to stay an if constexpr.
  if (!asset) return nullptr;
  if constexpr (std::is_same_v<T, engine::ObjectTemplate>)
    return asset->name();
  else
    return asset->name;
}

// The table of a renderer kind, whose settings are still its component C: the plain fields, assets
// and variation lists, each default read from one freshly constructed C.
template <class C>
class ComponentTable : public SettingsFieldTable<C, ComponentTable<C>> {
  using Base = SettingsFieldTable<C, ComponentTable<C>>;
  using Base::Add;
  using Base::Of;
  using Base::Start;

 public:
  using Base::Base;
  using Base::Bool;
  using Base::Enum;
  using Base::Float;
  using Base::Int;

  // The asset class T is deduced from the shared_ptr member and sets both the recorded AssetKind
  // and the type that LookUpAsset has to fill.
  template <class Owner, class T>
  ComponentTable& Asset(std::string name, std::shared_ptr<T> Owner::*member, std::string meaning) {
    std::shared_ptr<T> C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Asset, std::move(meaning));
    f.asset = AssetKindOf<T>();
    // The member itself is handed to LookUpAsset as the target. file and key go along with it, the
    // key being the full path of the setting, such as "physicalMap.playerTemplate".
    f.apply = [field](void* t, const nlohmann::json& v, const std::string& file, const std::string& key) {
      LookUpAsset(v, file, key, Of(t).*field);
    };
    f.read = [field](const void* t) { return AssetName(Of(t).*field); };
    return Add(std::move(f));
  }

  // List is an optional vector of records that have a choice (a shared_ptr to an asset) and a
  // weight. Record and Asset are derived from it, so one function covers lists of object
  // templates, textures and sprites.
  template <class Owner, class List>
  ComponentTable& Variations(std::string name, List Owner::*member, std::string meaning) {
    using Record = typename List::value_type::value_type;
    using Asset = typename decltype(Record::choice)::element_type;
    List C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Variations, std::move(meaning));
    f.asset = AssetKindOf<Asset>();
    f.apply = [field](void* t, const nlohmann::json& v, const std::string& file, const std::string& key) {
      // Null and an empty array are different values: null leaves the optional empty, while []
      // stores a list with no records. read keeps the difference and gives back null or [].
      if (v.is_null()) {
        Of(t).*field = std::nullopt;
        return;
      }
      // The records are gathered in a local list and moved into the member only after the last one
      // is read. If an entry throws halfway, the member still holds its earlier value.
      typename List::value_type records;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& entry = v[i];
        Record record;
        // Extends the key to the single entry: the third record of corridorWallVariations gets
        // "physicalMap.corridorWallVariations[2]", and its asset is looked up under that text plus
        // ".choice".
        const std::string at = key + "[" + std::to_string(i) + "]";
        // Both keys are optional. One that is absent leaves the value that a newly constructed
        // Record has.
        if (entry.contains("choice")) LookUpAsset(entry.at("choice"), file, at + ".choice", record.choice);
        if (entry.contains("weight")) record.weight = entry.at("weight").template get<std::int32_t>();
        records.push_back(std::move(record));
      }
      Of(t).*field = std::move(records);
    };
    // The inverse of apply: the array it returns uses the same "choice" and "weight" keys, with
    // assets given by name. The braces of two-element lists that each start with a string make a
    // JSON object, not an array.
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

  SettingsComponent Build() const {
    SettingsComponent component;
    static_cast<SettingsKind&>(component) = this->BuildKind();
    component.findOn = [](const engine::GameObject& object) -> const void* {
      return object.GetComponent<C>();
    };
    component.attach = [read = component.readSettings](engine::GameObject& object,
                                                       const nlohmann::json& values,
                                                       const std::string& file) -> engine::Component* {
      // Filled while detached, so a refused asset attaches nothing.
      const std::shared_ptr<C> settings = std::static_pointer_cast<C>(read(values, file));
      return &object.AddComponent<C>(*settings);
    };
    return component;
  }
};

// The members are named through the concrete renderer class, and the asset type is deduced list by
// list, so renderers whose lists hold different asset classes can share this code. A renderer that
// lacks one of these lists fails to compile.
template <class C>
ComponentTable<C>& ComponentTable<C>::SharedVariationLists() {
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
  // Variations returns the table, so the last call also supplies the reference that lets
  // RendererBase and its callers continue the chain.
  return Variations("perimeterColumnVariations", &B::perimeterColumnVariations,
                    "columns of the map's outer ring (PerimeterColumn)");
}

// Registers the settings from PhysicalMapSettings first and the shared lists after them. A
// renderer calls this before adding its own fields, so its schema entry begins with the same block
// as the other renderers.
template <class C>
ComponentTable<C>& ComponentTable<C>::RendererBase() {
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

// A plain kind whose scene component Attached is made of its settings struct S.
template <class S, class Attached>
SettingsComponent MadeOf(const SettingsKind& kind) {
  if (kind.settingsType != typeid(S))
    throw std::logic_error("the settings of " + kind.section + " " + kind.kind +
                           " are not read into this struct");
  SettingsComponent component;
  static_cast<SettingsKind&>(component) = kind;
  component.settingsOn = [](const engine::GameObject& object) -> std::shared_ptr<const void> {
    const Attached* attached = object.GetComponent<Attached>();
    if (!attached) return nullptr;
    return std::make_shared<const S>(attached->Settings());
  };
  component.attach = [read = kind.readSettings](engine::GameObject& object, const nlohmann::json& values,
                                                const std::string& file) -> engine::Component* {
    const std::shared_ptr<S> settings = std::static_pointer_cast<S>(read(values, file));
    Attached& attached = object.AddComponent<Attached>();
    if constexpr (requires { attached.SetSettings(*settings); })
      attached.SetSettings(*settings);
    else
      attached.Settings() = *settings;
    return &attached;
  };
  return component;
}

// A plain kind with the scene component it becomes; the generator section becomes none.
SettingsComponent WithSceneComponent(const SettingsKind& kind) {
  if (kind.section == "generator") {
    SettingsComponent component;
    static_cast<SettingsKind&>(component) = kind;
    return component;
  }
  if (kind.kind == "Digging")
    return MadeOf<DiggingVirtualMapGeneratorSettings, DiggingVirtualMapGeneratorBehaviour>(kind);
  if (kind.kind == "BSP")
    return MadeOf<BSPVirtualMapGeneratorSettings, BSPVirtualMapGeneratorBehaviour>(kind);
  if (kind.kind == "Standard")
    return MadeOf<StandardMapInterpreterSettings, StandardMapInterpreterBehaviour>(kind);
  if (kind.kind == "TileMap") return MadeOf<TileMapInterpreterSettings, TileMapInterpreterBehaviour>(kind);
  if (kind.kind == "Section")
    return MadeOf<SectionMapInterpreterSettings, SectionMapInterpreterBehaviour>(kind);
  throw std::logic_error("no scene component for " + kind.section + " " + kind.kind);
}

std::vector<SettingsComponent> BuildSchema() {
  std::vector<SettingsComponent> schema;
  for (const SettingsKind& kind : PlainSettingsKinds()) schema.push_back(WithSceneComponent(kind));

  {
    using M = Meshes3DPhysicalMapBehaviour;
    ComponentTable<M> table("physicalMap", "Meshes3D", "a 3D dungeon of object templates, storeys stacked");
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
    ComponentTable<M> table("physicalMap", "Sprites2D", "a flat map of sprite tiles, sprites named by name");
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
    ComponentTable<M> table("physicalMap", "Sprites3D", "a flat map of textured quads");
    table.RendererBase()
        .Int("tileSize", &M::tileSize, "grid step in world units (measured from the tile's mesh)")
        .Asset("tileTemplate", &M::tileTemplate, "the tile's object template (null: the built-in quad)");
    schema.push_back(table.Build());
  }
  {
    using M = Templates2DPhysicalMapBehaviour;
    ComponentTable<M> table("physicalMap", "Templates2D", "a flat map of 2D object templates");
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
    ComponentTable<M> table("physicalMap", "TemplateSections",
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
    ComponentTable<M> table("physicalMap", "TemplateOrientedSections",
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

// The ordered JSON type keeps keys in the order they are assigned, so the output is stable.
// "default" is written even when it is null, as for an unset asset, while enumerators, min, max,
// limit and asset appear only where they apply. An Int such as seed gets just name, type, default
// and meaning.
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

// The static is built on the first call, and the language guarantees that concurrent first calls
// build it once. It is const and lives until the program ends, so pointers to its components and
// fields can be kept.
const std::vector<SettingsComponent>& SettingsSchema() {
  static const std::vector<SettingsComponent> schema = BuildSchema();
  return schema;
}

// Both parts must match exactly; an unknown pair gives null. The result points into the shared
// schema and must not be deleted.
const SettingsComponent* FindSettingsComponent(std::string_view section, std::string_view kind) {
  for (const SettingsComponent& component : SettingsSchema())
    if (component.section == section && component.kind == kind) return &component;
  return nullptr;
}

// Gives the kinds in schema order: "interpreter" yields Standard, TileMap, Section. "generator"
// yields one empty string, whereas an unknown section yields an empty list.
std::vector<std::string> KindsOf(std::string_view section) {
  std::vector<std::string> kinds;
  for (const SettingsComponent& component : SettingsSchema())
    if (component.section == section) kinds.push_back(component.kind);
  return kinds;
}

// A hand-written list that must agree with the section strings used in BuildSchema and SectionOf.
// A new section has to be entered here too.
const std::vector<std::string>& SettingsSections() {
  static const std::vector<std::string> sections = {"generator", "virtualMapGenerator", "interpreter",
                                                    "physicalMap"};
  return sections;
}

std::string SettingsSchemaJson() {
  Json root;
  // Names the layout of the document and stands first, so a reader can check it before going on to
  // the components.
  root["format"] = "korvane-settings-schema/1";
  Json components = Json::array();
  for (const SettingsComponent& component : SettingsSchema()) {
    Json c;
    c["section"] = component.section;
    // The empty kind of the generator becomes null, which sets a section without a choice of kinds
    // apart from one with named kinds.
    c["kind"] = component.kind.empty() ? Json(nullptr) : Json(component.kind);
    c["meaning"] = component.meaning;
    Json fields = Json::array();
    for (const SettingsField& field : component.fields) fields.push_back(FieldJson(field));
    c["fields"] = std::move(fields);
    components.push_back(std::move(c));
  }
  root["components"] = std::move(components);
  // Indented by two spaces and ended with a newline, so the text can be written out as a complete
  // text file.
  return root.dump(2) + "\n";
}

}  // namespace korvane_tool
