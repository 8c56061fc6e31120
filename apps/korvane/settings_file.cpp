#include "apps/korvane/settings_file.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/korvane/json_field_reader.h"
#include "apps/korvane/settings_error.h"
#include "apps/korvane/tool_limits.h"
#include "components/bsp_virtual_map_generator_behaviour.h"
#include "components/digging_virtual_map_generator_behaviour.h"
#include "generation/digging_map_generator_algorithm_choice.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::BSPVirtualMapGeneratorBehaviour;
using DungeonGenerator::DiggingVirtualMapGeneratorBehaviour;
using DungeonGenerator::VirtualMapGeneratorBehaviour;

void ReadGenerator(const nlohmann::json& section, const std::string& file, DriverSettings& s) {
  if (!section.is_object())
    throw SettingsError(file, "generator", "expected an object, found " + JsonTypeName(section));
  JsonFieldReader reader(section, file, "generator");
  reader.ReadInt32("MapWidth", s.MapWidth);
  reader.ReadInt32("MapHeight", s.MapHeight);
  reader.ReadInt32("seed", s.seed);
  reader.ReadBool("useSeed", s.useSeed);
  reader.ReadEnum("mapDimensionsType", s.mapDimensionsType, ParseMapDimensionsType);
  reader.ReadInt32("numberOfStoreys", s.numberOfStoreys);
  reader.ReadBool("multiStorey", s.multiStorey);
  reader.ReadBool("printTimings", s.printTimings);
  reader.RejectUnknownKeys();

  const auto side = [&](std::string_view key, std::int32_t value) {
    if (value < 1 || value > kMaxMapSide) {
      reader.Fail(key, "must be 1 to " + std::to_string(kMaxMapSide) + " floor positions, found " +
                           std::to_string(value));
    }
  };
  side("MapWidth", s.MapWidth);
  side("MapHeight", s.MapHeight);
  if (s.numberOfStoreys < 0 || s.numberOfStoreys > kMaxStoreys) {
    reader.Fail("numberOfStoreys", "must be 0 to " + std::to_string(kMaxStoreys) + ", found " +
                                       std::to_string(s.numberOfStoreys));
  }
  const std::int64_t total = std::int64_t{s.MapWidth} * s.MapHeight * s.numberOfStoreys;
  if (total > kMaxTotalFloorPositions) {
    reader.Fail("numberOfStoreys", "MapWidth x MapHeight x numberOfStoreys is " + std::to_string(total) +
                                       " floor positions, more than the limit of " +
                                       std::to_string(kMaxTotalFloorPositions));
  }
}

// The fields every virtual map generator component shares.
void ReadCommon(JsonFieldReader& reader, VirtualMapGeneratorBehaviour& c) {
  reader.ReadBool("createStartAndEnd", c.createStartAndEnd);
  reader.ReadBool("forceStartAndEndInRooms", c.forceStartAndEndInRooms);
  reader.ReadFloat("minimumDistanceBetweenStartAndEnd", c.minimumDistanceBetweenStartAndEnd);
  reader.ReadFloat("maximumDistanceBetweenStartAndEnd", c.maximumDistanceBetweenStartAndEnd);
}

VirtualMapGeneratorBehaviour& ReadVirtualMapGenerator(const nlohmann::json& section, const std::string& file,
                                                      engine::GameObject& object) {
  if (!section.is_object()) {
    throw SettingsError(file, "virtualMapGenerator", "expected an object, found " + JsonTypeName(section));
  }
  JsonFieldReader reader(section, file, "virtualMapGenerator");
  if (!reader.Has("kind")) reader.Fail("kind", "missing: it names the component to attach");
  std::string kind;
  reader.ReadString("kind", kind);
  if (kind == "Digging") {
    auto& c = object.AddComponent<DiggingVirtualMapGeneratorBehaviour>();
    ReadCommon(reader, c);
    reader.ReadEnum("algorithmChoice", c.algorithmChoice,
                    DungeonGenerator::ParseDiggingMapGeneratorAlgorithmChoice);
    reader.ReadInt32("directionChangeModifier", c.directionChangeModifier);
    reader.ReadInt32("sparsenessModifier", c.sparsenessModifier);
    reader.ReadInt32("openDeadEndModifier", c.openDeadEndModifier);
    reader.ReadBool("createRooms", c.createRooms);
    reader.ReadInt32("minRooms", c.minRooms);
    reader.ReadInt32("maxRooms", c.maxRooms);
    reader.ReadInt32("minRoomWidth", c.minRoomWidth);
    reader.ReadInt32("maxRoomWidth", c.maxRoomWidth);
    reader.ReadInt32("minRoomHeight", c.minRoomHeight);
    reader.ReadInt32("maxRoomHeight", c.maxRoomHeight);
    reader.ReadBool("forceRoomTransversal", c.forceRoomTransversal);
    reader.ReadInt32("doorsDensityModifier", c.doorsDensityModifier);
    reader.RejectUnknownKeys();
    return c;
  }
  if (kind == "BSP") {
    auto& c = object.AddComponent<BSPVirtualMapGeneratorBehaviour>();
    ReadCommon(reader, c);
    reader.ReadInt32("nSplits", c.nSplits);
    reader.ReadFloat("splitRange", c.splitRange);
    reader.ReadFloat("roomSizeMinRange", c.roomSizeMinRange);
    reader.ReadFloat("roomSizeMaxRange", c.roomSizeMaxRange);
    reader.ReadInt32("maxCorridorWidth", c.maxCorridorWidth);
    reader.RejectUnknownKeys();
    if (c.nSplits > kMaxBspSplits) {
      reader.Fail("nSplits", "must be at most " + std::to_string(kMaxBspSplits) +
                                 " (the tree has 2^nSplits nodes), found " + std::to_string(c.nSplits));
    }
    return c;
  }
  reader.Fail("kind", "unknown kind \"" + kind + "\" (expected Digging or BSP)");
}

}  // namespace

ToolSettings ParseSettings(std::string_view text, const std::string& file) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw SettingsError(file, "", std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object())
    throw SettingsError(file, "", "expected one JSON object, found " + JsonTypeName(root));

  ToolSettings settings;
  settings.file = file;
  settings.scene = std::make_unique<engine::Scene>();
  settings.object = &settings.scene->CreateObject("Generator");

  JsonFieldReader top(root, file, "");
  top.Accept("generator");
  top.Accept("virtualMapGenerator");
  top.Accept("interpreter");
  top.Accept("physicalMap");
  top.RejectUnknownKeys();

  if (root.contains("generator"))
    ReadGenerator(root["generator"], file, settings.generator);
  else
    ReadGenerator(nlohmann::json::object(), file, settings.generator);
  if (root.contains("virtualMapGenerator")) {
    settings.virtualMapGenerator =
        &ReadVirtualMapGenerator(root["virtualMapGenerator"], file, *settings.object);
  }
  if (root.contains("interpreter")) settings.interpreter = ReadInterpreterSection(root["interpreter"], file);
  if (root.contains("physicalMap")) settings.physicalMap = ReadPhysicalMapSection(root["physicalMap"], file);
  return settings;
}

ToolSettings ReadSettingsFile(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw SettingsError(file, "", "is a directory, not a settings file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError(file, "", "cannot be opened for reading");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw SettingsError(file, "", "could not be read");
  return ParseSettings(text.str(), file);
}

}  // namespace korvane_tool
