#pragma once

// Reads an exported GLB back with tinygltf, embedded PNG textures included, for the export tests.
// A file that does not load, or loads with a warning, fails the calling test.

#include <string>

#include <tiny_gltf.h>

namespace engine::testing {

tinygltf::Model ReadBackGlb(const std::string& glb);

}  // namespace engine::testing
