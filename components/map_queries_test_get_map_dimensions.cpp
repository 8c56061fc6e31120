/*
 * Formats the storey extents reported by the driver's physical map into one text, which Update
 * sends to the log as a single entry each frame.
 */
#include "components/map_queries_test_get_map_dimensions.h"

#include "components/generator_behaviour.h"
#include "engine/log.h"
#include "physical/physical_map.h"

namespace DungeonGenerator {

std::string Test_GetMapDimensions::DimensionsText() const {
  if (!generator || !generator->physicalMap) return {};
  // The heading makes the text non-empty as soon as a map exists, so Update can take empty text to
  // mean no map.
  std::string text = "Map dimensions:";
  for (const VirtualMap::Dimensions& d : generator->physicalMap->GetMapDimensions()) {
    text += "\nStorey " + std::to_string(d.storey) + " L: " + std::to_string(d.left) +
            " R: " + std::to_string(d.right) + " B: " + std::to_string(d.bottom) +
            " T: " + std::to_string(d.top) + " DIM X: " + std::to_string(d.width_x) +
            " DIM Y: " + std::to_string(d.width_y);
  }
  return text;
}

void Test_GetMapDimensions::Update() {
  const std::string text = DimensionsText();
  if (!text.empty()) engine::Log::Info(text, this);
}

}  // namespace DungeonGenerator
