#pragma once

// The user's own assets: a settings file may name an asset manifest ("assets": "my-assets.json",
// relative to the settings file) that registers object templates from .glb files and textures and
// sprites from PNG files under resource paths of the user's choosing, so that variation lists can
// name them like the built-in assets. docs/dungeon-files.md describes the manifest.
//
// Files named by a settings file or a manifest are looked up relative to the naming file's folder
// and may not leave it: no "..", no absolute path, no symbolic link that points outside. Absolute
// paths are accepted only when the user allows them on purpose (--allow-absolute-asset-paths).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace korvane_tool {

// The most bytes a run's assets may take once decoded (pictures' pixels, meshes' arrays) unless
// --max-asset-mib says otherwise: a small file may decode into a huge one.
inline constexpr std::uint64_t kDefaultMaxDecodedAssetBytes = std::uint64_t{512} << 20;

struct AssetPathPolicy {
  bool allowAbsolutePaths = false;
  // For settings that stand for another file (those posted to the workbench stand for the file it
  // was started with, serve_posted_assets.h): the settings' "assets" name is looked for in
  // settingsFolder instead of beside the settings, and it must be onlyManifest, the name that file
  // gives (empty: that file names none, so no manifest may be named).
  std::filesystem::path settingsFolder;
  std::optional<std::string> onlyManifest;
  // What the manifest's assets may take once decoded, all together.
  std::uint64_t maxDecodedBytes = kDefaultMaxDecodedAssetBytes;
};

// Reading an asset file ran out of memory; the message names the file.
class AssetOutOfMemory : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file that `named` (a path written in `file`, at `key`) refers to. SettingsError naming file
// and key when it escapes the folder or is absolute against the policy.
std::filesystem::path ResolveNamedFile(const std::filesystem::path& folder, const std::string& named,
                                       const AssetPathPolicy& policy, const std::string& file,
                                       const std::string& key);

// Reads the manifest and registers every asset in engine::Resources. SettingsError naming the
// manifest or the asset file and what is wrong; nothing of a refused manifest is registered. A
// file named by several entries is read and decoded once; every copy the entries keep counts
// against policy.maxDecodedBytes. AssetOutOfMemory when memory runs out all the same.
void RegisterAssetManifest(const std::filesystem::path& manifest, const AssetPathPolicy& policy);

}  // namespace korvane_tool
