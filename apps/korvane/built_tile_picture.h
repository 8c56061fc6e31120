#pragma once

// A top-down picture of a built flat map (2D sprites, textured quads, 2D templates): every built
// tile drawn with the pixels of its own sprite or texture, at its built position and turned as it
// was built, lower tiles first so walls and doors lie over the floors beneath them. Zones are laid
// side by side like the storeys of the other pictures (zone 0 on the left), north up; the sprite
// renderers file every storey in zone 0, so their storeys lie on top of each other there, as in
// the built scene. A tile without a picture is filled with its piece kind's colour.

#include <memory>
#include <vector>

#include "apps/korvane/built_map.h"
#include "engine/image.h"
#include "model/virtual_map.h"
#include "physical/physical_map.h"

namespace korvane_tool {

// True for the renderers whose pieces this picture draws; the others get the piece picture.
bool IsFlatTileMap(const DungeonGenerator::PhysicalMap& map);

// The largest tile size (1 to 16 pixels) that keeps the picture within maxSide pixels.
int PixelsPerTileFor(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                     int maxSide = 4096);

// storeys give the panels' sizes in grid cells; one grid step of the map is one tile.
engine::Image RenderBuiltTiles(const BuiltMap& built,
                               const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                               int pixelsPerTile);

}  // namespace korvane_tool
