#pragma once

// Typed reads of one JSON object's fields for the settings file. Every read checks the value's
// JSON type (and range) and refuses a mismatch with a SettingsError naming the file and the
// dotted key, so a field is never set from a value of the wrong kind. Unknown keys are refused
// by RejectUnknownKeys once the known ones have been read.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace korvane_tool {

class JsonFieldReader {
 public:
  // object must outlive the reader; section is the dotted path of object ("" for the top).
  JsonFieldReader(const nlohmann::json& object, std::string file, std::string section);

  // Each Read leaves target as it is when the key is absent (the field keeps its default).
  void ReadBool(std::string_view key, bool& target);
  void ReadInt32(std::string_view key, std::int32_t& target);
  void ReadFloat(std::string_view key, float& target);
  void ReadString(std::string_view key, std::string& target);
  // An enumerator given by name; parse returns nullopt for an unknown name.
  template <class Enum, class Parse>
  void ReadEnum(std::string_view key, Enum& target, Parse parse) {
    std::string name;
    if (!ReadStringIfPresent(key, name)) return;
    const std::optional<Enum> value = parse(name);
    if (!value) Fail(key, "unknown enumerator name \"" + name + "\"");
    target = *value;
  }

  bool Has(std::string_view key) const;
  // Marks key as known without reading it (for fields validated elsewhere).
  void Accept(std::string_view key) { known_.insert(std::string(key)); }
  // Refuses the first key of the object that no Read or Accept named.
  void RejectUnknownKeys() const;

  // The dotted path of key in this object.
  std::string PathOf(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
  const std::string& File() const { return file_; }

 private:
  const nlohmann::json* Find(std::string_view key);
  bool ReadStringIfPresent(std::string_view key, std::string& target);

  const nlohmann::json& object_;
  std::string file_;
  std::string section_;
  std::set<std::string, std::less<>> known_;
};

// The JSON type name for messages ("number", "string", ...).
std::string JsonTypeName(const nlohmann::json& value);

}  // namespace korvane_tool
