#include "engine/desktop/billboard.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/desktop/view_camera.h"
#include "engine/quaternion.h"

namespace engine::desktop {
namespace {

struct Pose {
  const char* what;
  Vector3 at;
  Vector3 objectEuler;  // the object's own rotation, which the drawing must ignore
  Vector3 scale;
  Vector3 eye;
  float cameraHeading;  // where the camera looks; the figure need not be in the middle of the view
};

class BillboardTest : public ::testing::TestWithParam<Pose> {};

TEST_P(BillboardTest, TheFigureStandsUprightAtItsObjectFacingTheEyeUnmirrored) {
  const Pose& p = GetParam();
  const Matrix4x4 objectToWorld = Matrix4x4::TRS(p.at, Quaternion::Euler(p.objectEuler), p.scale);
  const Matrix4x4 model = BillboardToWorld(objectToWorld, p.eye);

  // Where the object is, and as large along each of its axes.
  const Vector3 origin = model.MultiplyPoint({0, 0, 0});
  EXPECT_NEAR(Vector3::Distance(origin, p.at), 0, 1e-4);
  EXPECT_NEAR(model.MultiplyVector({1, 0, 0}).Magnitude(), p.scale.x, 1e-4);
  EXPECT_NEAR(model.MultiplyVector({0, 1, 0}).Magnitude(), p.scale.y, 1e-4);

  // Upright: the figure's up is the world's up, its width lies in the ground plane.
  const Vector3 up = model.MultiplyVector({0, 1, 0});
  EXPECT_NEAR(up.x, 0, 1e-4);
  EXPECT_NEAR(up.z, 0, 1e-4);
  EXPECT_GT(up.y, 0);
  EXPECT_NEAR(model.MultiplyVector({1, 0, 0}).y, 0, 1e-4);

  // The front (the quad faces -Z) points at the eye in the ground plane.
  const Vector3 front = model.MultiplyVector({0, 0, -1}).Normalized();
  const Vector3 toEye = Vector3{p.eye.x - p.at.x, 0, p.eye.z - p.at.z}.Normalized();
  EXPECT_NEAR(Vector3::Dot(front, toEye), 1, 1e-4);

  // Seen through the camera: the figure's right edge is right of its left edge and its top above
  // its bottom, with its full width across the view.
  const ViewCamera camera = MakeViewCamera(p.eye, Quaternion::Euler(0, p.cameraHeading, 0));
  const Vector3 left = camera.worldToView.MultiplyPoint(model.MultiplyPoint({-0.5f, 0, 0}));
  const Vector3 right = camera.worldToView.MultiplyPoint(model.MultiplyPoint({0.5f, 0, 0}));
  const Vector3 top = camera.worldToView.MultiplyPoint(model.MultiplyPoint({0, 0.5f, 0}));
  const Vector3 bottom = camera.worldToView.MultiplyPoint(model.MultiplyPoint({0, -0.5f, 0}));
  EXPECT_GT(top.y, bottom.y);
  // Projected onto the screen: right of the left edge by the full width at that depth.
  EXPECT_GT(right.x / right.z, left.x / left.z);
  // Both edges at the same distance along the line of sight: never shown edge-on.
  const Vector3 eyeToLeft = model.MultiplyPoint({-0.5f, 0, 0}) - p.eye,
                eyeToRight = model.MultiplyPoint({0.5f, 0, 0}) - p.eye;
  EXPECT_NEAR(eyeToLeft.Magnitude(), eyeToRight.Magnitude(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Views, BillboardTest,
    ::testing::Values(Pose{"ahead", {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {0, 1.6f, 0}, 0},
                      // A figure turned side-on to the camera would be an edge-on line without turning.
                      Pose{"side_on_object", {0, 0, 5}, {0, 90, 0}, {1, 2, 1}, {0, 1.6f, 0}, 0},
                      Pose{"behind_the_object", {2, 0, 3}, {0, 0, 0}, {1, 1, 1}, {2, 1.6f, 9}, 180},
                      Pose{"to_the_left_at_the_edge_of_the_view",
                           {-4, 1, 6},
                           {0, 30, 0},
                           {0.5f, 1.5f, 1},
                           {1, 1.6f, 1},
                           -20},
                      // A key tumbling about its X axis is still drawn upright.
                      Pose{"tumbling_object", {3, 0.8f, -2}, {70, 10, 0}, {1, 1, 1}, {-1, 1.6f, 2}, 135},
                      Pose{"camera_far_above", {1, 0, 1}, {0, 200, 0}, {2, 2, 2}, {-6, 30, -7}, 45}),
    [](const ::testing::TestParamInfo<Pose>& info) { return std::string(info.param.what); });

TEST(BillboardHeadingTest, TurnsTheFrontTowardsTheEyeAboutTheVerticalAxis) {
  // The heading is the one the view would have looking at the figure.
  EXPECT_NEAR(BillboardHeading({0, 0, 5}, {0, 0, 0}, 0), 0, 1e-4);
  EXPECT_NEAR(BillboardHeading({5, 0, 0}, {0, 0, 0}, 0), 90, 1e-4);
  EXPECT_NEAR(std::abs(BillboardHeading({0, 0, -5}, {0, 0, 0}, 0)), 180, 1e-4);
  EXPECT_NEAR(BillboardHeading({-5, 0, 0}, {0, 3, 0}, 0), -90, 1e-4);
  // Height difference alone does not turn it.
  EXPECT_NEAR(BillboardHeading({1, -4, 1}, {0, 9, 0}, 0), 45, 1e-4);
}

TEST(BillboardHeadingTest, AnEyeStraightAboveKeepsTheObjectsOwnHeading) {
  EXPECT_EQ(BillboardHeading({2, 0, 2}, {2, 10, 2}, 33), 33);
  const Matrix4x4 objectToWorld = Matrix4x4::TRS({2, 0, 2}, Quaternion::Euler(0, 60, 0), {1, 1, 1});
  const Matrix4x4 model = BillboardToWorld(objectToWorld, {2, 10, 2});
  const Vector3 forward = model.MultiplyVector({0, 0, 1});
  const Vector3 ownForward = objectToWorld.MultiplyVector({0, 0, 1});
  EXPECT_NEAR(Vector3::Distance(forward, ownForward), 0, 1e-4);
  for (const auto& row : model.m)
    for (float v : row) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace engine::desktop
