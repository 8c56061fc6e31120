#pragma once

// Finds the assets that a settings file names: object templates and textures by resource path,
// sprites by name among every sprite under "Korvane_Resources/2D" (as the 2D sprite renderer
// finds its own), or a user's own sprite by its resource path. A name that finds nothing is refused with a
// SettingsError naming the key, so a typo never turns silently into an empty variation.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/image.h"
#include "engine/object_template.h"
#include "engine/sprite.h"

namespace korvane_tool {

// value is a string or null (null gives null); key is the dotted key for messages.
std::shared_ptr<engine::ObjectTemplate> LookUpObjectTemplate(const nlohmann::json& value,
                                                             const std::string& file, const std::string& key);
std::shared_ptr<engine::Texture> LookUpTexture(const nlohmann::json& value, const std::string& file,
                                               const std::string& key);
std::shared_ptr<engine::Sprite> LookUpSprite(const nlohmann::json& value, const std::string& file,
                                             const std::string& key);

// Overloads by asset kind, for code written once for every renderer's record kind.
inline void LookUpAsset(const nlohmann::json& value, const std::string& file, const std::string& key,
                        std::shared_ptr<engine::ObjectTemplate>& target) {
  target = LookUpObjectTemplate(value, file, key);
}
inline void LookUpAsset(const nlohmann::json& value, const std::string& file, const std::string& key,
                        std::shared_ptr<engine::Texture>& target) {
  target = LookUpTexture(value, file, key);
}
inline void LookUpAsset(const nlohmann::json& value, const std::string& file, const std::string& key,
                        std::shared_ptr<engine::Sprite>& target) {
  target = LookUpSprite(value, file, key);
}

}  // namespace korvane_tool
