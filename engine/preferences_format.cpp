#include "engine/preferences_format.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string EncodePreferences(const PreferenceValues& values) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values) document[key] = value;
  return document.dump(2) + "\n";
}

std::optional<PreferenceValues> DecodePreferences(std::string_view text, std::string* error) {
  auto reject = [&](std::string reason) -> std::optional<PreferenceValues> {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return reject("not valid JSON");
  if (!document.is_object()) return reject("not a JSON object");
  PreferenceValues values;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) return reject("the value of \"" + key + "\" is not a string");
    values.emplace(key, value.get<std::string>());
  }
  return values;
}

}  // namespace engine
