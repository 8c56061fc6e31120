#pragma once

// Reads a dungeon settings file (JSON) into the driver's settings and the stage components on a
// scene object of the tool's own inert scene. Every key is checked: an unknown key, a wrong
// type, an unknown enumerator name or a size beyond the tool's limits is refused with a
// SettingsError that names the file and the key, before anything is generated.

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "apps/korvane/asset_manifest.h"
#include "apps/korvane/stage_section.h"
#include "components/virtual_map_generator_behaviour.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "library/settings/settings_text.h"
#include "library/settings/work_limits.h"
#include "pipeline/generation_settings.h"

namespace korvane_tool {

struct ToolSettings {
  // The file the settings came from, for messages.
  std::string file;
  DungeonGenerator::GenerationSettings generator;
  // Holds the scene object that carries the stage components.
  std::unique_ptr<engine::Scene> scene;
  engine::GameObject* object = nullptr;
  // The attached virtual map generator component, or nullptr when the file has no such section.
  DungeonGenerator::VirtualMapGeneratorBehaviour* virtualMapGenerator = nullptr;
  // Checked but not yet attached (later stages attach them).
  std::optional<StageSection> interpreter;
  std::optional<StageSection> physicalMap;
};

// Reads and checks the file ("-" reads standard input); SettingsError when it cannot be read, is
// larger than kMaxSettingsFileBytes, or is refused (limits: the floor-position cap the run uses).
// A top-level "assets" key names an asset manifest (apps/korvane/asset_manifest.h), relative to
// the file, whose assets are registered before the stage sections are read.
ToolSettings ReadSettingsFile(const std::filesystem::path& path, const AssetPathPolicy& assetPaths = {},
                              const WorkLimits& limits = {});
// The same from text already read; file names the source in messages (and its folder is where
// the asset manifest is looked for).
ToolSettings ParseSettings(std::string_view text, const std::string& file,
                           const AssetPathPolicy& assetPaths = {}, const WorkLimits& limits = {});

}  // namespace korvane_tool
