#include "apps/korvane/settings_file.h"

#include <stdexcept>
#include <typeinfo>
#include <variant>

#include <nlohmann/json.hpp>

#include "apps/korvane/settings_schema.h"
#include "library/settings/json_field_reader.h"
#include "library/settings/settings_error.h"
#include "library/settings/settings_limits.h"
#include "library/settings/strict_json.h"
#include "library/settings/work_limits.h"

namespace korvane_tool {
namespace {

// The caller must have made sure that name exists, since a missing key would raise the JSON
// library's own exception. The result refers into root and lasts no longer than it.
const nlohmann::json& SectionObject(const nlohmann::json& root, const std::string& name,
                                    const std::string& file) {
  const nlohmann::json& section = root.at(name);
  if (!section.is_object())
    throw SettingsError(file, name, "expected an object, found " + JsonTypeName(section));
  return section;
}

// The section's kind settings read into the alternative of Variant whose struct they are bound to.
template <class Variant, std::size_t I = 0>
Variant ReadKindSettings(const SettingsKind& kind, const nlohmann::json& section, const std::string& file) {
  if constexpr (I == std::variant_size_v<Variant>) {
    throw std::logic_error("the settings of " + kind.section + " " + kind.kind + " have no plain struct");
  } else {
    using S = std::variant_alternative_t<I, Variant>;
    if (kind.settingsType == typeid(S)) return Variant(ReadSettingsAs<S>(kind, section, file));
    return ReadKindSettings<Variant, I + 1>(kind, section, file);
  }
}

template <class Variant>
PlainStageSection<Variant> ReadPlainSection(const SettingsKind& kind, const nlohmann::json& section,
                                            const std::string& file) {
  return {kind.kind, ReadKindSettings<Variant>(kind, section, file)};
}

}  // namespace

VirtualMapGeneratorSection& RequireVirtualMapGenerator(ToolSettings& settings) {
  if (!settings.virtualMapGenerator) {
    throw SettingsError(settings.file, "virtualMapGenerator",
                        "missing: generating a dungeon needs this section (Digging or BSP)");
  }
  return *settings.virtualMapGenerator;
}

ToolSettings ParseSettings(std::string_view text, const std::string& file, const AssetPathPolicy& assetPaths,
                           const WorkLimits& limits) {
  const nlohmann::json root = ParseStrictJson(text, file);
  if (!root.is_object())
    throw SettingsError(file, "", "expected one JSON object, found " + JsonTypeName(root));

  ToolSettings settings;
  settings.file = file;

  JsonFieldReader top(root, file, "");
  // The stage sections, and the asset manifest that their variation lists may name.
  std::vector<std::string> keys = SettingsSections();
  keys.push_back("assets");
  for (const std::string& key : keys) top.Accept(key);
  top.RejectUnknownKeys(keys);
  if (root.contains("assets")) {
    const nlohmann::json& assets = root["assets"];
    if (!assets.is_string())
      throw SettingsError(file, "assets",
                          "expected the asset manifest's file name, found " + JsonTypeName(assets));
    const std::string named = assets.get<std::string>();
    if (assetPaths.onlyManifest && assetPaths.onlyManifest->empty()) {
      throw SettingsError(file, "assets",
                          "the workbench reads no asset manifest named in posted settings; start "
                          "\"korvane serve\" with a settings file that names it");
    }
    if (assetPaths.onlyManifest && named != *assetPaths.onlyManifest) {
      throw SettingsError(file, "assets",
                          "the workbench reads only \"" + *assetPaths.onlyManifest +
                              "\", the asset manifest of the settings file it was started with");
    }
    const std::filesystem::path folder = assetPaths.settingsFolder.empty()
                                             ? std::filesystem::path(file).parent_path()
                                             : assetPaths.settingsFolder;
    RegisterAssetManifest(ResolveNamedFile(folder, named, assetPaths, file, "assets"), assetPaths);
  }

  // Every section is checked before any is read.
  const SettingsComponent& generator = *FindSettingsComponent("generator", "");
  const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& generatorSection =
      root.contains("generator") ? SectionObject(root, "generator", file) : empty;
  JsonFieldReader(generatorSection, file, "generator").CheckAgainst(generator);
  const SettingsComponent* virtualMapGenerator = nullptr;
  if (root.contains("virtualMapGenerator"))
    virtualMapGenerator = &CheckStageSection(root.at("virtualMapGenerator"), "virtualMapGenerator", file);
  const SettingsComponent* interpreter = nullptr;
  if (root.contains("interpreter"))
    interpreter = &CheckStageSection(root.at("interpreter"), "interpreter", file);
  if (root.contains("physicalMap"))
    settings.physicalMap = ReadPhysicalMapSection(root.at("physicalMap"), file);
  CheckSettingsLimits(root, file, limits);

  settings.generator =
      ReadSettingsAs<DungeonGenerator::GenerationSettings>(generator, generatorSection, file);
  if (virtualMapGenerator) {
    settings.virtualMapGenerator = ReadPlainSection<DungeonGenerator::VirtualMapGeneratorKindSettings>(
        *virtualMapGenerator, root.at("virtualMapGenerator"), file);
  }
  if (interpreter) {
    settings.interpreter = ReadPlainSection<DungeonGenerator::InterpreterKindSettings>(
        *interpreter, root.at("interpreter"), file);
  }
  return settings;
}

ToolSettings ReadSettingsFile(const std::filesystem::path& path, const AssetPathPolicy& assetPaths,
                              const WorkLimits& limits) {
  const SettingsFileText read = ReadSettingsFileText(path);
  return ParseSettings(read.text, read.file, assetPaths, limits);
}

}  // namespace korvane_tool
