#pragma once

// The kinds whose settings are plain structs, in file order: the generator section
// (GenerationSettings), each virtual map generator kind (generation/*_settings.h) and each
// interpreter kind (interpretation/*_settings.h), with every field, bound, limit and meaning.

#include <string_view>
#include <vector>

#include "library/settings/settings_fields.h"

namespace korvane_tool {

const std::vector<SettingsKind>& PlainSettingsKinds();
// nullptr when section or kind is not among them; the generator's kind is "".
const SettingsKind* FindPlainSettingsKind(std::string_view section, std::string_view kind);

}  // namespace korvane_tool
