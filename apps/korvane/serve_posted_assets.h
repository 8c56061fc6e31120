#pragma once

// The asset manifest of the workbench. Settings posted to "korvane serve" stand for the settings
// file it was started with, so they may name that file's asset manifest, by the same name, and
// no other file: a request cannot make the server read files of its choosing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "apps/korvane/asset_manifest.h"

namespace korvane_tool {

struct WorkbenchAssets {
  // The manifest as the settings file names it; empty when it names none.
  std::string name;
  // The settings file's folder, where the name is looked for.
  std::filesystem::path folder;
};

// The manifest named by a settings file, from its text, already read and checked.
WorkbenchAssets WorkbenchAssetsOf(std::string_view settingsText, const std::filesystem::path& settingsFile);

// The worker processes' command-line arguments that hand them the manifest, and their options.
inline constexpr const char* kWorkerAssetsOption = "--worker-assets";
inline constexpr const char* kWorkerAssetsFolderOption = "--worker-assets-folder";
std::vector<std::string> WorkerAssetArguments(const WorkbenchAssets& assets);

// How the settings reader resolves the posted settings' "assets" key: only the workbench's
// manifest, by its name, looked for beside the file the workbench started from; any other name
// is refused naming the key.
AssetPathPolicy PostedAssetPaths(const WorkbenchAssets& assets);

}  // namespace korvane_tool
