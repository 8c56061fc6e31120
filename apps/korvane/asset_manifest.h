#pragma once

// The user's own assets: a settings file may name an asset manifest ("assets": "my-assets.json",
// relative to the settings file) that registers object templates from .glb files and textures and
// sprites from PNG files under resource paths of the user's choosing, so that variation lists can
// name them like the built-in assets. docs/dungeon-files.md describes the manifest.
//
// Files named by a settings file or a manifest are looked up relative to the naming file's folder
// and may not leave it: no "..", no absolute path, no symbolic link that points outside. Absolute
// paths are accepted only when the user allows them on purpose (--allow-absolute-asset-paths).

#include <filesystem>
#include <string>

namespace korvane_tool {

struct AssetPathPolicy {
  bool allowAbsolutePaths = false;
  // Where the settings' "assets" name is looked for when not beside the settings file: settings
  // posted to the workbench stand for the file it was started with (serve_posted_assets.h).
  std::filesystem::path settingsFolder;
};

// The file that `named` (a path written in `file`, at `key`) refers to. SettingsError naming file
// and key when it escapes the folder or is absolute against the policy.
std::filesystem::path ResolveNamedFile(const std::filesystem::path& folder, const std::string& named,
                                       const AssetPathPolicy& policy, const std::string& file,
                                       const std::string& key);

// Reads the manifest and registers every asset in engine::Resources. SettingsError naming the
// manifest or the asset file and what is wrong; nothing of a refused manifest is registered.
void RegisterAssetManifest(const std::filesystem::path& manifest, const AssetPathPolicy& policy);

}  // namespace korvane_tool
