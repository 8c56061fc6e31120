/*
 * Checks Quaternion by applying it to vectors and by measuring the angle between two rotations, so
 * that triples or signs that differ in number but turn alike still pass. Together the tests fix
 * the Euler order, the range of the angles read back, and the path and clamping of Slerp.
 */
#include "engine/quaternion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuaternionTest, EulerConventionTurnsAxesLikeTheHeaderSays) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Up(), Vector3::Forward());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  // Z first, then X, then Y: (90, 90, 0) lays a tile's up axis along +x.
  ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::Up(), Vector3::Right());
  // The rightmost rotation reaches the vector first, so the nested form spells out roll 50, pitch
  // 30, yaw 40. Three different angles make a swapped order show up.
  ExpectNear(Quaternion::Euler(30, 40, 50) * Vector3(1, 2, 3),
             Quaternion::Euler(0, 40, 0) *
                 (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * Vector3(1, 2, 3))));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  // Pitch -90 is a pole, where yaw and roll turn about the same line, so many triples describe one
  // rotation.
  const Vector3 cases[] = {{0, 0, 0},     {10, 20, 30},   {-90, 0, 0}, {0, 0, -90},
                           {180, 270, 0}, {45, 300, 170}, {89, 10, 5}};
  for (Vector3 e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    const Vector3 back = q.EulerAngles();
    EXPECT_GE(back.x, 0);
    EXPECT_LT(back.x, 360);
    // The angles may differ as numbers, but must give the same rotation.
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
  ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30});
  // -90 wraps to 270, inside [0, 360).
  ExpectNear(Quaternion::Euler(-90, 0, 0).EulerAngles(), {270, 0, 0});
}

TEST(QuaternionTest, SlerpFollowsTheShortArc) {
  const Quaternion a = Quaternion::Euler(0, 0, 0);
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0, 0.01f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0, 0.01f);  // clamped
  const Quaternion flipped{-b.x, -b.y, -b.z, -b.w};                            // same rotation
  // The dot product of a and flipped is negative. Without a sign change, halfway would be yaw -135
  // instead of 45.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, flipped, 0.5f), Quaternion::Euler(0, 45, 0)), 0, 0.01f);
}

}  // namespace
}  // namespace engine
