#pragma once

// The solid, lit looks of the level's pickups and hazards, made from low-poly parts so that
// they turn with their objects (scenes/figure_meshes.h):
// - the key: an upright golden key whose length lies along its object's local X axis, so that
//   the key's spin about that axis (game/key_spin.h) turns it about the world's vertical once the
//   object is stood up with KeyStandUp;
// - the cauldron: a round-bellied iron pot on three legs with a lip, a glowing green brew with
//   bubbles, and embers under it.

#include <memory>

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/quaternion.h"

namespace Dreadmere::ActorLooks {

// About 0.6 units from the tip of the blade to the top of the bow, centred on the origin.
std::shared_ptr<engine::Mesh> KeyMesh();
std::shared_ptr<engine::Material> KeyMaterial();
// The key object's rotation that makes its local X axis point up.
engine::Quaternion KeyStandUp();

// The pot, its lip and legs, standing on the origin; rim height kCauldronRimHeight.
inline constexpr float kCauldronRimHeight = 0.9f;
inline constexpr float kCauldronBrewHeight = 0.8f;
std::shared_ptr<engine::Mesh> CauldronPotMesh();
std::shared_ptr<engine::Material> CauldronPotMaterial();
// The brew's surface and its bubbles, about its own origin at the brew's height.
std::shared_ptr<engine::Mesh> CauldronBrewMesh();
std::shared_ptr<engine::Material> CauldronBrewMaterial();  // unlit: the brew glows
// A low heap of embers under the pot, about the floor.
std::shared_ptr<engine::Mesh> CauldronEmbersMesh();
std::shared_ptr<engine::Material> CauldronEmbersMaterial();  // unlit

}  // namespace Dreadmere::ActorLooks
