#include "apps/korvane/stage_components.h"

#include <array>
#include <string_view>
#include <utility>

#include "apps/korvane/physical_map_fields.h"
#include "apps/korvane/settings_error.h"
#include "interpretation/section_interpreter_behaviour.h"
#include "interpretation/standard_map_interpreter_behaviour.h"
#include "interpretation/tile_map_interpreter_behaviour.h"
#include "physical/meshes_3d_physical_map_behaviour.h"
#include "physical/sprites2d_physical_map_behaviour.h"
#include "physical/sprites3d_physical_map_behaviour.h"
#include "physical/template_oriented_sections_physical_map_behaviour.h"
#include "physical/template_sections_physical_map_behaviour.h"
#include "physical/templates2d_physical_map_behaviour.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::MapInterpreterBehaviour;

const std::array<std::pair<std::string_view, bool MapInterpreterBehaviour::*>, 11> kInterpreterFlags = {{
    {"drawRocks", &MapInterpreterBehaviour::drawRocks},
    {"drawWallCorners", &MapInterpreterBehaviour::drawWallCorners},
    {"drawDoors", &MapInterpreterBehaviour::drawDoors},
    {"createColumnsInRooms", &MapInterpreterBehaviour::createColumnsInRooms},
    {"randomOrientations", &MapInterpreterBehaviour::randomOrientations},
    {"useDirectionalFloors", &MapInterpreterBehaviour::useDirectionalFloors},
    {"isolateDirectionalWallsForRooms", &MapInterpreterBehaviour::isolateDirectionalWallsForRooms},
    {"usePerimeter", &MapInterpreterBehaviour::usePerimeter},
    {"internalPerimeter", &MapInterpreterBehaviour::internalPerimeter},
    {"addCeilingToCorridors", &MapInterpreterBehaviour::addCeilingToCorridors},
    {"addCeilingToRooms", &MapInterpreterBehaviour::addCeilingToRooms},
}};

bool FlagOf(const nlohmann::json& fields, std::string_view name, bool fallback) {
  const auto at = fields.find(std::string(name));
  return at == fields.end() ? fallback : at->get<bool>();
}

template <class Interpreter>
Interpreter ReadInterpreter(const nlohmann::json& fields) {
  Interpreter interpreter;
  for (const auto& [name, flag] : kInterpreterFlags)
    interpreter.*flag = FlagOf(fields, name, interpreter.*flag);
  return interpreter;
}

using DungeonGenerator::Meshes3DPhysicalMapBehaviour;
using DungeonGenerator::Sprites2DPhysicalMapBehaviour;
using DungeonGenerator::Sprites3DPhysicalMapBehaviour;
using DungeonGenerator::TemplateOrientedSectionsPhysicalMapBehaviour;
using DungeonGenerator::Templates2DPhysicalMapBehaviour;
using DungeonGenerator::TemplateSectionsPhysicalMapBehaviour;

void ReadKindFields(PhysicalMapFields<Meshes3DPhysicalMapBehaviour>& f) {
  using M = Meshes3DPhysicalMapBehaviour;
  f.Variations("corridorCeilingVariations", &M::corridorCeilingVariations);
  f.Variations("roomCeilingVariations", &M::roomCeilingVariations);
  f.Variations("ladderVariations", &M::ladderVariations);
  f.Variations("ladder2Variations", &M::ladder2Variations);
  f.Bool("manualTileSizes", &M::manualTileSizes);
  f.Float("tileSize", &M::tileSize);
  f.Float("columnSize", &M::columnSize);
  f.Float("wallSize", &M::wallSize);
  f.Float("wallHeight", &M::wallHeight);
  f.Float("storeySeparationHeight", &M::storeySeparationHeight);
}

void ReadKindFields(PhysicalMapFields<Sprites2DPhysicalMapBehaviour>& f) {
  using M = Sprites2DPhysicalMapBehaviour;
  f.Variations("fake3DCorridorWallAbove", &M::fake3DCorridorWallAbove);
  f.Variations("fake3DCorridorWallFront", &M::fake3DCorridorWallFront);
  f.Variations("fake3DRoomWallAbove", &M::fake3DRoomWallAbove);
  f.Variations("fake3DRoomWallFront", &M::fake3DRoomWallFront);
  f.Variations("doorsHorizontalBottom", &M::doorsHorizontalBottom);
  f.Variations("doorsVertical", &M::doorsVertical);
  f.Float("tileSize", &M::tileSize);
  f.Asset("spriteTemplate", &M::spriteTemplate);
}

void ReadKindFields(PhysicalMapFields<Sprites3DPhysicalMapBehaviour>& f) {
  using M = Sprites3DPhysicalMapBehaviour;
  f.Int("tileSize", &M::tileSize);
  f.Asset("tileTemplate", &M::tileTemplate);
}

void ReadKindFields(PhysicalMapFields<Templates2DPhysicalMapBehaviour>& f) {
  using M = Templates2DPhysicalMapBehaviour;
  f.Bool("manualTileSizes", &M::manualTileSizes);
  f.Float("tileSize", &M::tileSize);
  f.Float("columnSize", &M::columnSize);
  f.Float("wallSize", &M::wallSize);
}

