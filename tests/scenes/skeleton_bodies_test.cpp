// The player's and the skeletons' bodies where they meet: a player holding W into a standing or a
// walking skeleton is stopped or turned aside round it, never moved against the input, never
// pushed into a wall, and passes it where the way leaves room; the skeleton never walks its body
// into the player's; and the view's near plane stays out of the skeleton's figure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/physics_world.h"
#include "engine/quaternion.h"
#include "engine/transform.h"
#include "scenes/level_actors.h"
#include "scenes/skeleton_figure.h"

namespace Dreadmere {
namespace {

using engine::Bounds;
using engine::Vector3;

// A wall box from its two corners on the floor plane (x, z).
struct WallBox {
  float x0, z0, x1, z1;
};

enum class SkeletonMove { Standing, TowardsPlayer, AwayFromPlayer };

struct BodiesCase {
  std::string name;
  std::vector<WallBox> walls;
  Vector3 playerStart;  // the player walks along +x
  Vector3 skeletonAt;
  SkeletonMove move;
  bool passes;  // the way beside the skeleton leaves room for the player
};

// A corridor along x from x = -5 to x = 15, `width` wide, centred on z = 0.
std::vector<WallBox> Corridor(float width) {
  const float h = width * 0.5f;
  return {{-5, h, 15, h + 0.5f}, {-5, -h - 0.5f, 15, -h}, {-5.5f, -h - 0.5f, -5, h + 0.5f}};
}
// The 1.8-wide corridor along x that turns towards +z at x = 3: its outer walls are the south
// side and the east end, its inner corner at (2.1, 0.9).
std::vector<WallBox> Corner() {
  return {{-5, -1.4f, 4.4f, -0.9f},
          {3.9f, -1.4f, 4.4f, 10},
          {-5, 0.9f, 2.1f, 1.4f},
          {1.6f, 0.9f, 2.1f, 10},
          {-5.5f, -1.4f, -5, 1.4f}};
}
// An 8 x 8 room round the origin's east.
std::vector<WallBox> Room() {
  return {{-2, -4.5f, 7, -4}, {-2, 4, 7, 4.5f}, {-2.5f, -4.5f, -2, 4.5f}, {6.5f, -4.5f, 7, 4.5f}};
}

std::vector<BodiesCase> Cases() {
  std::vector<BodiesCase> cases;
  for (SkeletonMove move :
       {SkeletonMove::Standing, SkeletonMove::TowardsPlayer, SkeletonMove::AwayFromPlayer}) {
    const std::string how = move == SkeletonMove::Standing        ? "standing"
                            : move == SkeletonMove::TowardsPlayer ? "walking towards"
                                                                  : "walking away";
    cases.push_back({"corridor, centred, " + how, Corridor(1.8f), {0, 0, 0}, {3, 0, 0}, move, true});
    cases.push_back(
        {"corridor, off centre, " + how, Corridor(1.8f), {0, 0, -0.3f}, {3, 0, 0.1f}, move, true});
    cases.push_back({"corridor too narrow, " + how, Corridor(1.2f), {0, 0, 0}, {3, 0, 0}, move, false});
    cases.push_back({"room, " + how, Room(), {0, 0, 0}, {3, 0, 0}, move, true});
  }
  // In the bend the way on lies round the corner: a walking skeleton would leave the bend.
  cases.push_back(
      {"corner, standing in the bend", Corner(), {0, 0, 0}, {3, 0, 0}, SkeletonMove::Standing, true});
  cases.push_back(
      {"corner, standing before the bend", Corner(), {-3, 0, 0}, {0.5f, 0, 0}, SkeletonMove::Standing, true});
  return cases;
}

bool Overlap(const Bounds& a, const Bounds& b, float by) {
  const Vector3 alo = a.min(), ahi = a.max(), blo = b.min(), bhi = b.max();
  return std::min(ahi.x, bhi.x) - std::max(alo.x, blo.x) > by &&
         std::min(ahi.y, bhi.y) - std::max(alo.y, blo.y) > by &&
         std::min(ahi.z, bhi.z) - std::max(alo.z, blo.z) > by;
}

class SkeletonBodies : public ::testing::TestWithParam<BodiesCase> {
 protected:
  void SetUp() override { engine::InputState::Current() = engine::InputState(); }
  void TearDown() override { engine::InputState::Current() = engine::InputState(); }

