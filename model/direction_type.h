#pragma once

// The four compass directions of the grid and None. North is +y, East is +x.

#include <cstdint>
#include <optional>
#include <string_view>

namespace DungeonGenerator {

enum class DirectionType : std::int32_t { North = 0, East = 1, South = 2, West = 3, None = 4 };

// North, East, South, West: the order every loop over directions takes.
inline constexpr DirectionType kDirections[4] = {DirectionType::North, DirectionType::East,
                                                 DirectionType::South, DirectionType::West};

// Enumerator name ("North", ...) and back; nullopt for an unknown name.
std::string_view DirectionTypeName(DirectionType dir);
std::optional<DirectionType> ParseDirectionType(std::string_view name);

}  // namespace DungeonGenerator
