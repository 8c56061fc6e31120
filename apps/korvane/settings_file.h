#pragma once

// Reads a dungeon settings file (JSON) into plain settings: the driver's, the virtual map
// generator's and the interpreter's as their kinds' structs, the renderer's section as checked
// (the build makes its component). Every key is checked: an unknown key, a wrong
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
#include "library/settings/settings_text.h"
#include "library/settings/work_limits.h"
#include "pipeline/generation_settings.h"
#include "pipeline/stage_kind_settings.h"

namespace korvane_tool {

// The scene object the build's stage components sit on, and that their log lines name.
inline constexpr const char* kGeneratorObjectName = "Generator";

// A section's kind ("Digging", "TileMap", ...) and its settings struct.
template <class KindSettings>
struct PlainStageSection {
  std::string kind;
  KindSettings settings;
};
using VirtualMapGeneratorSection = PlainStageSection<DungeonGenerator::VirtualMapGeneratorKindSettings>;
using InterpreterSection = PlainStageSection<DungeonGenerator::InterpreterKindSettings>;

struct ToolSettings {
  // The file the settings came from, for messages.
  std::string file;
  DungeonGenerator::GenerationSettings generator;
  // None when the file has no such section.
  std::optional<VirtualMapGeneratorSection> virtualMapGenerator;
  std::optional<InterpreterSection> interpreter;
  // Checked; the build attaches its component.
  std::optional<StageSection> physicalMap;
};

// The virtual map generator section; SettingsError naming it when the file has none.
VirtualMapGeneratorSection& RequireVirtualMapGenerator(ToolSettings& settings);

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
