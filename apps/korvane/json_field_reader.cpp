#include "apps/korvane/json_field_reader.h"

#include <cmath>
#include <limits>

#include "apps/korvane/settings_error.h"

namespace korvane_tool {

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string file, std::string section)
    : object_(object), file_(std::move(file)), section_(std::move(section)) {}

std::string JsonTypeName(const nlohmann::json& value) {
  // The library calls integers and floats alike "number". Telling them apart lets a message say
  // "expected an integer, found number" for 30.0.
  if (value.is_number_integer()) return "integer";
  if (value.is_number_float()) return "number";
  return value.type_name();
}

std::string JsonFieldReader::PathOf(std::string_view key) const {
  return section_.empty() ? std::string(key) : section_ + "." + std::string(key);
}

void JsonFieldReader::Fail(std::string_view key, const std::string& problem) const {
  throw SettingsError(file_, PathOf(key), problem);
}

bool JsonFieldReader::Has(std::string_view key) const { return object_.contains(key); }

const nlohmann::json* JsonFieldReader::Find(std::string_view key) {
  known_.insert(std::string(key));
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void JsonFieldReader::ReadBool(std::string_view key, bool& target) {
  const nlohmann::json* value = Find(key);
  if (!value) return;
  if (!value->is_boolean()) Fail(key, "expected true or false, found " + JsonTypeName(*value));
  target = value->get<bool>();
}

void JsonFieldReader::ReadInt32(std::string_view key, std::int32_t& target) {
  const nlohmann::json* value = Find(key);
  if (!value) return;
  // 30.0 is refused too: the field is an integer and the file should say so.
  if (!value->is_number_integer()) Fail(key, "expected an integer, found " + JsonTypeName(*value));
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  if (value->is_number_unsigned()) {
    const auto u = value->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) Fail(key, "integer out of the 32-bit range");
    target = static_cast<std::int32_t>(u);
    return;
  }
  const auto i = value->get<std::int64_t>();
  if (i < lo || i > hi) Fail(key, "integer out of the 32-bit range");
  target = static_cast<std::int32_t>(i);
}

void JsonFieldReader::ReadFloat(std::string_view key, float& target) {
  const nlohmann::json* value = Find(key);
  if (!value) return;
  if (!value->is_number()) Fail(key, "expected a number, found " + JsonTypeName(*value));
  const double d = value->get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    Fail(key, "number out of the single-precision range");
  }
  target = static_cast<float>(d);
}

bool JsonFieldReader::ReadStringIfPresent(std::string_view key, std::string& target) {
  const nlohmann::json* value = Find(key);
  if (!value) return false;
  if (!value->is_string()) Fail(key, "expected a string, found " + JsonTypeName(*value));
  target = value->get<std::string>();
  return true;
}

void JsonFieldReader::ReadString(std::string_view key, std::string& target) {
  ReadStringIfPresent(key, target);
}

void JsonFieldReader::RejectUnknownKeys() const {
  for (const auto& [key, value] : object_.items()) {
    if (!known_.contains(key)) Fail(key, "unknown key");
  }
}

}  // namespace korvane_tool
