#pragma once

// The generation driver's settings as the tool reads them from the "generator" section: the
// same fields, names and defaults as the driver component's.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane_tool {

enum class MapDimensionsType : std::int32_t { TWO_DEE = 0, THREE_DEE = 1 };

constexpr std::optional<MapDimensionsType> ParseMapDimensionsType(std::string_view name) {
  if (name == "TWO_DEE") return MapDimensionsType::TWO_DEE;
  if (name == "THREE_DEE") return MapDimensionsType::THREE_DEE;
  return std::nullopt;
}

struct DriverSettings {
  // In floor positions.
  std::int32_t MapWidth = 2;
  std::int32_t MapHeight = 2;
  std::int32_t seed = 0;
  bool useSeed = false;
  MapDimensionsType mapDimensionsType = MapDimensionsType::TWO_DEE;
  std::int32_t numberOfStoreys = 1;
  bool multiStorey = false;
  bool printTimings = false;
};

}  // namespace korvane_tool
