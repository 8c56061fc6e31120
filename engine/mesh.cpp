/*
 * Measures and checks triangle meshes and builds simple solid and flat shapes. Each shape starts
 * as an empty Mesh and is filled through AddFace and AddTriangle, which append vertices, normals,
 * uvs and indices together, so the counts stay equal as IsValid demands. Corners are passed
 * clockwise as seen from the side the normal points to. Faces don't share vertices, so each can
 * carry its own flat normal.
 */
#include "engine/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  // Starts from a real vertex, not zero, or a mesh away from the origin would get a box stretched
  // to reach it.
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  return Bounds::FromMinMax(lo, hi);
}

bool Mesh::IsValid() const {
  // Normals and uvs are optional: an empty list passes, a partial one doesn't.
  if (!normals.empty() && normals.size() != vertices.size()) return false;
  if (!uvs.empty() && uvs.size() != vertices.size()) return false;
  if (indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < vertices.size(); });
}

namespace {

// Appends one flat quad given its corners in order around the face.
void AddFace(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  // Taken before the pushes so that the indices refer to this face's own corners: the second face
  // of a box has base 4 and adds 4, 5, 6 and 4, 6, 7.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (Vector3 v : {a, b, c, d}) {
    m.vertices.push_back(v);
    m.normals.push_back(normal);
  }
  m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 normal) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (Vector3 v : {a, b, c}) {
    m.vertices.push_back(v);
    m.normals.push_back(normal);
  }
  m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

}  // namespace

// Six faces of four vertices give 24 vertices and 12 triangles.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  const Vector3 h = size * 0.5f;
  const float x = h.x, y = h.y, z = h.z;
  AddFace(*m, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, {0, 0, -1});
  AddFace(*m, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}, {0, 0, 1});
  AddFace(*m, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}, {-1, 0, 0});
  AddFace(*m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, {1, 0, 0});
  AddFace(*m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, {0, 1, 0});
  AddFace(*m, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {0, -1, 0});
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  const float x = width * 0.5f, y = height * 0.5f;
  AddFace(*m, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}, {0, 0, -1});
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  const float x = width * 0.5f, z = depth * 0.5f;
  AddFace(*m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
  return m;
}

std::shared_ptr<Mesh> Mesh::Wedge(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Wedge";
  const Vector3 h = size * 0.5f;
  const float x = h.x, y = h.y, z = h.z;
  // Perpendicular to the ramp's direction (0, size.y, size.z), since the products cancel. A unit
  // size gives about (0, 0.707, -0.707).
  const Vector3 slope = Vector3(0, size.z, -size.y).Normalized();
  AddFace(*m, {-x, -y, -z}, {-x, y, z}, {x, y, z}, {x, -y, -z}, slope);
  AddFace(*m, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}, {0, 0, 1});
  AddFace(*m, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {0, -1, 0});
  AddTriangle(*m, {-x, -y, z}, {-x, y, z}, {-x, -y, -z}, {-1, 0, 0});
  AddTriangle(*m, {x, -y, -z}, {x, y, z}, {x, -y, z}, {1, 0, 0});
  return m;
}

// Each side adds a wall quad and one triangle in each cap, 10 vertices and 4 triangles in all, so
// 12 sides make 120 and 48.
std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int sides) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cylinder";
  // Fewer than three sides would enclose no volume.
  sides = std::max(3, sides);
  const float y = height * 0.5f;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vector3 p0{radius * std::sin(a0), 0, radius * std::cos(a0)};
    const Vector3 p1{radius * std::sin(a1), 0, radius * std::cos(a1)};
    // The normal points along the angle halfway between the wall's two edges, so the sides shade
    // as flat facets.
    const Vector3 n = Vector3(std::sin((a0 + a1) / 2), 0, std::cos((a0 + a1) / 2));
    AddFace(*m, {p1.x, -y, p1.z}, {p1.x, y, p1.z}, {p0.x, y, p0.z}, {p0.x, -y, p0.z}, n);
    AddTriangle(*m, {0, y, 0}, {p0.x, y, p0.z}, {p1.x, y, p1.z}, {0, 1, 0});
    AddTriangle(*m, {0, -y, 0}, {p1.x, -y, p1.z}, {p0.x, -y, p0.z}, {0, -1, 0});
  }
  return m;
}

}  // namespace engine
