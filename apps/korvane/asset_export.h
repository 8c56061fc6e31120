#pragma once

// "korvane assets export DIR": the built-in assets as files a user can start from, in the formats
// the asset manifest reads (apps/korvane/asset_manifest.h):
// - every built-in object template as a .glb (engine/gltf/glb_scene_writer.h: its mesh,
//   material and collision boxes) under DIR/templates/, every built-in texture and sprite as a
//   PNG under DIR/textures/ and DIR/sprites/, at their path below "Korvane_Resources/";
// - DIR/assets.json, a manifest registering each of them under the same path below "MyAssets/"
//   (a sprite with its pixels per unit), so they load back: only the files that load back are
//   in it (a template that draws nothing, such as the bare 2D sprite tile, is not);
// - one settings file per renderer (and interpreter it has defaults for), DIR/NAME.settings.json,
//   naming the exported assets in every list and asset field the renderer fills by default, so
//   that it builds the dungeon of the built-ins. Templates2D also sets its sizes by hand, since
//   an imported template has no 2D box shape to measure.
// Everything is written together or nothing is (base/atomic_file_writer.h).

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane_tool {

// What the export gives the built-in "Korvane_Resources/..." paths instead.
inline constexpr std::string_view kExportedAssetsFolder = "MyAssets";

struct AssetExportReport {
  std::size_t templates = 0;
  std::size_t textures = 0;
  std::size_t sprites = 0;
  std::vector<std::string> settingsFiles;
  // Written but left out of the manifest, each with the reason.
  std::vector<std::string> notInManifest;
};

// The renderers with the interpreter whose built-in defaults they fill (Meshes3D has a family
// for each of two), as the export writes a settings file for each, named file.
struct RendererDefaultsCase {
  const char* file;
  const char* renderer;
  const char* interpreter;
};
std::span<const RendererDefaultsCase> RendererDefaultsCases();

// OutputFileError when a file cannot be written (then none is); std::runtime_error when dir
// exists and is no folder.
AssetExportReport ExportBuiltInAssets(const std::filesystem::path& dir);

}  // namespace korvane_tool
