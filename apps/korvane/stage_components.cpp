#include "apps/korvane/stage_components.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/korvane/settings_error.h"
#include "engine/resources.h"
#include "interpretation/standard_map_interpreter_behaviour.h"
#include "physical/meshes_3d_physical_map_behaviour.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::MapInterpreterBehaviour;
using DungeonGenerator::Meshes3DPhysicalMapBehaviour;
using DungeonGenerator::TemplateChoice;
using Variations = Meshes3DPhysicalMapBehaviour::Variations;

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

using M = Meshes3DPhysicalMapBehaviour;
const std::array<std::pair<std::string_view, Variations M::*>, 37> kVariationLists = {{
    {"corridorWallVariations", &M::corridorWallVariations},
    {"corridorFloorVariations", &M::corridorFloorVariations},
    {"corridorColumnVariations", &M::corridorColumnVariations},
    {"roomWallVariations", &M::roomWallVariations},
    {"roomFloorVariations", &M::roomFloorVariations},
    {"roomColumnVariations", &M::roomColumnVariations},
    {"insideRoomColumnVariations", &M::insideRoomColumnVariations},
    {"doorVariations", &M::doorVariations},
    {"roomDoorVariations", &M::roomDoorVariations},
    {"passageColumnVariations", &M::passageColumnVariations},
    {"rockVariations", &M::rockVariations},
    {"corridorFloorUVariations", &M::corridorFloorUVariations},
    {"corridorFloorIVariations", &M::corridorFloorIVariations},
    {"corridorFloorLVariations", &M::corridorFloorLVariations},
    {"corridorFloorTVariations", &M::corridorFloorTVariations},
    {"corridorFloorXVariations", &M::corridorFloorXVariations},
    {"roomFloorInsideVariations", &M::roomFloorInsideVariations},
    {"roomFloorBorderVariations", &M::roomFloorBorderVariations},
    {"roomFloorCornerVariations", &M::roomFloorCornerVariations},
    {"corridorWallOVariations", &M::corridorWallOVariations},
    {"corridorWallUVariations", &M::corridorWallUVariations},
    {"corridorWallIVariations", &M::corridorWallIVariations},
    {"corridorWallLVariations", &M::corridorWallLVariations},
    {"corridorWallTVariations", &M::corridorWallTVariations},
    {"corridorWallXVariations", &M::corridorWallXVariations},
    {"roomWallOVariations", &M::roomWallOVariations},
    {"roomWallUVariations", &M::roomWallUVariations},
    {"roomWallIVariations", &M::roomWallIVariations},
    {"roomWallLVariations", &M::roomWallLVariations},
    {"roomWallTVariations", &M::roomWallTVariations},
    {"roomWallXVariations", &M::roomWallXVariations},
    {"perimeterWallVariations", &M::perimeterWallVariations},
    {"perimeterColumnVariations", &M::perimeterColumnVariations},
    {"corridorCeilingVariations", &M::corridorCeilingVariations},
    {"roomCeilingVariations", &M::roomCeilingVariations},
    {"ladderVariations", &M::ladderVariations},
    {"ladder2Variations", &M::ladder2Variations},
}};

const std::array<std::pair<std::string_view, float M::*>, 5> kSizes = {{
    {"tileSize", &M::tileSize},
    {"columnSize", &M::columnSize},
    {"wallSize", &M::wallSize},
    {"wallHeight", &M::wallHeight},
    {"storeySeparationHeight", &M::storeySeparationHeight},
}};

std::shared_ptr<engine::ObjectTemplate> TemplateAt(const nlohmann::json& path, const std::string& file,
                                                   const std::string& key) {
  if (path.is_null()) return nullptr;
  auto found = engine::Resources::Load<engine::ObjectTemplate>(path.get<std::string>());
  if (!found) throw SettingsError(file, key, "no object template at \"" + path.get<std::string>() + "\"");
  return found;
}

}  // namespace

void AttachInterpreter(const StageSection& section, engine::GameObject& object, const std::string& file) {
  if (section.kind != "Standard") {
    throw SettingsError(file, "interpreter.kind",
                        "\"" + section.kind + "\" cannot be run by this tool yet (only \"Standard\")");
  }
  auto& interpreter = object.AddComponent<DungeonGenerator::StandardMapInterpreterBehaviour>();
  for (const auto& [name, flag] : kInterpreterFlags) {
    const auto at = section.fields.find(name);
    if (at != section.fields.end()) interpreter.*flag = at->get<bool>();
  }
}

void AttachPhysicalMap(const StageSection& section, engine::GameObject& object, const std::string& file) {
  if (section.kind != "Meshes3D") {
    throw SettingsError(file, "physicalMap.kind",
                        "\"" + section.kind + "\" cannot be run by this tool yet (only \"Meshes3D\")");
  }
  // Everything is resolved before the component is attached, so a refused path attaches nothing.
  M settings;
  const nlohmann::json& fields = section.fields;
  const auto flag = [&fields](const char* name, bool& target) {
    if (fields.contains(name)) target = fields.at(name).get<bool>();
  };
  flag("enabledBatching", settings.enabledBatching);
  flag("createPlayer", settings.createPlayer);
  flag("createEntranceAndExit", settings.createEntranceAndExit);
  flag("manualTileSizes", settings.manualTileSizes);
  if (fields.contains("mapPlaneOrientation")) {
    const std::string name = fields.at("mapPlaneOrientation").get<std::string>();
    settings.mapPlaneOrientation = name == "XY"   ? DungeonGenerator::MapPlaneOrientation::XY
                                   : name == "YZ" ? DungeonGenerator::MapPlaneOrientation::YZ
                                                  : DungeonGenerator::MapPlaneOrientation::XZ;
  }
  for (const char* name : {"playerTemplate", "entranceTemplate", "exitTemplate"}) {
    if (!fields.contains(name)) continue;
    auto asset = TemplateAt(fields.at(name), file, std::string("physicalMap.") + name);
    if (std::string_view(name) == "playerTemplate") settings.playerTemplate = asset;
    if (std::string_view(name) == "entranceTemplate") settings.entranceTemplate = asset;
    if (std::string_view(name) == "exitTemplate") settings.exitTemplate = asset;
  }
  for (const auto& [name, size] : kSizes) {
    const auto at = fields.find(name);
    if (at != fields.end()) settings.*size = at->get<float>();
  }
  for (const auto& [name, list] : kVariationLists) {
    const auto at = fields.find(name);
    if (at == fields.end()) continue;
    if (at->is_null()) {
      settings.*list = std::nullopt;
      continue;
    }
    std::vector<TemplateChoice> records;
    for (std::size_t i = 0; i < at->size(); ++i) {
      const nlohmann::json& entry = (*at)[i];
      const std::string key = "physicalMap." + std::string(name) + "[" + std::to_string(i) + "]";
      TemplateChoice record;
      if (entry.contains("choice")) record.choice = TemplateAt(entry.at("choice"), file, key + ".choice");
      if (entry.contains("weight")) record.weight = entry.at("weight").get<std::int32_t>();
      records.push_back(std::move(record));
    }
    settings.*list = std::move(records);
  }
  object.AddComponent<M>(settings);
}

}  // namespace korvane_tool
