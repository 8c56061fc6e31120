#include "engine/preferences_format.h"

#include <set>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::string KindOf(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  if (value.is_number()) return "a number";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return std::string("a ") + value.type_name();
}

}  // namespace

std::string EncodePreferences(const PreferenceValues& values) {
  // Starting from an explicit object makes an empty map come out as "{}" and not "null". The dump
  // throws on invalid UTF-8, hence the precondition on the values.
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values) document[key] = value;
  return document.dump(2) + "\n";
}

std::optional<DecodedPreferences> DecodePreferences(std::string_view text, std::string* error) {
  auto reject = [&](std::string reason) -> std::optional<DecodedPreferences> {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };
  // The parser would keep the last of repeated keys; the callback drops a top-level member whose
  // key already holds a text, before its value can replace that text.
  std::set<std::string> keysWithText;
  std::string currentKey;
  std::vector<std::string> repeated;
  const auto keepFirstText = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (depth != 1) return true;
    if (event == nlohmann::json::parse_event_t::key) {
      currentKey = parsed.get<std::string>();
      if (keysWithText.contains(currentKey)) {
        repeated.push_back(nlohmann::json(currentKey).dump() +
                           " is given more than once; its first text is kept");
        return false;
      }
    } else if (event == nlohmann::json::parse_event_t::value && parsed.is_string()) {
      keysWithText.insert(currentKey);
    }
    return true;
  };
  const nlohmann::json document = nlohmann::json::parse(text, keepFirstText, /*allow_exceptions=*/false);
  if (document.is_discarded()) return reject("not valid JSON");
  if (!document.is_object()) return reject("not a JSON object");
  DecodedPreferences decoded;
  decoded.repeatedKeys = std::move(repeated);
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      decoded.values.emplace(key, value.get<std::string>());
      continue;
    }
    // The parser accepted only valid UTF-8, so the key dumps without error; dumping escapes
    // control characters, which keeps the log line one line.
    const std::string quotedKey = nlohmann::json(key).dump();
    decoded.droppedKeys.push_back(quotedKey + " holds " + KindOf(value) + ", not a text");
  }
  return decoded;
}

}  // namespace engine
