#include "components/bsp_virtual_map_generator_behaviour.h"

#include <sstream>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace DungeonGenerator {

namespace {

// Clamps a fraction setting into 0 to 1 (a value that is not a number counts as below 0) and
// warns with the field's name when it had to.
void ClampFraction(float& value, std::string_view field, const engine::LogContext* context) {
  float clamped = value;
  if (!(value >= 0.0f)) {
    clamped = 0.0f;
  } else if (value > 1.0f) {
    clamped = 1.0f;
  } else {
    return;
  }
  std::ostringstream text;
  text << field << " " << value << " is outside 0 to 1; clamped to " << clamped << ".";
  engine::Log::Warning(text.str(), context);
  value = clamped;
}

}  // namespace

void BSPVirtualMapGeneratorBehaviour::InitialiseInstance() {
  if (!virtualMapGenerator) virtualMapGenerator.emplace();
  BSPVirtualMapGenerator& generator = *virtualMapGenerator;
  generator.nSplits = nSplits;
  generator.splitRange = splitRange;
  generator.roomSizeMinRange = roomSizeMinRange;
  generator.roomSizeMaxRange = roomSizeMaxRange;
  generator.maxCorridorWidth = maxCorridorWidth;
  VirtualMapGeneratorBehaviourOf<BSPVirtualMapGenerator>::InitialiseInstance();
}

void BSPVirtualMapGeneratorBehaviour::ForceCommonSenseOptions() {
  VirtualMapGeneratorBehaviourOf<BSPVirtualMapGenerator>::ForceCommonSenseOptions();
  ClampFraction(splitRange, "splitRange", this);
  ClampFraction(roomSizeMinRange, "roomSizeMinRange", this);
  ClampFraction(roomSizeMaxRange, "roomSizeMaxRange", this);
}

}  // namespace DungeonGenerator