template <class M>
void ReadSectionSizes(PhysicalMapFields<M>& f) {
  f.Bool("manualTileSizes", &M::manualTileSizes);
  f.Float("tileSize", &M::tileSize);
  f.Float("wallHeight", &M::wallHeight);
  f.Float("storeySeparationHeight", &M::storeySeparationHeight);
}

void ReadKindFields(PhysicalMapFields<TemplateSectionsPhysicalMapBehaviour>& f) {
  using M = TemplateSectionsPhysicalMapBehaviour;
  ReadSectionSizes(f);
  f.Variations("sectionUVariations", &M::sectionUVariations);
  f.Variations("sectionIVariations", &M::sectionIVariations);
  f.Variations("sectionLVariations", &M::sectionLVariations);
  f.Variations("sectionTVariations", &M::sectionTVariations);
  f.Variations("sectionXVariations", &M::sectionXVariations);
}

void ReadKindFields(PhysicalMapFields<TemplateOrientedSectionsPhysicalMapBehaviour>& f) {
  using M = TemplateOrientedSectionsPhysicalMapBehaviour;
  ReadSectionSizes(f);
  f.Variations("sectionUVariations_N", &M::sectionUVariations_N);
  f.Variations("sectionUVariations_E", &M::sectionUVariations_E);
  f.Variations("sectionUVariations_W", &M::sectionUVariations_W);
  f.Variations("sectionUVariations_S", &M::sectionUVariations_S);
  f.Variations("sectionIVariations_NS", &M::sectionIVariations_NS);
  f.Variations("sectionIVariations_WE", &M::sectionIVariations_WE);
  f.Variations("sectionLVariations_NE", &M::sectionLVariations_NE);
  f.Variations("sectionLVariations_NW", &M::sectionLVariations_NW);
  f.Variations("sectionLVariations_SE", &M::sectionLVariations_SE);
  f.Variations("sectionLVariations_SW", &M::sectionLVariations_SW);
  f.Variations("sectionTVariations_XS", &M::sectionTVariations_XS);
  f.Variations("sectionTVariations_XW", &M::sectionTVariations_XW);
  f.Variations("sectionTVariations_XN", &M::sectionTVariations_XN);
  f.Variations("sectionTVariations_XE", &M::sectionTVariations_XE);
  f.Variations("sectionXVariations", &M::sectionXVariations);
}

// Everything is resolved on a detached copy before the component is attached, so a refused
// asset attaches nothing.
template <class M>
void Attach(const StageSection& section, engine::GameObject& object, const std::string& file) {
  M settings;
  PhysicalMapFields<M> fields(section.fields, settings, file);
  fields.Shared();
  ReadKindFields(fields);
  object.AddComponent<M>(settings);
}

}  // namespace

void AttachInterpreter(const StageSection& section, engine::GameObject& object, const std::string& file) {
  const nlohmann::json& fields = section.fields;
  if (section.kind == "Standard") {
    object.AddComponent<DungeonGenerator::StandardMapInterpreterBehaviour>(
        ReadInterpreter<DungeonGenerator::StandardMapInterpreterBehaviour>(fields));
  } else if (section.kind == "TileMap") {
    auto interpreter = ReadInterpreter<DungeonGenerator::TileMapInterpreterBehaviour>(fields);
    interpreter.fillWithFloors = FlagOf(fields, "fillWithFloors", interpreter.fillWithFloors);
    interpreter.useFake3DWalls = FlagOf(fields, "useFake3DWalls", interpreter.useFake3DWalls);
    interpreter.orientPerimeter = FlagOf(fields, "orientPerimeter", interpreter.orientPerimeter);
    object.AddComponent<DungeonGenerator::TileMapInterpreterBehaviour>(interpreter);
  } else if (section.kind == "Section") {
    object.AddComponent<DungeonGenerator::SectionMapInterpreterBehaviour>(
        ReadInterpreter<DungeonGenerator::SectionMapInterpreterBehaviour>(fields));
  } else {
    // The section reader admits only the kinds above; this guards a reader that was not used.
    throw SettingsError(file, "interpreter.kind", "unknown kind \"" + section.kind + "\"");
  }
}

void AttachPhysicalMap(const StageSection& section, engine::GameObject& object, const std::string& file) {
  const std::string& kind = section.kind;
  if (kind == "Meshes3D") return Attach<Meshes3DPhysicalMapBehaviour>(section, object, file);
  if (kind == "Sprites2D") return Attach<Sprites2DPhysicalMapBehaviour>(section, object, file);
  if (kind == "Sprites3D") return Attach<Sprites3DPhysicalMapBehaviour>(section, object, file);
  if (kind == "Templates2D") return Attach<Templates2DPhysicalMapBehaviour>(section, object, file);
  if (kind == "TemplateSections") return Attach<TemplateSectionsPhysicalMapBehaviour>(section, object, file);
  if (kind == "TemplateOrientedSections")
    return Attach<TemplateOrientedSectionsPhysicalMapBehaviour>(section, object, file);
  throw SettingsError(file, "physicalMap.kind", "unknown kind \"" + kind + "\"");
}

}  // namespace korvane_tool
