#pragma once

// What the scene object of a placed piece would show and how it would stand, read from the
// record and the template it names: the tool's writers read pieces this way, so that they write
// what the scene build of the same record would hold.

#include <string>

#include "engine/quaternion.h"
#include "engine/sprite.h"
#include "engine/vector3.h"
#include "physical/placed_piece.h"

namespace korvane_tool {

// The sprite its sprite renderer shows (the record's own, or the template's); null when the
// template has no sprite renderer or it shows none.
const engine::Sprite* ShownSprite(const DungeonGenerator::PlacedPiece& piece);
// The main texture of its mesh renderer's material (the record's own, or the template's); null
// when the template has no mesh renderer or the material has none.
const engine::Texture* ShownTexture(const DungeonGenerator::PlacedPiece& piece);
// Its local rotation, and the local Euler angles its transform reads back.
engine::Quaternion LocalRotation(const DungeonGenerator::PlacedPiece& piece);
engine::Vector3 LocalEulerAngles(const DungeonGenerator::PlacedPiece& piece);

}  // namespace korvane_tool
