#include "apps/korvane/settings_reference.h"

#include <utility>
#include <vector>

#include "apps/korvane/asset_manifest.h"
#include "apps/korvane/settings_schema.h"
#include "engine/image.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "library/settings/stage_pairings.h"
#include "library/settings/work_limits.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/default_assets_2d_paths.h"

namespace korvane_tool {
namespace {

std::string Trimmed(std::string_view folder) {
  std::string text(folder);
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

std::string NumberText(double value) {
  const nlohmann::json number = value == static_cast<double>(static_cast<long long>(value))
                                    ? nlohmann::json(static_cast<long long>(value))
                                    : nlohmann::json(value);
  return number.dump();
}

std::string TypeText(const SettingsField& field) {
  switch (field.type) {
    case FieldType::Bool:
      return "bool";
    case FieldType::Int:
      return "int (32-bit)";
    case FieldType::Float:
      return "float (32-bit)";
    case FieldType::Enum: {
      std::string text = "enum: ";
      for (std::size_t i = 0; i < field.enumerators.size(); ++i)
        text += (i ? ", " : "") + field.enumerators[i];
      return text;
    }
    case FieldType::Asset:
      return std::string(field.asset == AssetKind::Sprite ? "sprite name" : "resource path") + " or null";
    case FieldType::Variations:
      return std::string("variations of ") + (field.asset == AssetKind::Sprite    ? "sprite names"
                                              : field.asset == AssetKind::Texture ? "textures"
                                                                                  : "object templates");
  }
  return "";
}

std::string RangeText(const SettingsField& field) {
  std::string text;
  if (field.min && field.max)
    text = NumberText(*field.min) + " to " + NumberText(*field.max);
  else if (field.min)
    text = "at least " + NumberText(*field.min);
  else if (field.max)
    text = "at most " + NumberText(*field.max);
  if (!field.limit.empty()) text += (text.empty() ? "" : "; ") + field.limit;
  return text.empty() ? "-" : text;
}

std::string DefaultText(const SettingsField& field) {
  if (field.defaultValue.is_null())
    return field.type == FieldType::Variations ? "null (built-in list)" : "null (built-in asset)";
  return "`" + field.defaultValue.dump() + "`";
}

// Every registered asset under folder: its path (or, for sprites, name) and kind.
std::vector<std::string> AssetsUnder(std::string_view folder, bool spritesByName) {
  std::vector<std::string> lines;
  for (const std::string& path : engine::Resources::PathsUnder(Trimmed(folder))) {
    if (engine::Resources::Load<engine::ObjectTemplate>(path))
      lines.push_back("`" + path + "` (object template)");
    if (engine::Resources::Load<engine::Texture>(path)) lines.push_back("`" + path + "` (texture)");
    if (auto sprite = engine::Resources::Load<engine::Sprite>(path)) {
      lines.push_back(spritesByName ? "`" + sprite->name + "` (sprite name; at `" + path + "`)"
                                    : "`" + path + "` (sprite)");
    }
  }
  return lines;
}

std::string LimitsText() {
  const std::string side = std::to_string(kMaxMapSide);
  return "\n## Limits\n\n"
         "The reader refuses only what would make the work unbounded, before any work is done. Every limit "
         "lies "
         "far beyond any real dungeon, and everything below them is generated as the algorithms say: rooms "
         "larger than the map are shrunk a step at a time with a warning per step (\"Map is too small. "
         "Decreasing max room width to N\"), more rooms than floor positions overlap or find no place, and a "
         "BSP "
         "tree deeper than the map holds leaves empty areas without a room (\"Room size too small to be "
         "created!\"), which can leave parts unjoined or end the generation with the grid's error (exit "
         "3).\n\n"
         "| Limit | Bound | Why |\n|---|---|---|\n"
         "| `MapWidth`, `MapHeight` | 1 to " +
         side +
         " | the grid's side in floor positions |\n"
         "| `numberOfStoreys` | 0 to " +
         std::to_string(kMaxStoreys) +
         " | |\n"
         "| MapWidth x MapHeight x numberOfStoreys | at most " +
         std::to_string(kDefaultMaxFloorPositions) +
         " by default; raised by `--max-floor-positions N` (generate, export, batch, serve) or "
         "`korvane::Limits::maxFloorPositions` up to " +
         std::to_string(kMaxFloorPositionsCeiling) +
         " | memory: about 100 bytes per floor position (a 1024 x 1024 storey takes 100 to 200 MB); the "
         "refusal names "
         "the option and the value that would accept the file |\n"
         "| `minRoomWidth`, `maxRoomWidth`, `minRoomHeight`, `maxRoomHeight` | -" +
         std::to_string(kMaxRoomSide) + " to " + std::to_string(kMaxRoomSide) +
         " | the room size check lowers a maximum one step (and one warning) at a time |\n"
         "| `minRooms`, `maxRooms` | at most " +
         std::to_string(kMaxRoomsPerStorey) + " (" + side + " x " + side +
         ") | every room searches the whole storey for its place |\n"
         "| `nSplits` | 0 to " +
         std::to_string(kMaxBspSplits) +
         " | the tree has 2^nSplits leaves |\n"
         "| `seed` | -2147483648 to 4294967295 | 32 bits, signed or unsigned: -3 and 4294967293 are one "
         "seed |\n"
         "| a settings file | at most " +
         std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) +
         " MiB | read before it is parsed |\n"
         "| run time | `--max-seconds N` (generate and export: off by default; batch: per seed, 60 s by "
         "default; serve: per generation, 20 s by default) | large maps, deep trees and many rooms take long "
         "but finish; exit 3 when the time is up, nothing written |\n";
}

}  // namespace

std::string SettingsReferenceText() {
  using namespace DungeonGenerator;
  RegisterDefaultAssets();
  std::string text;
  text +=
      "# Settings reference\n\n"
      "Generated by `korvane reference` from the tool's own field table; `tests/tool` compares this file "
      "with "
      "it, so edit the table (apps/korvane/settings_schema.cpp), not this file. The file format is described "
      "in docs/dungeon-files.md.\n\n"
      "Every section is a JSON object; a stage section names its component with `\"kind\"`. A field left out "
      "keeps its default. Types: int is a JSON integer (30.0 is refused), float any JSON number within "
      "single "
      "precision, enum an enumerator name, variations `null` or an array of `{ \"choice\": RESOURCE-PATH or "
      "null, \"weight\": N }`. Range: the reader refuses values outside it before any work, naming the key; "
      "limits that depend on other fields are refused only for keys the file gives.\n";
  text += LimitsText();
  text += StagePairingsMarkdown();
  std::string section;
  for (const SettingsComponent& component : SettingsSchema()) {
    if (component.section != section) {
      section = component.section;
      text += "\n## " + section + "\n";
    }
    text +=
        "\n### " + (component.kind.empty() ? section : section + " kind `" + component.kind + "`") + "\n\n";
    text += component.meaning + ".\n\n";
    text += "| Field | Type | Default | Range | Meaning |\n|---|---|---|---|---|\n";
    for (const SettingsField& field : component.fields) {
      text += "| `" + field.name + "` | " + TypeText(field) + " | " + DefaultText(field) + " | " +
              RangeText(field) + " | " + field.meaning + " |\n";
    }
  }

  text +=
      "\n## Built-in assets\n\n"
      "The resource paths a variation list or template field may name, per renderer (a renderer fills the "
      "lists "
      "a file leaves out from these). The 2D sprite renderer finds its sprites by name among every sprite "
      "under "
      "`" +
      std::string(kSprites2DFolder) +
      "`. A settings file's `\"assets\"` names a manifest of the user's own templates, textures and sprites "
      "(docs/dungeon-files.md), whose pictures and meshes may take " +
      std::to_string(kDefaultMaxDecodedAssetBytes >> 20) +
      " MiB once decoded unless `--max-asset-mib` sets another budget.\n";
  const std::vector<std::pair<std::string, std::vector<std::pair<std::string_view, bool>>>> renderers = {
      {"Meshes3D", {{kStandardMapFolder, false}}},
      {"Sprites2D", {{kSprites2DFolder, true}}},
      {"Sprites3D", {{kTiles3DFolder, false}, {kSharedTexturesFolder, false}}},
      {"Templates2D", {{kTemplates2DFolder, false}}},
      {"TemplateSections", {{kSectionsFolder, false}}},
      {"TemplateOrientedSections", {{kOrientedSectionsFolder, false}}},
      {"every renderer (player, entrance and exit markers)", {{"Korvane_Resources/Shared/Templates", false}}},
  };
  for (const auto& [renderer, folders] : renderers) {
    text += "\n### " + renderer + "\n\n";
    for (const auto& [folder, byName] : folders)
      for (const std::string& line : AssetsUnder(folder, byName)) text += "- " + line + "\n";
  }
  return text;
}

}  // namespace korvane_tool
