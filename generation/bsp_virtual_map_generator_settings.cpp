#include "generation/bsp_virtual_map_generator_settings.h"

#include <sstream>
#include <string_view>

namespace DungeonGenerator {

namespace {

// Clamps a fraction into 0 to 1 (a value that is not a number counts as below 0) and warns with
// the field's name when it had to.
void ClampFraction(float& value, std::string_view field, const base::LogContext* context) {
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
  base::Log::Warning(text.str(), context);
  value = clamped;
}

}  // namespace

void BSPPartitionSettings::ClampFractions(const base::LogContext* context) {
  ClampFraction(splitRange, "splitRange", context);
  ClampFraction(roomSizeMinRange, "roomSizeMinRange", context);
  ClampFraction(roomSizeMaxRange, "roomSizeMaxRange", context);
}

}  // namespace DungeonGenerator
