#pragma once

// Integer positions in a storey's virtual map grid (x column, y row) and real-valued positions.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace DungeonGenerator {

struct CellLocation {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr CellLocation() = default;
  constexpr CellLocation(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

  // (-1, -1): the absence of a location.
  static const CellLocation INVALID;

  // True unless either coordinate is -1: (-2, -2) counts as valid.
  constexpr bool isValid() const { return x != -1 && y != -1; }
  constexpr bool Equals(const CellLocation& other) const { return *this == other; }
  // x XOR y; (3,3) and (0,0) share a hash.
  constexpr std::int32_t GetHashCode() const { return x ^ y; }
  // "(x,y)", no blanks.
  std::string ToString() const;

  friend constexpr bool operator==(const CellLocation&, const CellLocation&) = default;
};

inline constexpr CellLocation CellLocation::INVALID{-1, -1};

// A position in world units: half the grid coordinates, with its storey.
struct MetricLocation {
  float x = 0.0f;
  float y = 0.0f;
  std::int32_t storey = 0;

  friend constexpr bool operator==(const MetricLocation&, const MetricLocation&) = default;
};

}  // namespace DungeonGenerator

template <>
struct std::hash<DungeonGenerator::CellLocation> {
  std::size_t operator()(const DungeonGenerator::CellLocation& l) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(l.GetHashCode()));
  }
};
