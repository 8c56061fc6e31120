/*
 * Formats the room extents reported by the driver's physical map into one text, which Start logs
 * once, so later dungeons are not reported by it.
 */
#include "components/map_queries_test_get_room_dimensions.h"

#include "components/generator_behaviour.h"
#include "engine/log.h"
#include "physical/physical_map.h"

namespace DungeonGenerator {

std::string Test_GetRoomDimensions::DimensionsText() const {
  if (!generator || !generator->physicalMap) return {};
  std::string text = "Room dimensions:";
  int index = 0;
  for (const VirtualRoom::Dimensions& d : generator->physicalMap->GetAllRoomDimensions()) {
    // The number is the room's position in the returned list, counted from 0 and not restarted per
    // storey.
    text += "\nRoom " + std::to_string(index++) + " X: " + std::to_string(d.start_x) +
            " Y: " + std::to_string(d.start_y) + " DIM X: " + std::to_string(d.width_x) +
            " DIM Y: " + std::to_string(d.width_y) + " STOREY: " + std::to_string(d.storey);
  }
  return text;
}

void Test_GetRoomDimensions::Start() {
  const std::string text = DimensionsText();
  if (!text.empty()) engine::Log::Info(text, this);
}

}  // namespace DungeonGenerator
