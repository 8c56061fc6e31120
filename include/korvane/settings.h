#pragma once

// korvane::Settings: everything one generation is made from, as in a settings file
// (docs/dungeon-files.md). The "generator" section is typed here; the three stage sections
// (virtualMapGenerator, interpreter, physicalMap) are a kind plus named fields, set in code or read
// from JSON, and are checked against the fields their kind declares when the settings are read or
// used. Reading and checking is the korvane tool's own settings reader, so a file means the same
// to the library and to the tool, and every refusal names the source and the key.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/export.h"

namespace korvane {

// A settings file or Settings value was refused. what() reads "FILE: KEY: reason".
class KORVANE_API SettingsError : public std::runtime_error {
 public:
  SettingsError(std::string source, std::string key, const std::string& message);
  // Where the settings came from ("settings" for settings built in code).
  const std::string& Source() const { return source_; }
  // The refused key, dotted from the section ("generator.MapWidth"); empty for the whole text.
  const std::string& Key() const { return key_; }

 private:
  std::string source_;
  std::string key_;
};

enum class MapDimensions : std::int32_t { TwoDee = 0, ThreeDee = 1 };

// The "generator" section: the generation driver's own fields.
struct GeneratorSettings {
  // Grid size of every storey in floor positions, 1 to 4096 each (default 2 x 2). A storey's grid
  // of cells is 2 * size + 1 on each side: floors with the walls between and around them.
  std::int32_t MapWidth = 2;
  std::int32_t MapHeight = 2;
  // The seed used when useSeed is true; otherwise a fresh 32-bit seed is drawn from the system's
  // entropy source and reported by the dungeon (Dungeon::Seed). The source takes the 32 bits: a
  // settings file may give the seed signed or unsigned (-3 and 4294967293 are one seed).
  std::int32_t seed = 0;
  bool useSeed = false;
  // TwoDee: a flat map; ThreeDee: pieces with height, storeys stacked.
  MapDimensions mapDimensionsType = MapDimensions::TwoDee;
  // 0 to 64 storeys (default 1); MapWidth x MapHeight x numberOfStoreys at most
  // Limits::maxFloorPositions.
  std::int32_t numberOfStoreys = 1;
  // Storeys joined by stairs and ladders.
  bool multiStorey = false;
  // Log the time each stage took.
  bool printTimings = false;
};

// Bounds on the work of one generation. The floor-position cap is a default that a program may
// raise; every other limit is absolute, far beyond any real dungeon (docs/settings-reference.md).
struct Limits {
  // MapWidth x MapHeight x numberOfStoreys at most this (about 100 bytes of memory each); at most
  // 1,073,741,824 makes sense (64 storeys of 4096 x 4096).
  std::int64_t maxFloorPositions = 1048576;
};

// One variation entry of a renderer's list: a resource path (or sprite name), or none, and its
// relative weight.
struct Variation {
  std::optional<std::string> choice;
  std::int32_t weight = 1;
};

// A stage section: the component kind and the fields set on it. Fields that are not set keep the
// component's construction default (docs/dungeon-files.md lists kinds and fields).
class KORVANE_API Section {
 public:
  Section();
  explicit Section(std::string kind);
  Section(const Section& other);
  Section& operator=(const Section& other);
  Section(Section&&) noexcept;
  Section& operator=(Section&&) noexcept;
  ~Section();

  // "Digging", "Standard", "Meshes3D", ...
  const std::string& Kind() const;

  // Each sets one field and returns the section, so settings read like a file.
  Section& Set(std::string_view key, bool value);
  Section& Set(std::string_view key, std::int32_t value);
  Section& Set(std::string_view key, float value);
  Section& Set(std::string_view key, double value) { return Set(key, static_cast<float>(value)); }
  // A string field or an enumerator given by name.
  Section& Set(std::string_view key, std::string_view value);
  Section& Set(std::string_view key, const char* value) { return Set(key, std::string_view(value)); }
  Section& Set(std::string_view key, const std::vector<Variation>& variations);

  // As Set, but the value is checked at once against the field its kind declares (FieldsOf in
  // korvane/fields.h): SettingsError naming the dotted key ("virtualMapGenerator.maxRooms") for a
  // key the kind has not, a value of another type, out of the field's range, or an unknown
  // enumerator; the section is left as it was. The kind must be set first (SettingsError with the
  // key "kind" otherwise). Set checks nothing until the settings are read or used.
  Section& SetChecked(std::string_view key, bool value);
  Section& SetChecked(std::string_view key, std::int32_t value);
  Section& SetChecked(std::string_view key, float value);
  Section& SetChecked(std::string_view key, double value) {
    return SetChecked(key, static_cast<float>(value));
  }
  Section& SetChecked(std::string_view key, std::string_view value);
  Section& SetChecked(std::string_view key, const char* value) {
    return SetChecked(key, std::string_view(value));
  }
  Section& SetChecked(std::string_view key, const std::vector<Variation>& variations);

  // The names of the fields that are set, in the order they were set (kind excluded).
  std::vector<std::string> Keys() const;
  // The field's value as JSON text ("true", "12", "\"XZ\""), empty when it is not set.
  std::string ValueText(std::string_view key) const;

  // The library's own storage of the fields; opaque to users.
  struct Fields;

 private:
  friend struct SectionAccess;
  std::unique_ptr<Fields> fields_;
};

struct KORVANE_API Settings {
  // Names these settings in error messages: the file they were read from, or "settings".
  std::string source = "settings";
  GeneratorSettings generator;
  // Digging or BSP. Without it nothing can be generated.
  std::optional<Section> virtualMapGenerator;
  // Standard, TileMap or Section; needed to interpret.
  std::optional<Section> interpreter;
  // Meshes3D, Sprites2D, Sprites3D, Templates2D, TemplateSections or TemplateOrientedSections;
  // needed to build.
  std::optional<Section> physicalMap;
  // What the settings are held to whenever they are read, checked or used.
  Limits limits;

  // Reads settings JSON; source names it in errors. SettingsError for an unknown key, a wrong type,
  // an unknown kind or enumerator, or a size beyond the limits (kept in the result's limits).
  static Settings FromJson(std::string_view text, std::string source = "settings", Limits limits = {});
  static Settings FromFile(const std::filesystem::path& path, Limits limits = {});
  // The settings JSON; FromJson(ToJson()) gives equal settings.
  std::string ToJson() const;
  // Checks everything FromJson checks; SettingsError naming the key.
  void Check() const;
};

}  // namespace korvane
