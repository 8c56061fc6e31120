#pragma once

// Builders of the built-in mesh-block templates. Every piece faces East when unturned: walls,
// doors and ladders lie across the x axis (thin in x, as long as a tile in z) and stairs rise
// towards +x. The piece's position is its floor point: floors and ceilings hang below it (a
// ceiling is turned over by the renderer), everything else stands on it.

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/object_template.h"

namespace DungeonGenerator::default_assets {

// A floor slab covering one grid step; walkable, so it carries a box collider.
std::shared_ptr<engine::ObjectTemplate> MakeFloor(const std::string& name, engine::Color32 color);
// A thin slab that the renderer turns over at wall height.
std::shared_ptr<engine::ObjectTemplate> MakeCeiling(const std::string& name, engine::Color32 color);
// A wall on a passage line, from column centre to column centre.
std::shared_ptr<engine::ObjectTemplate> MakeWall(const std::string& name, engine::Color32 color);
// A square post filling the corner where walls meet.
std::shared_ptr<engine::ObjectTemplate> MakeColumn(const std::string& name, engine::Color32 color);
// A closed door of the given length across its passage.
std::shared_ptr<engine::ObjectTemplate> MakeDoor(const std::string& name, engine::Color32 color,
                                                 float length);
// A solid block filling a whole grid step up to wall height.
std::shared_ptr<engine::ObjectTemplate> MakeBlock(const std::string& name, engine::Color32 color);
// Two rails and rungs reaching the floor of the storey above.
std::shared_ptr<engine::ObjectTemplate> MakeLadder(const std::string& name, engine::Color32 color);
// A flight of steps over two grid steps, from this floor to the floor of the storey above.
std::shared_ptr<engine::ObjectTemplate> MakeStairs(const std::string& name, engine::Color32 color);
// A flat pad on the floor, marking the entrance or the exit; no collider.
std::shared_ptr<engine::ObjectTemplate> MakeMarker(const std::string& name, engine::Color32 color);
// A flat square standing for the player on 2D maps.
std::shared_ptr<engine::ObjectTemplate> MakePlayer2D(const std::string& name, engine::Color32 color);

}  // namespace DungeonGenerator::default_assets
