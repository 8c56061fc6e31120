#pragma once

// Writes what the last GUI pass drew, one command a line ("Label<TAB>Dreadmere", "Button<TAB>Start"),
// so automation can check a screen's texts without reading pixels.

#include <filesystem>
#include <vector>

#include "engine/gui.h"

namespace Dreadmere {

bool WriteGuiDump(const std::vector<engine::GuiCommand>& pass, const std::filesystem::path& file);

}  // namespace Dreadmere
