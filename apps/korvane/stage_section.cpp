#include "apps/korvane/stage_section.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "apps/korvane/json_field_reader.h"
#include "apps/korvane/settings_error.h"

namespace korvane_tool {
namespace {

enum class FieldKind { Bool, Int, Float, PlaneOrientation, Variations, Asset };

struct FieldSpec {
  std::string_view name;
  FieldKind kind;
};

using Schema = std::vector<FieldSpec>;

const std::array<std::string_view, 11> kInterpreterFlags = {"drawRocks",
                                                            "drawWallCorners",
                                                            "drawDoors",
                                                            "createColumnsInRooms",
                                                            "randomOrientations",
                                                            "useDirectionalFloors",
                                                            "isolateDirectionalWallsForRooms",
                                                            "usePerimeter",
                                                            "internalPerimeter",
                                                            "addCeilingToCorridors",
                                                            "addCeilingToRooms"};

// The 33 variation lists every renderer's settings share, in declaration order.
const std::array<std::string_view, 33> kSharedVariationLists = {"corridorWallVariations",
                                                                "corridorFloorVariations",
                                                                "corridorColumnVariations",
                                                                "roomWallVariations",
                                                                "roomFloorVariations",
                                                                "roomColumnVariations",
                                                                "insideRoomColumnVariations",
                                                                "doorVariations",
                                                                "roomDoorVariations",
                                                                "passageColumnVariations",
                                                                "rockVariations",
                                                                "corridorFloorUVariations",
                                                                "corridorFloorIVariations",
                                                                "corridorFloorLVariations",
                                                                "corridorFloorTVariations",
                                                                "corridorFloorXVariations",
                                                                "roomFloorInsideVariations",
                                                                "roomFloorBorderVariations",
                                                                "roomFloorCornerVariations",
                                                                "corridorWallOVariations",
                                                                "corridorWallUVariations",
                                                                "corridorWallIVariations",
                                                                "corridorWallLVariations",
                                                                "corridorWallTVariations",
                                                                "corridorWallXVariations",
                                                                "roomWallOVariations",
                                                                "roomWallUVariations",
                                                                "roomWallIVariations",
                                                                "roomWallLVariations",
                                                                "roomWallTVariations",
                                                                "roomWallXVariations",
                                                                "perimeterWallVariations",
                                                                "perimeterColumnVariations"};

Schema InterpreterSchema(std::string_view kind) {
  Schema schema;
  for (std::string_view flag : kInterpreterFlags) schema.push_back({flag, FieldKind::Bool});
  if (kind == "TileMap") {
    for (std::string_view flag : {"fillWithFloors", "useFake3DWalls", "orientPerimeter"}) {
      schema.push_back({flag, FieldKind::Bool});
    }
  }
  return schema;
}

Schema PhysicalMapSchema(std::string_view kind) {
  Schema schema = {
      {"enabledBatching", FieldKind::Bool},       {"createPlayer", FieldKind::Bool},
      {"playerTemplate", FieldKind::Asset},       {"mapPlaneOrientation", FieldKind::PlaneOrientation},
      {"createEntranceAndExit", FieldKind::Bool}, {"entranceTemplate", FieldKind::Asset},
      {"exitTemplate", FieldKind::Asset}};
  for (std::string_view list : kSharedVariationLists) schema.push_back({list, FieldKind::Variations});
  const auto add = [&schema](std::initializer_list<FieldSpec> fields) {
    schema.insert(schema.end(), fields.begin(), fields.end());
  };
  if (kind == "Meshes3D") {
    add({{"manualTileSizes", FieldKind::Bool},
         {"tileSize", FieldKind::Float},
         {"columnSize", FieldKind::Float},
         {"wallSize", FieldKind::Float},
         {"wallHeight", FieldKind::Float},
         {"storeySeparationHeight", FieldKind::Float},
         {"corridorCeilingVariations", FieldKind::Variations},
         {"roomCeilingVariations", FieldKind::Variations},
         {"ladderVariations", FieldKind::Variations},
         {"ladder2Variations", FieldKind::Variations}});
  } else if (kind == "Sprites2D") {
    add({{"fake3DCorridorWallAbove", FieldKind::Variations},
         {"fake3DCorridorWallFront", FieldKind::Variations},
         {"fake3DRoomWallAbove", FieldKind::Variations},
         {"fake3DRoomWallFront", FieldKind::Variations},
         {"doorsHorizontalBottom", FieldKind::Variations},
         {"doorsVertical", FieldKind::Variations},
         {"tileSize", FieldKind::Float},
         {"spriteTemplate", FieldKind::Asset}});
  } else if (kind == "Sprites3D") {
    add({{"tileSize", FieldKind::Int}, {"tileTemplate", FieldKind::Asset}});
  } else if (kind == "Templates2D") {
    add({{"manualTileSizes", FieldKind::Bool},
         {"tileSize", FieldKind::Float},
         {"columnSize", FieldKind::Float},
         {"wallSize", FieldKind::Float}});
  } else if (kind == "TemplateSections" || kind == "TemplateOrientedSections") {
    add({{"manualTileSizes", FieldKind::Bool},
         {"tileSize", FieldKind::Float},
         {"wallHeight", FieldKind::Float},
         {"storeySeparationHeight", FieldKind::Float}});
    if (kind == "TemplateSections") {
      for (std::string_view list : {"sectionUVariations", "sectionIVariations", "sectionLVariations",
                                    "sectionTVariations", "sectionXVariations"}) {
        schema.push_back({list, FieldKind::Variations});
      }
    } else {
      for (std::string_view list : {"sectionUVariations_N", "sectionUVariations_E", "sectionUVariations_W",
                                    "sectionUVariations_S", "sectionIVariations_NS", "sectionIVariations_WE",
                                    "sectionLVariations_NE", "sectionLVariations_NW", "sectionLVariations_SE",
                                    "sectionLVariations_SW", "sectionTVariations_XS", "sectionTVariations_XW",
                                    "sectionTVariations_XN", "sectionTVariations_XE", "sectionXVariations"}) {
        schema.push_back({list, FieldKind::Variations});
      }
    }
  }
  return schema;
}

std::optional<int> ParsePlaneOrientation(std::string_view name) {
  if (name == "XZ") return 0;
  if (name == "XY") return 1;
  if (name == "YZ") return 2;
  return std::nullopt;
}

// null, or an array of { "choice": RESOURCE-PATH or null, "weight": N }.
void CheckVariations(JsonFieldReader& reader, std::string_view key, const nlohmann::json& list) {
  if (list.is_null()) return;
  if (!list.is_array()) reader.Fail(key, "expected an array of variations, found " + JsonTypeName(list));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    const std::string entryKey = std::string(key) + "[" + std::to_string(i) + "]";
    if (!entry.is_object())
      reader.Fail(entryKey, "expected a variation object, found " + JsonTypeName(entry));
    JsonFieldReader entryReader(entry, reader.File(), reader.PathOf(entryKey));
    std::int32_t weight = 1;
    entryReader.ReadInt32("weight", weight);
    entryReader.Accept("choice");
    if (entry.contains("choice") && !entry["choice"].is_null() && !entry["choice"].is_string()) {
      entryReader.Fail("choice", "expected a resource path or null, found " + JsonTypeName(entry["choice"]));
    }
    entryReader.RejectUnknownKeys();
  }
}

StageSection ReadSection(const nlohmann::json& section, const std::string& file, const std::string& name,
                         const std::vector<std::string_view>& kinds, Schema (*schemaOf)(std::string_view)) {
  if (!section.is_object())
    throw SettingsError(file, name, "expected an object, found " + JsonTypeName(section));
  JsonFieldReader reader(section, file, name);
  std::string kind;
  if (!reader.Has("kind")) reader.Fail("kind", "missing: it names the component to attach");
  reader.ReadString("kind", kind);
  bool knownKind = false;
  for (std::string_view k : kinds) knownKind = knownKind || k == kind;
  if (!knownKind) reader.Fail("kind", "unknown kind \"" + kind + "\"");
  for (const FieldSpec& field : schemaOf(kind)) {
    if (!reader.Has(field.name)) {
      reader.Accept(field.name);
      continue;
    }
    switch (field.kind) {
      case FieldKind::Bool: {
        bool b = false;
        reader.ReadBool(field.name, b);
        break;
      }
      case FieldKind::Int: {
        std::int32_t i = 0;
        reader.ReadInt32(field.name, i);
        break;
      }
      case FieldKind::Float: {
        float f = 0.0f;
        reader.ReadFloat(field.name, f);
        break;
      }
      case FieldKind::PlaneOrientation: {
        int orientation = 0;
        reader.ReadEnum(field.name, orientation, ParsePlaneOrientation);
        break;
      }
      case FieldKind::Variations:
        reader.Accept(field.name);
        CheckVariations(reader, field.name, section[std::string(field.name)]);
        break;
      case FieldKind::Asset: {
        reader.Accept(field.name);
        const nlohmann::json& value = section[std::string(field.name)];
        if (!value.is_null() && !value.is_string()) {
          reader.Fail(field.name, "expected a resource path or null, found " + JsonTypeName(value));
        }
        break;
      }
    }
  }
  reader.RejectUnknownKeys();
  return StageSection{kind, section};
}

}  // namespace

StageSection ReadInterpreterSection(const nlohmann::json& section, const std::string& file) {
  return ReadSection(section, file, "interpreter", {"Standard", "TileMap", "Section"}, InterpreterSchema);
}

StageSection ReadPhysicalMapSection(const nlohmann::json& section, const std::string& file) {
  return ReadSection(
      section, file, "physicalMap",
      {"Meshes3D", "Sprites2D", "Sprites3D", "Templates2D", "TemplateSections", "TemplateOrientedSections"},
      PhysicalMapSchema);
}

}  // namespace korvane_tool
