/*
 * Checks the conversions between the engine's left-handed space and glTF's right-handed one:
 * positions, directions, rotations, triangle order, texture coordinates and colours. Rotations and
 * triangles are tested through their geometric effect, combined with Position and Direction, so
 * the conversions must agree with each other and not just with fixed numbers.
 */
#include "engine/gltf/gltf_coordinates.h"

#include <gtest/gtest.h>

#include "engine/mesh.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(GltfCoordinatesTest, PositionsAndDirectionsNegateZ) {
  EXPECT_EQ(gltf_coordinates::Position({1, 2, 3}), Vector3(1, 2, -3));
  EXPECT_EQ(gltf_coordinates::Direction({0, 0, -1}), Vector3(0, 0, 1));
}

// A rotated point must land where the mirrored rotation takes the mirrored point.
TEST(GltfCoordinatesTest, MirroredRotationTurnsMirroredPointsAlike) {
  // Single axes catch a wrong sign on one component; the mixed angles and the tilted axis catch
  // errors that show when several components are non-zero.
  const Quaternion rotations[] = {Quaternion::Euler(0, 90, 0), Quaternion::Euler(90, 0, 0),
                                  Quaternion::Euler(0, 0, 90), Quaternion::Euler(30, 45, 60),
                                  Quaternion::AngleAxis(-127, {1, -2, 0.5f})};
  const Vector3 points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, -2, 3}};
  for (const Quaternion& q : rotations) {
    const Quaternion mirrored = gltf_coordinates::Rotation(q);
    for (Vector3 p : points)
      ExpectNear(mirrored * gltf_coordinates::Position(p), gltf_coordinates::Position(q * p));
  }
  // Turning forward towards right in the engine turns -Z towards +X in glTF: -90 degrees about +Y
  // in the right-handed sense.
  const Quaternion q = gltf_coordinates::Rotation(Quaternion::Euler(0, 90, 0));
  // A quaternion stores half the angle: sin(-45°) = -0.7071 in y and cos(-45°) = 0.7071 in w.
  EXPECT_NEAR(q.y, -0.7071068f, 1e-6f);
  EXPECT_NEAR(q.w, 0.7071068f, 1e-6f);
}

// After conversion every triangle is counter-clockwise seen from the side its normals face.
TEST(GltfCoordinatesTest, TrianglesFaceTheirConvertedNormalsCounterClockwise) {
  for (const auto& mesh : {Mesh::Box({1, 2, 3}), Mesh::Quad(2, 1), Mesh::Plane(), Mesh::Wedge()}) {
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const auto t = gltf_coordinates::Triangle(mesh->indices[i], mesh->indices[i + 1], mesh->indices[i + 2]);
      const Vector3 a = gltf_coordinates::Position(mesh->vertices[t[0]]);
      const Vector3 b = gltf_coordinates::Position(mesh->vertices[t[1]]);
      const Vector3 c = gltf_coordinates::Position(mesh->vertices[t[2]]);
      const Vector3 normal = gltf_coordinates::Direction(mesh->normals[t[0]]);
      // In a right-handed system the cross product points to the side from which a, b, c run
      // counter-clockwise. A positive dot product puts the normal on that side; a triangle without
      // area gives 0 and fails too.
      EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), normal), 0) << mesh->name << " triangle " << i / 3;
    }
  }
}

TEST(GltfCoordinatesTest, TextureRowsCountFromTheTop) {
  // v becomes 1 - v, so 0 maps to 1 and 0.75 to 0.25, while u stays.
  EXPECT_EQ(gltf_coordinates::TextureCoordinate({0.25f, 0}), Vector2(0.25f, 1));
  EXPECT_EQ(gltf_coordinates::TextureCoordinate({1, 0.75f}), Vector2(1, 0.25f));
}

TEST(GltfCoordinatesTest, ColourFactorsAreLinear) {
  struct Case {
    std::uint8_t srgb;
    float linear;
  };
  // 10 lies on the straight part of the sRGB curve: 10 / 255 / 12.92 = 0.003035. 128 lies on the
  // power part.
  for (const Case& c : {Case{0, 0.0f}, Case{10, 0.003035f}, Case{128, 0.215861f}, Case{255, 1.0f}})
    EXPECT_NEAR(gltf_coordinates::ColorChannelToLinear(c.srgb), c.linear, 1e-5f) << int{c.srgb};
  const auto factor = gltf_coordinates::ColorFactor({255, 0, 128, 128});
  EXPECT_DOUBLE_EQ(factor[0], 1.0);
  EXPECT_DOUBLE_EQ(factor[1], 0.0);
  EXPECT_NEAR(factor[2], 0.215861, 1e-5);
  // Alpha is not gamma-encoded, so it is just divided by 255: 0.502, where the same byte as blue
  // gives 0.216.
  EXPECT_NEAR(factor[3], 128.0 / 255.0, 1e-9);
}

}  // namespace
}  // namespace engine
