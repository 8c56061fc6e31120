#pragma once

// The measured sizes of the built-in templates and pictures, as the table of docs/assets.md
// ("korvane assets sizes" prints it): per folder, the templates whose own mesh has the same
// bounds (what the measuring renderers read), with their 2D box shape where they have one; the
// sprites' and textures' pixel and world sizes. Measured from the registered assets, so the
// document cannot drift from the code.

#include <string>

namespace korvane_tool {

std::string BuiltInAssetSizesText();

}  // namespace korvane_tool
