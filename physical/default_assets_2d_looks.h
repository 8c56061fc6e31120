#pragma once

// The pictures of the built-in tiles: one small image per kind of piece, drawn by code. Shaped
// kinds show their shape as the unturned piece has it (the renderers turn tiles by orientation):
// a corridor dead end is open at the top, a straight runs top to bottom, a bend opens top and
// right, a junction is closed at the top; wall joints show their arms the same way.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/image.h"

namespace DungeonGenerator::default_assets_2d {

// Side bits of a shape, as seen on the unturned tile: top is North.
inline constexpr std::uint8_t kNorth = 1;
inline constexpr std::uint8_t kEast = 2;
inline constexpr std::uint8_t kSouth = 4;
inline constexpr std::uint8_t kWest = 8;
inline constexpr std::uint8_t kAllSides = kNorth | kEast | kSouth | kWest;

// Pixels per side of every tile picture.
inline constexpr int kLookPixels = 16;

enum class LookPattern {
  Plain,   // a floor: flat colour with a faint edge
  Path,    // a corridor floor with a lighter path from the centre to each open side
  Arms,    // a wall joint: a post with an arm towards each attached side
  Edges,   // a room floor with a wall edge along each closed side
  Bricks,  // a wall
  Post,    // a free-standing column
  Door,    // planks in a frame
  Rock,    // speckled stone
};

struct Look {
  std::string_view name;
  engine::Color32 base;
  engine::Color32 accent;
  LookPattern pattern;
  std::uint8_t sides;
};

// Every look the built-in assets use, named as the renderers' default lists name them.
std::span<const Look> Looks();
// The picture of a look, kLookPixels square.
engine::Image DrawLook(const Look& look);

}  // namespace DungeonGenerator::default_assets_2d
