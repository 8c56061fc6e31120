#pragma once

// Shared by the built-map glTF tests: the renderers and the small dungeon they export, and a GLB
// split into its parsed JSON chunk and its binary chunk.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace korvane_tool::glb_test {

// Two storeys with a room, doors, an entrance and an exit, for the interpreter and renderer.
std::string BuiltGlbSettingsText(const std::string& interpreter, const std::string& renderer);

// Every renderer kind, with the interpreter it builds from: the parameters of the tests that
// export each one, named by the renderer.
using RendererCase = std::pair<const char*, const char*>;
inline const std::vector<RendererCase> kEveryRenderer{
    {"Standard", "Meshes3D"},   {"TileMap", "Sprites2D"},        {"TileMap", "Sprites3D"},
    {"TileMap", "Templates2D"}, {"Section", "TemplateSections"}, {"Section", "TemplateOrientedSections"}};
inline std::string RendererCaseName(const ::testing::TestParamInfo<RendererCase>& info) {
  return info.param.second;
}

struct GlbChunks {
  nlohmann::json document;
  std::string binary;
};

// Checks the header's magic and length (failing the calling test otherwise).
GlbChunks SplitGlb(const std::string& glb);

}  // namespace korvane_tool::glb_test
