#include "apps/korvane/stage_asset_lookup.h"

#include "engine/resources.h"
#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

// The folder whose sprites the 2D sprite renderer knows by name.
constexpr const char* kSpriteFolder = "Korvane_Resources/2D";

}  // namespace

std::shared_ptr<engine::ObjectTemplate> LookUpObjectTemplate(const nlohmann::json& value,
                                                             const std::string& file,
                                                             const std::string& key) {
  if (value.is_null()) return nullptr;
  const std::string path = value.get<std::string>();
  auto found = engine::Resources::Load<engine::ObjectTemplate>(path);
  if (!found) throw SettingsError(file, key, "no object template at \"" + path + "\"");
  return found;
}

std::shared_ptr<engine::Texture> LookUpTexture(const nlohmann::json& value, const std::string& file,
                                               const std::string& key) {
  if (value.is_null()) return nullptr;
  const std::string path = value.get<std::string>();
  auto found = engine::Resources::Load<engine::Texture>(path);
  if (!found) throw SettingsError(file, key, "no texture at \"" + path + "\"");
  return found;
}

std::shared_ptr<engine::Sprite> LookUpSprite(const nlohmann::json& value, const std::string& file,
                                             const std::string& key) {
  if (value.is_null()) return nullptr;
  const std::string name = value.get<std::string>();
  // A sprite of the user's own (outside the built-in folder) is named by its resource path.
  if (!name.starts_with("Korvane_Resources/"))
    if (auto atPath = engine::Resources::Load<engine::Sprite>(name)) return atPath;
  // A later sprite of the same name wins, as in the renderer's own dictionary.
  std::shared_ptr<engine::Sprite> found;
  for (const auto& sprite : engine::Resources::LoadAll<engine::Sprite>(kSpriteFolder))
    if (sprite && sprite->name == name) found = sprite;
  if (!found) {
    throw SettingsError(file, key,
                        "no sprite named \"" + name + "\" under \"" + std::string(kSpriteFolder) + "\"");
  }
  return found;
}

}  // namespace korvane_tool
