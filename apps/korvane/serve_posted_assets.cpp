#include "apps/korvane/serve_posted_assets.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "apps/korvane/serve_worker.h"
#include "apps/korvane/settings_error.h"

namespace korvane_tool {

WorkbenchAssets WorkbenchAssetsOf(const std::filesystem::path& settingsFile) {
  std::ifstream in(settingsFile, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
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

AssetPathPolicy PostedAssetPaths(std::string_view postedSettings, const WorkbenchAssets& assets) {
  const nlohmann::json root = nlohmann::json::parse(postedSettings, nullptr, false);
  if (!root.is_object() || !root.contains("assets") || !root["assets"].is_string()) return {};
  const std::string named = root["assets"].get<std::string>();
  if (assets.name.empty()) {
    throw SettingsError(kPostedSettingsName, "assets",
                        "the workbench reads no asset manifest named in posted settings; start "
                        "\"korvane serve\" with a settings file that names it");
  }
  if (named != assets.name) {
    throw SettingsError(kPostedSettingsName, "assets",
                        "the workbench reads only \"" + assets.name +
                            "\", the asset manifest of the settings file it was started with");
  }
  AssetPathPolicy policy;
  policy.settingsFolder = assets.folder;
  return policy;
}

}  // namespace korvane_tool
