#pragma once

// Building blocks for the low-poly figures of the level's actors (the key, the cauldron, the
// skeletons, the lock on the key-locked door): meshes merged from posed parts, rings, shapes
// turned about the vertical axis from a profile, and rough balls. All are centred as stated and
// carry a normal and a texture coordinate for every vertex.

#include <memory>
#include <utility>
#include <vector>

#include "engine/matrix4x4.h"
#include "engine/mesh.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace Dreadmere::FigureMeshes {

// Adds the part, moved by the transform, to the mesh.
void Append(engine::Mesh& into, const engine::Mesh& part, const engine::Matrix4x4& transform);
inline void Append(engine::Mesh& into, const engine::Mesh& part, engine::Vector3 at,
                   engine::Vector3 euler = {}) {
  Append(into, part, engine::Matrix4x4::TRS(at, engine::Quaternion::Euler(euler), engine::Vector3::One()));
}

// A ring about the Z axis in the XY plane: its centre line has the radius, its tube the
// thickness; a square tube, which reads round enough at the size of a key's bow.
std::shared_ptr<engine::Mesh> Ring(float radius, float tube, int segments = 16);

// The surface swept by the profile's points (radius, height), bottom to top, turned once about
// the Y axis: a pot, a bowl, a leg. Closed with a flat disc at the ends whose radius is above 0.
std::shared_ptr<engine::Mesh> Lathe(const std::vector<std::pair<float, float>>& profile, int sides = 16);

// A ball of the radius (a lathe of a half circle).
std::shared_ptr<engine::Mesh> Ball(float radius, int sides = 10);

}  // namespace Dreadmere::FigureMeshes
