#pragma once

// Checks one JSON object of the settings file against the fields its component declares
// (settings_fields.h): every key must be a field, every value of the field's type, within the
// type's range and the field's bounds, an enumerator of the field's enumeration, or a well-formed
// asset or variation list. A refusal is a SettingsError naming the file and the dotted key; an
// unknown key or enumerator lists the valid names, with the nearest one as a hint.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "library/settings/settings_fields.h"

namespace korvane_tool {

class JsonFieldReader {
 public:
  // object must outlive the reader; section is the dotted path of object ("" for the top).
  JsonFieldReader(const nlohmann::json& object, std::string file, std::string section);

  // Checks every key of the object against the fields of the kind.
  void CheckAgainst(const SettingsKind& kind);
  // Checks one value against one field (key names it in messages).
  void CheckValue(const SettingsField& field, std::string_view key, const nlohmann::json& value) const;

  // The "kind" key of a stage section: present, a string, one of kinds.
  std::string ReadKind(const std::vector<std::string>& kinds);

  bool Has(std::string_view key) const;
  // Marks key as known without checking it (for keys checked elsewhere).
  void Accept(std::string_view key) { known_.insert(std::string(key)); }
  // Refuses the first key of the object that was not checked or accepted; valid lists the names
  // for the message.
  void RejectUnknownKeys(const std::vector<std::string>& valid) const;

  // The dotted path of key in this object.
  std::string PathOf(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
  const std::string& File() const { return file_; }

 private:
  void CheckVariations(const SettingsField& field, std::string_view key, const nlohmann::json& list) const;

  const nlohmann::json& object_;
  std::string file_;
  std::string section_;
  std::set<std::string, std::less<>> known_;
};

// The JSON type name for messages ("number", "string", ...).
std::string JsonTypeName(const nlohmann::json& value);

}  // namespace korvane_tool
