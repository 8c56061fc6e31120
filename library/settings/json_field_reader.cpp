#include "library/settings/json_field_reader.h"

#include <cmath>
#include <limits>

#include "library/settings/name_suggestion.h"
#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

std::string NumberText(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<std::int64_t>(value));
  return nlohmann::json(value).dump();
}

std::string BoundsText(const SettingsField& field) {
  if (field.min && field.max) return NumberText(*field.min) + " to " + NumberText(*field.max);
  if (field.min) return "at least " + NumberText(*field.min);
  return "at most " + NumberText(*field.max);
}

}  // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string file, std::string section)
    : object_(object), file_(std::move(file)), section_(std::move(section)) {}

std::string JsonTypeName(const nlohmann::json& value) {
  if (value.is_number_integer()) return "integer";
  if (value.is_number_float()) return "number";
  return value.type_name();
}

std::string JsonFieldReader::PathOf(std::string_view key) const {
  return section_.empty() ? std::string(key) : section_ + "." + std::string(key);
}

void JsonFieldReader::Fail(std::string_view key, const std::string& problem) const {
  if (key.empty()) throw SettingsError::EmptyKey(file_, section_, problem);
  throw SettingsError(file_, PathOf(key), problem);
}

bool JsonFieldReader::Has(std::string_view key) const { return object_.contains(key); }

void JsonFieldReader::CheckAgainst(const SettingsKind& kind) {
  std::vector<std::string> valid(known_.begin(), known_.end());
  for (const SettingsField& field : kind.fields) valid.push_back(field.name);
  for (const auto& [key, value] : object_.items()) {
    if (known_.contains(key)) continue;
    const SettingsField* field = kind.Find(key);
    if (!field) continue;  // refused below, with the list of valid names
    CheckValue(*field, key, value);
    known_.insert(key);
  }
  RejectUnknownKeys(valid);
}

void JsonFieldReader::CheckValue(const SettingsField& field, std::string_view key,
                                 const nlohmann::json& value) const {
  switch (field.type) {
    case FieldType::Bool:
      if (!value.is_boolean()) Fail(key, "expected true or false, found " + JsonTypeName(value));
      return;
    case FieldType::Int: {
      // 30.0 is refused too: the field is an integer and the file should say so.
      if (!value.is_number_integer()) Fail(key, "expected an integer, found " + JsonTypeName(value));
      constexpr auto hi = std::numeric_limits<std::int32_t>::max();
      constexpr auto lo = std::numeric_limits<std::int32_t>::min();
      const bool inRange = value.is_number_unsigned()
                               ? value.get<std::uint64_t>() <= std::uint64_t{hi}
                               : value.get<std::int64_t>() >= lo && value.get<std::int64_t>() <= hi;
      // A field whose bounds pass the signed range (the seed) takes 32 bits either way: its own
      // bounds below say what it accepts.
      const bool unsignedToo = field.max && *field.max > hi;
      if (!inRange && !unsignedToo)
        Fail(key, "integer " + value.dump() + " is out of the 32-bit range (-2147483648 to 2147483647)");
      const double d = value.get<double>();
      if ((field.min && d < *field.min) || (field.max && d > *field.max))
        Fail(key, "must be " + BoundsText(field) + ", found " + value.dump());
      return;
    }
    case FieldType::Float: {
      if (!value.is_number()) Fail(key, "expected a number, found " + JsonTypeName(value));
      const double d = value.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(key, "number " + value.dump() + " is out of the single-precision range (about 3.4e38)");
      if ((field.min && d < *field.min) || (field.max && d > *field.max))
        Fail(key, "must be " + BoundsText(field) + ", found " + value.dump());
      return;
    }
    case FieldType::Enum: {
      if (!value.is_string())
        Fail(key, "expected an enumerator name (a string), found " + JsonTypeName(value));
      const std::string name = value.get<std::string>();
      for (const std::string& enumerator : field.enumerators)
        if (enumerator == name) return;
      Fail(key, "unknown enumerator name " + QuotedText(name) + SuggestionText(name, field.enumerators));
    }
    case FieldType::Asset:
      if (!value.is_null() && !value.is_string())
        Fail(key, "expected a resource path or null, found " + JsonTypeName(value));
      return;
    case FieldType::Variations:
      CheckVariations(field, key, value);
      return;
  }
}

// null, or an array of { "choice": RESOURCE-PATH or null, "weight": N }.
void JsonFieldReader::CheckVariations(const SettingsField& field, std::string_view key,
                                      const nlohmann::json& list) const {
  if (list.is_null()) return;
  if (!list.is_array()) Fail(key, "expected an array of variations, found " + JsonTypeName(list));
  SettingsField weight;
  weight.name = "weight";
  weight.type = FieldType::Int;
  SettingsField choice;
  choice.name = "choice";
  choice.type = FieldType::Asset;
  choice.asset = field.asset;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    const std::string entryKey = std::string(key) + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) Fail(entryKey, "expected a variation object, found " + JsonTypeName(entry));
    JsonFieldReader entryReader(entry, file_, PathOf(entryKey));
    SettingsKind record;
    record.fields = {choice, weight};
    entryReader.CheckAgainst(record);
  }
}

std::string JsonFieldReader::ReadKind(const std::vector<std::string>& kinds) {
  known_.insert("kind");
  const auto at = object_.find("kind");
  if (at == object_.end())
    Fail("kind", "missing: it names the component to attach" + SuggestionText("", kinds));
  if (!at->is_string()) Fail("kind", "expected a kind name (a string), found " + JsonTypeName(*at));
  const std::string kind = at->get<std::string>();
  for (const std::string& k : kinds)
    if (k == kind) return kind;
  Fail("kind", "unknown kind " + QuotedText(kind) + SuggestionText(kind, kinds));
}

void JsonFieldReader::RejectUnknownKeys(const std::vector<std::string>& valid) const {
  for (const auto& [key, value] : object_.items()) {
    if (!known_.contains(key)) Fail(key, "unknown key" + SuggestionText(key, valid));
  }
}

}  // namespace korvane_tool
