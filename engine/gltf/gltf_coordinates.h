#pragma once

// Conversion from the engine's coordinates to glTF's.
//
// The engine is left-handed (X right, Y up, Z forward); glTF is right-handed with Y up and +Z
// towards the viewer. Mirroring through the XY plane (z -> -z) maps one onto the other:
// - positions, vertex positions and normals negate Z;
// - a rotation R becomes M R M with M the mirror; for a quaternion (x, y, z, w) that is
//   (-x, -y, z, w): the axis mirrors and the turn reverses sense;
// - scales stay as they are;
// - triangles are clockwise seen from the front in the engine and counter-clockwise in glTF;
//   the mirror alone keeps what a viewer sees, so the winding is reversed;
// - texture coordinates have v = 0 at the image's bottom row in the engine and at its top row in
//   glTF, so v becomes 1 - v.

#include <array>
#include <cstdint>

#include "engine/image.h"
#include "engine/quaternion.h"
#include "engine/vector2.h"
#include "engine/vector3.h"

namespace engine::gltf_coordinates {

inline Vector3 Position(Vector3 p) { return {p.x, p.y, -p.z}; }
inline Vector3 Direction(Vector3 d) { return {d.x, d.y, -d.z}; }
inline Quaternion Rotation(const Quaternion& q) { return Quaternion{-q.x, -q.y, q.z, q.w}.Normalized(); }
inline Vector2 TextureCoordinate(Vector2 uv) { return {uv.x, 1.0f - uv.y}; }
// One triangle's indices in glTF's winding.
inline std::array<std::uint32_t, 3> Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  return {a, c, b};
}

// glTF colour factors are linear; the engine's colours are the sRGB values it draws.
float ColorChannelToLinear(std::uint8_t srgb);
std::array<double, 4> ColorFactor(Color32 color);

}  // namespace engine::gltf_coordinates
