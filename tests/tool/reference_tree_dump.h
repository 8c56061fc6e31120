#pragma once

// The tree-built dumps that the streaming writers replaced (tests/tool/reference_tree_dump.cpp).

#include <string>

#include <nlohmann/json.hpp>

#include "apps/korvane/virtual_generation.h"
#include "model/virtual_map.h"
#include "physical/physical_map.h"

namespace korvane_tool::reference {

nlohmann::ordered_json StoreyJson(const DungeonGenerator::VirtualMap& map);
nlohmann::ordered_json VirtualDumpJson(const VirtualGenerationResult& result);
nlohmann::ordered_json BuiltObjectsJson(DungeonGenerator::PhysicalMap& map);
// The whole dump of the stage as the tool printed it; with builtMap the built keys too.
std::string TreeDumpText(const VirtualGenerationResult& result, const std::string& stage,
                         DungeonGenerator::PhysicalMap* builtMap);

}  // namespace korvane_tool::reference
