#include <fstream>
#include <sstream>

#include "apps/korvane/settings_file.h"
#include "apps/korvane/settings_schema.h"
#include "korvane/fields.h"
#include "library/internal.h"
#include "library/settings/json_field_reader.h"
#include "library/settings/settings_error.h"

namespace korvane {

using nlohmann::ordered_json;

SettingsError::SettingsError(std::string source, std::string key, const std::string& message)
    : std::runtime_error(message), source_(std::move(source)), key_(std::move(key)) {}

// ---- Section ----

Section::Section() : fields_(std::make_unique<Fields>()) {}
Section::Section(std::string kind) : Section() {
  fields_->kind = kind;
  // The kind lives in both places, and the copy above has to come first because this line moves
  // the string away.
  fields_->json["kind"] = std::move(kind);
}
// Copies are deep, so changing one section never shows in another. The source must still own its
// Fields, which a moved-from section does not.
Section::Section(const Section& other) : fields_(std::make_unique<Fields>(*other.fields_)) {}
Section& Section::operator=(const Section& other) {
  if (this != &other) fields_ = std::make_unique<Fields>(*other.fields_);
  return *this;
}
// The moves and the destructor are defaulted here because Fields is a complete type in this file.
Section::Section(Section&&) noexcept = default;
Section& Section::operator=(Section&&) noexcept = default;
Section::~Section() = default;

const std::string& Section::Kind() const { return fields_->kind; }

Section& Section::Set(std::string_view key, bool value) {
  fields_->json[std::string(key)] = value;
  return *this;
}
Section& Section::Set(std::string_view key, std::int32_t value) {
  fields_->json[std::string(key)] = value;
  return *this;
}
Section& Section::Set(std::string_view key, float value) {
  // JSON numbers are stored as double, so 0.1f is later written as 0.10000000149011612.
  fields_->json[std::string(key)] = value;
  return *this;
}
Section& Section::Set(std::string_view key, std::string_view value) {
  fields_->json[std::string(key)] = std::string(value);
  // Keeps the copy in step with the JSON, since the checked setters look up the field table by the
  // copy.
  if (key == "kind") fields_->kind = std::string(value);
  return *this;
}
namespace {

ordered_json VariationsJson(const std::vector<Variation>& variations) {
  ordered_json list = ordered_json::array();
  for (const Variation& v : variations) {
    ordered_json entry;
    // A variation without a choice gets an explicit null, so each entry has both keys.
    entry["choice"] = v.choice ? ordered_json(*v.choice) : ordered_json(nullptr);
    entry["weight"] = v.weight;
    list.push_back(std::move(entry));
  }
  return list;
}

// Refuses value for key unless the field table of kind has that field and accepts the value.
void CheckAgainstKind(const std::string& kind, std::string_view key, const ordered_json& value) {
  const std::string section = SectionOfKind(kind);
  if (section.empty())
    throw SettingsError(
        "settings", "kind",
        "settings: key \"kind\": " +
            (kind.empty() ? std::string("not set: it names the fields a value is checked against")
                          : "unknown kind " + korvane_tool::QuotedText(kind)));
  // An object with this one key lets the reader judge the single value without the rest of the
  // section.
  nlohmann::json one = nlohmann::json::object();
  one[std::string(key)] = value;
  korvane_tool::JsonFieldReader reader(one, "settings", section);
  try {
    // The lookup result is dereferenced directly: a kind that SectionOfKind places in a section
    // must also have a component there.
    reader.CheckAgainst(*korvane_tool::FindSettingsComponent(section, kind));
  } catch (const korvane_tool::SettingsError& e) {
    throw SettingsError(e.File(), e.Key(), e.what());
  }
}

}  // namespace

Section& Section::Set(std::string_view key, const std::vector<Variation>& variations) {
  fields_->json[std::string(key)] = VariationsJson(variations);
  return *this;
}

Section& Section::SetChecked(std::string_view key, bool value) {
  // The check throws before anything is stored, so a refused value leaves the section as it was.
  // The other checked setters keep the same order.
  CheckAgainstKind(fields_->kind, key, value);
  return Set(key, value);
}
Section& Section::SetChecked(std::string_view key, std::int32_t value) {
  CheckAgainstKind(fields_->kind, key, value);
  return Set(key, value);
}
Section& Section::SetChecked(std::string_view key, float value) {
  CheckAgainstKind(fields_->kind, key, value);
  return Set(key, value);
}
Section& Section::SetChecked(std::string_view key, std::string_view value) {
  // The kind is what selects the field table, so it is tested only for being known. Fields that
  // are already set stay and are not checked against the new kind.
  if (key == "kind") {
    if (SectionOfKind(value).empty())
      throw SettingsError("settings", "kind",
                          "settings: key \"kind\": unknown kind " + korvane_tool::QuotedText(value));
    return Set(key, value);
  }
  CheckAgainstKind(fields_->kind, key, std::string(value));
  return Set(key, value);
}
Section& Section::SetChecked(std::string_view key, const std::vector<Variation>& variations) {
  CheckAgainstKind(fields_->kind, key, VariationsJson(variations));
  return Set(key, variations);
}

std::vector<std::string> Section::Keys() const {
  std::vector<std::string> keys;
  // Keys come in the order they were first set; setting one again keeps its place.
  for (const auto& [key, value] : fields_->json.items())
    if (key != "kind") keys.push_back(key);
  return keys;
}

std::string Section::ValueText(std::string_view key) const {
  const auto at = fields_->json.find(std::string(key));
  // The text is JSON, so a string value comes with its quotes. An empty result therefore means a
  // missing key, as an empty string value gives two quote characters.
  return at == fields_->json.end() ? std::string() : at->dump();
}

Section SectionAccess::FromJson(const ordered_json& json) {
  Section s;
  s.fields_->json = json;
  // Without a string under "kind" the copy stays empty, while the JSON is still taken over whole.
  if (const auto kind = json.find("kind"); kind != json.end() && kind->is_string())
    s.fields_->kind = kind->get<std::string>();
  return s;
}

// ---- Settings ----

namespace {

std::string DimensionsName(MapDimensions d) { return d == MapDimensions::ThreeDee ? "THREE_DEE" : "TWO_DEE"; }

SettingsError Translate(const korvane_tool::SettingsError& e) {
  return SettingsError(e.File(), e.Key(), e.what());
}

}  // namespace

korvane_tool::ToolSettings ToToolSettings(const Settings& settings) {
  try {
    return korvane_tool::ParseSettings(settings.ToJson(), settings.source, {},
                                       korvane_tool::WorkLimits{settings.limits.maxFloorPositions});
  } catch (const korvane_tool::SettingsError& e) {
    throw Translate(e);
  }
}

Settings Settings::FromJson(std::string_view text, std::string source, Limits limits) {
  korvane_tool::ToolSettings checked;
  try {
    // The tool's reader checks every key; what it accepts is taken over as written. It may read
    // the asset registry, which a build on another thread fills.
    std::lock_guard<std::mutex> lock(AssetRegistryMutex());
    checked =
        korvane_tool::ParseSettings(text, source, {}, korvane_tool::WorkLimits{limits.maxFloorPositions});
  } catch (const korvane_tool::SettingsError& e) {
    throw Translate(e);
  }
  const ordered_json json = ordered_json::parse(text);
  Settings s;
  s.source = std::move(source);
  s.limits = limits;
  const DungeonGenerator::GenerationSettings& g = checked.generator;
  s.generator.MapWidth = g.MapWidth;
  s.generator.MapHeight = g.MapHeight;
  s.generator.seed = g.seed;
  s.generator.useSeed = g.useSeed;
  s.generator.mapDimensionsType = g.mapDimensionsType == DungeonGenerator::MapDimensionsType::THREE_DEE
                                      ? MapDimensions::ThreeDee
                                      : MapDimensions::TwoDee;
  s.generator.numberOfStoreys = g.numberOfStoreys;
  s.generator.multiStorey = g.multiStorey;
  s.generator.printTimings = g.printTimings;
  if (json.contains("virtualMapGenerator"))
    s.virtualMapGenerator = SectionAccess::FromJson(json["virtualMapGenerator"]);
  if (json.contains("interpreter")) s.interpreter = SectionAccess::FromJson(json["interpreter"]);
  if (json.contains("physicalMap")) s.physicalMap = SectionAccess::FromJson(json["physicalMap"]);
  return s;
}

Settings Settings::FromFile(const std::filesystem::path& path, Limits limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError(path.string(), "", path.string() + ": cannot be read");
  // The tool's reader, with its size limit: an endless source is not read for ever.
  std::string text;
  try {
    text = korvane_tool::ReadSettingsText(in, path.string());
  } catch (const korvane_tool::SettingsError& e) {
    throw SettingsError(e.File(), e.Key(), e.what());
  }
  return FromJson(text, path.string(), limits);
}

std::string Settings::ToJson() const {
  ordered_json json;
  // The members of an ordered_json sit in a vector, so adding a section below can move them: g
  // must not be used after that point.
  ordered_json& g = json["generator"];
  g["MapWidth"] = generator.MapWidth;
  g["MapHeight"] = generator.MapHeight;
  g["seed"] = generator.seed;
  g["useSeed"] = generator.useSeed;
  g["mapDimensionsType"] = DimensionsName(generator.mapDimensionsType);
  g["numberOfStoreys"] = generator.numberOfStoreys;
  g["multiStorey"] = generator.multiStorey;
  g["printTimings"] = generator.printTimings;
  if (virtualMapGenerator) json["virtualMapGenerator"] = SectionAccess::Json(*virtualMapGenerator);
  if (interpreter) json["interpreter"] = SectionAccess::Json(*interpreter);
  if (physicalMap) json["physicalMap"] = SectionAccess::Json(*physicalMap);
  return json.dump(2) + "\n";
}

void Settings::Check() const {
  Guarded([&](std::vector<engine::LogEntry>&) { ReadToolSettings(*this); });
}

// Works on a copy, so the caller's settings keep their own seed. A seed of 3000000000 is stored as
// -1294967296, which has the same 32 bits.
Settings PinnedSettings(const Settings& settings, std::uint32_t seed) {
  Settings pinned = settings;
  pinned.generator.useSeed = true;
  // The source takes the seed as signed and uses its bits as they are, so this gives the same draws.
  pinned.generator.seed = static_cast<std::int32_t>(seed);
  return pinned;
}

}  // namespace korvane
