#pragma once

// The tool's pictures as PNG bytes (base/png_encoder.h) and written to a file atomically.

#include <filesystem>
#include <string>

#include "engine/image.h"

namespace korvane_tool {

// The PNG file's bytes; empty for an empty image.
std::string EncodePng(const engine::Image& image);
// OutputFileError when the image cannot be encoded or the file cannot be written.
void WritePng(const std::filesystem::path& path, const engine::Image& image);

}  // namespace korvane_tool