  engine::Engine engine;
  engine::PhysicsWorld world{engine};
};

TEST_P(SkeletonBodies, HoldingWIntoASkeletonNeverMovesThePlayerBackNorIntoAWall) {
  const BodiesCase& c = GetParam();
  engine::Scene& scene = engine.scene();
  std::vector<Bounds> walls;
  for (const WallBox& w : c.walls) {
    engine::GameObject& wall = scene.CreateObject("Wall");
    const Vector3 lo{w.x0, 0, w.z0}, hi{w.x1, 3, w.z1};
    wall.transform().SetPosition((lo + hi) * 0.5f);
    wall.AddComponent<engine::BoxCollider>().size = hi - lo;
    walls.push_back({(lo + hi) * 0.5f, (hi - lo) * 0.5f});
  }
  engine::GameObject& player = scene.CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition(c.playerStart);
  player.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x
  LevelActors::AddPlayerBody(player);
  auto* body = player.GetComponent<engine::CharacterController>();
  engine::GameObject& skeleton = scene.CreateObject("Skeleton");
  skeleton.transform().SetPosition(c.skeletonAt);
  engine::NavigationAgent& agent = LevelActors::AddSkeletonBody(scene, skeleton);
  if (c.move == SkeletonMove::TowardsPlayer) agent.SetDestination(c.skeletonAt + Vector3{-8, 0, 0});
  if (c.move == SkeletonMove::AwayFromPlayer) agent.SetDestination(c.skeletonAt + Vector3{8, 0, 0});
  const Bounds skeletonBody = {{0, LevelActors::kSkeletonHeight * 0.5f, 0},
                               {LevelActors::kSkeletonBodyRadius, LevelActors::kSkeletonHeight * 0.5f,
                                LevelActors::kSkeletonBodyRadius}};

  engine::InputState::Current().SetKey(engine::Key::W, true);
  bool passed = false;
  Vector3 last = player.transform().position();
  for (int frame = 0; frame < 240 && !passed; ++frame) {
    engine.Frame(1.0f / 60);
    const Vector3 at = player.transform().position();
    ASSERT_GE(at.x - last.x, -1e-4f) << "moved against the input at frame " << frame << " " << last.x
                                     << " -> " << at.x << " skeleton " << skeleton.transform().position().x;
    Bounds box;
    ASSERT_TRUE(body->BodyBounds(box));
    for (const Bounds& wall : walls) {
      ASSERT_FALSE(Overlap(box, wall, 1e-3f)) << "in a wall at frame " << frame;
    }
    Bounds skeletonBox = skeletonBody;
    skeletonBox.center += skeleton.transform().position();
    ASSERT_FALSE(Overlap(box, skeletonBox, 1e-3f)) << "inside the skeleton at frame " << frame;
    // Beyond the skeleton: in front of its body along the way, or level with it and clear aside.
    passed = at.x - LevelActors::kPlayerRadius >
             skeleton.transform().position().x + LevelActors::kSkeletonBodyRadius;
    last = at;
  }
  EXPECT_EQ(passed, c.passes) << "player at " << last.x << " " << last.z << ", skeleton at "
                              << skeleton.transform().position().x << " "
                              << skeleton.transform().position().z;
  if (!c.passes) {
    EXPECT_GT(last.x, c.playerStart.x + 1.0f) << "walked up to the skeleton";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SkeletonBodies, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BodiesCase>& info) {
                           std::string name;
                           for (char ch : info.param.name)
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The near plane's corners lie farthest from the eye: at the desktop view's 60 degrees up and
// down, on the widest window the game fits (32:9).
float NearPlaneCornerDistance() {
  const float halfHeight = std::tan(30.0f * std::numbers::pi_v<float> / 180.0f);
  const float halfWidth = halfHeight * 32.0f / 9.0f;
  return LevelActors::kViewNearPlane * std::sqrt(1 + halfHeight * halfHeight + halfWidth * halfWidth);
}

// How far from its axis the figure's bones reach at the height of the player's eyes (give or take
// the near plane), over every motion it shows: the largest flat distance over each triangle's
// edges cut to that band, which for flat faces is also the largest over the faces.
TEST(SkeletonFigureReach, TheViewsNearPlaneStaysOutOfTheFigureOfASkeletonThePlayerStandsAt) {
  engine::Engine engine;
  engine::Scene& scene = engine.scene();
  engine::GameObject& skeleton = scene.CreateObject("Skeleton");
  auto& animator = skeleton.AddComponent<engine::Animator>();
  SkeletonFigure::Build(scene, skeleton);
  const float eye = LevelActors::kEyeHeight, band = NearPlaneCornerDistance();
  float reach = 0;
  bool any = false;
  auto flat = [&](Vector3 p) {
    const Vector3 d = p - skeleton.transform().position();
    return std::hypot(d.x, d.z);
  };
  auto measure = [&] {
    for (engine::MeshFilter* f : skeleton.GetComponentsInChildren<engine::MeshFilter>()) {
      if (!f->sharedMesh) continue;
      const auto& m = *f->sharedMesh;
      for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
          Vector3 a = f->transform().TransformPoint(m.vertices[m.indices[t + e]]);
          Vector3 b = f->transform().TransformPoint(m.vertices[m.indices[t + (e + 1) % 3]]);
          if (a.y > b.y) std::swap(a, b);
          const float lo = eye - band, hi = eye + band;
          if (b.y < lo || a.y > hi) continue;
          auto at = [&](float y) { return b.y == a.y ? a : a + (b - a) * ((y - a.y) / (b.y - a.y)); };
          any = true;
          reach = std::max({reach, flat(a.y < lo ? at(lo) : a), flat(b.y > hi ? at(hi) : b)});
        }
    }
  };
  const char* flags[] = {"isWalking", "isRunning", "isAttacking"};
  for (int motion = -1; motion < 3; ++motion) {
    for (int i = 0; i < 3; ++i) animator.SetBool(flags[i], i == motion);
    for (int frame = 0; frame < 150; ++frame) {
      if (motion == 0 || motion == 1)
        skeleton.transform().SetPosition(skeleton.transform().position() +
                                         Vector3{0, 0, motion == 0 ? 0.02f : 0.05f});
      engine.Frame(1.0f / 60);
      measure();
    }
  }
  ASSERT_TRUE(any) << "nothing of the figure at eye height";
  EXPECT_LE(reach, LevelActors::kSkeletonFigureReach);
  EXPECT_LE(LevelActors::kSkeletonFigureReach + band,
            LevelActors::kPlayerRadius + LevelActors::kSkeletonBodyRadius);
}

}  // namespace
}  // namespace Dreadmere
