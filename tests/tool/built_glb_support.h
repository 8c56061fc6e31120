#pragma once

// Shared by the built-map glTF tests: the small dungeon they export, and a GLB split into its
// parsed JSON chunk and its binary chunk.

#include <string>

#include <nlohmann/json.hpp>

namespace korvane_tool::glb_test {

// Two storeys with a room, doors, an entrance and an exit, for the interpreter and renderer.
std::string BuiltGlbSettingsText(const std::string& interpreter, const std::string& renderer);

struct GlbChunks {
  nlohmann::json document;
  std::string binary;
};

// Checks the header's magic and length (failing the calling test otherwise).
GlbChunks SplitGlb(const std::string& glb);

}  // namespace korvane_tool::glb_test
