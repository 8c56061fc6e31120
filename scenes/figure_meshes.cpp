/*
 * Generates low-poly meshes from a few numbers and merges them into larger ones. Ring and Lathe
 * emit their surfaces through Quad, Lathe adds end caps through Disc, and Ball is a Lathe over a
 * half circle. Append joins finished parts into one mesh. Vertices, normals and uvs grow in step
 * throughout, because one index addresses all three.
 */
#include "scenes/figure_meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Dreadmere::FigureMeshes {

namespace {

using engine::Vector3;

// Adds four vertices of its own, never shared with neighbours, so that adjoining faces can keep
// different normals and a hard edge. The triangles are a, b, c and a, c, d, so the caller's corner
// order sets the winding.
void Quad(engine::Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 na, Vector3 nb, Vector3 nc,
          Vector3 nd) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {na, nb, nc, nd});
  m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A fan around a centre vertex: 20 sides give 22 vertices and 20 triangles.
void Disc(engine::Mesh& m, float radius, float y, int sides, bool up) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  const Vector3 n{0, up ? 1.0f : -1.0f, 0};
  m.vertices.push_back({0, y, 0});
  m.normals.push_back(n);
  m.uvs.push_back({0.5f, 0.5f});
  // Runs to sides inclusive, repeating the first rim point at the end, so that p0 + 1 below needs
  // no wrap-around.
  for (int i = 0; i <= sides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    m.vertices.push_back({radius * std::sin(a), y, radius * std::cos(a)});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int i = 0; i < sides; ++i) {
    const std::uint32_t p0 = centre + 1 + static_cast<std::uint32_t>(i), p1 = p0 + 1;
    // The rim corners swap for a downward disc, so that the winding turns over along with the
    // normal.
    if (up)
      m.indices.insert(m.indices.end(), {centre, p0, p1});
    else
      m.indices.insert(m.indices.end(), {centre, p1, p0});
  }
}

}  // namespace

// Copies part into the target through the transform. The two must be different meshes: appending a
// mesh to itself would lengthen the list being walked and never end.
void Append(engine::Mesh& into, const engine::Mesh& part, const engine::Matrix4x4& transform) {
  // Taken before any vertex is added; part's indices count from 0 and are shifted by this much.
  const auto base = static_cast<std::uint32_t>(into.vertices.size());
  for (std::size_t i = 0; i < part.vertices.size(); ++i) {
    into.vertices.push_back(transform.MultiplyPoint(part.vertices[i]));
    // Normals go through the same matrix as the points and are brought back to length 1 below,
    // which suits rotations and uniform scales; an uneven scale would tilt them. A missing or zero
    // normal becomes straight up.
    const Vector3 n = i < part.normals.size() ? transform.MultiplyVector(part.normals[i]) : Vector3{0, 1, 0};
    const float length = n.Magnitude();
    into.normals.push_back(length > 0 ? n * (1.0f / length) : Vector3{0, 1, 0});
    into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : engine::Vector2{});
  }
  for (std::uint32_t index : part.indices) into.indices.push_back(base + index);
}

std::shared_ptr<engine::Mesh> Ring(float radius, float tube, int segments) {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "Ring";
  segments = std::max(3, segments);
  const float h = tube * 0.5f;
  // The section is a square of side tube centred on radius: 0.085 and 0.035 give 0.0675 to 0.1025.
  // A tube too thick for its radius closes the hole instead of passing the centre.
  const float inner = std::max(0.0f, radius - h), outer = radius + h;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
    const Vector3 front{0, 0, -1}, back{0, 0, 1};
    auto at = [](Vector3 d, float r, float z) { return Vector3{d.x * r, d.y * r, z}; };
    Quad(*m, at(d0, inner, -h), at(d0, outer, -h), at(d1, outer, -h), at(d1, inner, -h), front, front, front,
         front);
    Quad(*m, at(d1, inner, h), at(d1, outer, h), at(d0, outer, h), at(d0, inner, h), back, back, back, back);
    // The curved walls take each end's own radial direction as normal, so they shade as round
    // while the front and back stay flat.
    Quad(*m, at(d0, outer, -h), at(d0, outer, h), at(d1, outer, h), at(d1, outer, -h), d0, d0, d1, d1);
    Quad(*m, at(d1, inner, -h), at(d1, inner, h), at(d0, inner, h), at(d0, inner, -h), d1 * -1.0f, d1 * -1.0f,
         d0 * -1.0f, d0 * -1.0f);
  }
  return m;
}

// Turns a profile of (radius, height) points about the Y axis. List the points upwards along an
// outer surface; listed downwards, the normals point towards the axis.
std::shared_ptr<engine::Mesh> Lathe(const std::vector<std::pair<float, float>>& profile, int sides) {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "Lathe";
  sides = std::max(3, sides);
  // Written as k + 1 < size because size - 1 would wrap around for an empty profile.
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const auto [r0, y0] = profile[k];
    const auto [r1, y1] = profile[k + 1];
    // The profile's outward normal in the (radius, height) plane.
    float nr = y1 - y0, ny = r0 - r1;
    const float length = std::sqrt(nr * nr + ny * ny);
    // Two equal points have no direction, and dividing by their length would spoil the normals.
    if (length <= 0) continue;
    nr /= length;
    ny /= length;
    for (int i = 0; i < sides; ++i) {
      const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
      const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(sides);
      const float s0 = std::sin(a0), c0 = std::cos(a0), s1 = std::sin(a1), c1 = std::cos(a1);
      // The normal follows the angle but is constant along the segment, so the shape looks smooth
      // around and creased between profile points.
      const Vector3 n0{nr * s0, ny, nr * c0}, n1{nr * s1, ny, nr * c1};
      Quad(*m, {r0 * s1, y0, r0 * c1}, {r1 * s1, y1, r1 * c1}, {r1 * s0, y1, r1 * c0}, {r0 * s0, y0, r0 * c0},
           n1, n1, n0, n0);
    }
  }
  // An end with a radius above 0 is an open hole and gets a disc; an end on the axis is already
  // closed.
  if (!profile.empty() && profile.front().first > 0)
    Disc(*m, profile.front().first, profile.front().second, sides, false);
  if (profile.size() > 1 && profile.back().first > 0)
    Disc(*m, profile.back().first, profile.back().second, sides, true);
  return m;
}

std::shared_ptr<engine::Mesh> Ball(float radius, int sides) {
  std::vector<std::pair<float, float>> profile;
  // Half as many bands as sides gives equal angular steps both ways: 8 sides make 4 bands, both of
  // 45 degrees. Very low counts still get 3 bands.
  const int rings = std::max(3, sides / 2);
  for (int k = 0; k <= rings; ++k) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(rings);
    // Starts at the bottom pole, at -radius, and climbs to the top, the order in which Lathe's
    // normals point outwards.
    profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
  }
  auto ball = Lathe(profile, sides);
  ball->name = "Ball";
  return ball;
}

}  // namespace Dreadmere::FigureMeshes
