/*
 * Converts directions to their names and back; the table order must match the enumerator values 0
 * to 4.
 */
#include "model/direction_type.h"

namespace DungeonGenerator {

namespace {
constexpr std::string_view kNames[] = {"North", "East", "South", "West", "None"};
}

std::string_view DirectionTypeName(DirectionType dir) {
  const auto i = static_cast<std::int32_t>(dir);
  // Values outside the table share the name of the real None, 4.
  if (i < 0 || i > 4) return "None";
  return kNames[i];
}

std::optional<DirectionType> ParseDirectionType(std::string_view name) {
  for (std::int32_t i = 0; i < 5; ++i) {
    if (kNames[i] == name) return static_cast<DirectionType>(i);
  }
  return std::nullopt;
}

}  // namespace DungeonGenerator
