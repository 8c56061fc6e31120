/*
 * Carries the asset manifest from the settings a server starts with to its workers: name and
 * folder are read from the text, passed on as arguments, and become the path rule for posted
 * settings.
 */
#include "apps/korvane/serve_posted_assets.h"

#include <nlohmann/json.hpp>

namespace korvane_tool {

WorkbenchAssets WorkbenchAssetsOf(std::string_view settingsText, const std::filesystem::path& settingsFile) {
  // Parsing without exceptions turns bad JSON into a discarded value, which fails the is_object
  // test and leaves both fields empty.
  const nlohmann::json root = nlohmann::json::parse(settingsText, nullptr, false);
  WorkbenchAssets assets;
  if (root.is_object() && root.contains("assets") && root["assets"].is_string()) {
    assets.name = root["assets"].get<std::string>();
    assets.folder = std::filesystem::absolute(settingsFile).parent_path();
  }
  return assets;
}

std::vector<std::string> WorkerAssetArguments(const WorkbenchAssets& assets) {
  if (assets.name.empty()) return {};
  return {kWorkerAssetsOption, assets.name, kWorkerAssetsFolderOption, assets.folder.string()};
}

AssetPathPolicy PostedAssetPaths(const WorkbenchAssets& assets) {
  AssetPathPolicy policy;
  policy.settingsFolder = assets.folder;
  policy.onlyManifest = assets.name;
  return policy;
}

}  // namespace korvane_tool
