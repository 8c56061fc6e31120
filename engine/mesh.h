#pragma once

// Triangle meshes: vertex positions, normals, texture coordinates and triangle indices.
// Meshes are shared between objects through std::shared_ptr (a template and its clones use one).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bounds.h"
#include "engine/vector2.h"
#include "engine/vector3.h"

namespace engine {

struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;        // one per vertex, or empty
  std::vector<Vector2> uvs;            // one per vertex, or empty
  std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front

  // The box around every vertex; a mesh without vertices has a zero box at the origin.
  Bounds bounds() const;
  std::size_t triangleCount() const { return indices.size() / 3; }
  // Vertices, normals and uvs agree in count and every index points at a vertex.
  bool IsValid() const;
  void Clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
  }

  // Procedural shapes, centred on the origin.
  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
  // A quad in the XY plane facing -Z (towards a camera looking along +Z).
  static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
  // A horizontal square in the XZ plane facing +Y.
  static std::shared_ptr<Mesh> Plane(float width = 1, float depth = 1);
  // A ramp rising along +Z from the bottom front edge to the top back edge, inside a box of the size.
  static std::shared_ptr<Mesh> Wedge(Vector3 size = Vector3::One());
  // An upright cylinder with the given number of sides.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int sides = 12);
};

}  // namespace engine
