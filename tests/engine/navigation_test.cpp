/*
 * Tests path finding on walkable grids and the agents that follow the paths. SetDestination plans
 * a route, engine frames then move the agent along it, and the tests compare its position with
 * speed times elapsed time. Grids are registered with the physics world's navigation system; with
 * none registered the agent walks in a straight line. The later tests add triggers, storeys and
 * character bodies that get in the way.
 */
#include "engine/navigation_agent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/navigation_grid.h"
#include "engine/navigation_system.h"
#include "engine/physics_world.h"

namespace engine {
namespace {

struct TriggerCount : ComponentOf<TriggerCount> {
  int entered = 0;
  void OnTriggerEnter(GameObject&) override { ++entered; }
};

// 7 x 7 cells of size 1 from the origin, all walkable except a wall at x = 3 for z = 0..5.
NavigationGrid GridWithWall() {
  // The wall leaves only the cell at z = 6 open in column 3, so every route from one side to the
  // other must pass through it.
  NavigationGrid grid({0, 0, 0}, 1.0f, 7, 7);
  grid.SetWalkableArea({0, 0, 0}, {7, 0, 7}, true);
  for (int z = 0; z <= 5; ++z) grid.SetWalkable(3, z, false);
  return grid;
}

class NavigationTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members are built in this order and destroyed in reverse: the world needs a living engine, and
  // the agent is created after the world it walks in.
  PhysicsWorld world{engine};
  Scene& scene = engine.scene();
  GameObject& skeleton = scene.CreateObject("Skeleton");
  NavigationAgent& agent = skeleton.AddComponent<NavigationAgent>();

  void Run(int frames) {
    // A frame is 0.05 seconds, so 20 frames make one second of movement.
    for (int i = 0; i < frames; ++i) engine.Frame(0.05f);
  }
};

TEST_F(NavigationTest, AgentWalksAroundAnObstacleToItsDestination) {
  world.navigation().AddGrid(GridWithWall());
  skeleton.transform().SetPosition({0.5f, 0, 0.5f});
  agent.speed = 4;
  ASSERT_TRUE(agent.SetDestination({6.5f, 0, 0.5f}));
  float closestToWall = 100;
  // 200 frames are 10 seconds, or up to 40 units at speed 4, which is ample for the way round.
  for (int i = 0; i < 200; ++i) {
    engine.Frame(0.05f);
    const Vector3 p = skeleton.transform().position();
    // A step is at most 4 * 0.05 = 0.2 units, so the agent cannot jump over the one-unit wall
    // column without being sampled in it.
    if (p.x > 3 && p.x < 4) closestToWall = std::min(closestToWall, p.z);
  }
  const Vector3 p = skeleton.transform().position();
  EXPECT_NEAR(p.x, 6.5f, 1e-4);
  EXPECT_NEAR(p.z, 0.5f, 1e-4);
  EXPECT_GE(closestToWall, 6.0f);  // it crossed x = 3 only through the gap at z = 6
  EXPECT_NEAR(agent.remainingDistance(), 0.0f, 1e-4);
  EXPECT_EQ(agent.velocity(), Vector3(0, 0, 0));
}

TEST_F(NavigationTest, GridSearchIsDeterministicAndAvoidsCorners) {
  const NavigationGrid grid = GridWithWall();
  std::vector<Vector3> first, second;
  ASSERT_TRUE(grid.FindPath({0.5f, 0, 0.5f}, {6.5f, 0, 0.5f}, first));
  ASSERT_TRUE(grid.FindPath({0.5f, 0, 0.5f}, {6.5f, 0, 0.5f}, second));
  EXPECT_EQ(first, second);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), Vector3(6.5f, 0, 0.5f));
  // Every point of the straight legs between the corners lies on walkable cells, so the way
  // neither crosses the wall nor clips its end.
  Vector3 from{0.5f, 0, 0.5f};
  for (const Vector3& to : first) {
    // Sampling 101 points per leg catches a shortcut across the wall that a check of the corners
    // alone would miss.
    for (int i = 0; i <= 100; ++i) {
      const Vector3 p = Vector3::Lerp(from, to, i / 100.0f);
      int x, z;
      ASSERT_TRUE(grid.CellAt(p, x, z)) << p.x << "," << p.z;
      EXPECT_TRUE(grid.IsWalkable(x, z)) << p.x << "," << p.z;
    }
    from = to;
  }
}

TEST_F(NavigationTest, UnreachableOrBlockedGoalEndsAtTheNearestReachableCell) {
  // A single row of five cells in which 2 and 3 stay unwalkable, so cell 4 cannot be reached from
  // cell 0.
  NavigationGrid grid({0, 0, 0}, 1.0f, 5, 1);
  grid.SetWalkable(0, 0, true);
  grid.SetWalkable(1, 0, true);
  grid.SetWalkable(4, 0, true);  // an island
  std::vector<Vector3> corners;
  ASSERT_TRUE(grid.FindPath({0.5f, 0, 0.5f}, {4.5f, 0, 0.5f}, corners));
  // Cell 1 is the reachable cell nearest to the goal, and its centre lies at x = 1.5. FindPath
  // still returns true for such a partial route.
  EXPECT_EQ(corners.back(), Vector3(1.5f, 0, 0.5f));
  // A negative cell size gives a grid without any path, and the search reports that by returning
  // false.
  NavigationGrid empty({0, 0, 0}, -1.0f, 5, 5);
  EXPECT_FALSE(empty.FindPath({0, 0, 0}, {1, 0, 1}, corners));
}

TEST_F(NavigationTest, StoppingDistanceSpeedAndIsStopped) {
  agent.speed = 1;
  agent.stoppingDistance = 1.5f;
  agent.SetDestination({0, 0, 5});  // no grid: the straight line
  Run(2);
  // Two frames at speed 1 cover 2 * 0.05 = 0.1 units.
  EXPECT_NEAR(skeleton.transform().position().z, 0.1f, 1e-4);
  EXPECT_NEAR(agent.velocity().z, 1.0f, 1e-4);
  // Stopping holds the agent in place but keeps its route, so clearing the flag is enough to walk
  // on without a new SetDestination.
  agent.isStopped = true;
  Run(5);
  EXPECT_NEAR(skeleton.transform().position().z, 0.1f, 1e-4);
  agent.isStopped = false;
  Run(200);
  // The agent halts 1.5 short of the goal: 5 - 1.5 = 3.5.
  EXPECT_NEAR(skeleton.transform().position().z, 3.5f, 1e-4);
  EXPECT_NEAR(agent.remainingDistance(), 1.5f, 1e-4);
  // A destination that is not a number is refused and leaves the previous one in force.
  EXPECT_FALSE(agent.SetDestination({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
  EXPECT_EQ(agent.destination(), Vector3(0, 0, 5));
}

TEST_F(NavigationTest, AgentEntersTriggerVolumes) {
  GameObject& door = scene.CreateObject("Door");
  door.transform().SetPosition({0, 1, 3});
  auto& volume = door.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  // The volume spans z = 2.5 to 3.5. At 5 * 0.05 = 0.25 units a frame the agent is inside for
  // several frames, yet the entry must be counted once.
  volume.size = {2, 2, 1};
  auto& count = door.AddComponent<TriggerCount>();
  agent.speed = 5;
  agent.SetDestination({0, 0, 6});
  Run(40);
  EXPECT_EQ(count.entered, 1);
  EXPECT_NEAR(skeleton.transform().position().z, 6.0f, 1e-4);
}

TEST_F(NavigationTest, GridChoiceByStoreyHeight) {
  NavigationSystem& nav = world.navigation();
  NavigationGrid ground({0, 0, 0}, 1.0f, 4, 4), upper({0, 6, 0}, 1.0f, 4, 4);
  const int groundId = nav.AddGrid(ground);
  nav.AddGrid(upper);
  // Height 5 is 1 away from the upper grid and 5 away from the ground, so the upper one is chosen;
  // height 1 gives the opposite.
  EXPECT_EQ(nav.GridFor({1, 5, 1})->origin().y, 6.0f);
  EXPECT_EQ(nav.GridFor({1, 1, 1})->origin().y, 0.0f);
  nav.RemoveGrid(groundId);
  // With the ground grid gone the upper one is used even from 5 units below.
  EXPECT_EQ(nav.GridFor({1, 1, 1})->origin().y, 6.0f);
  EXPECT_EQ(NavigationSystem::Of(&engine), &nav);
}

TEST_F(NavigationTest, AnAgentBlockedByCharactersStopsShortOfThePlayerAndWalksOnWhenTheWayIsFree) {
  GameObject& player = scene.CreateObject("Player");
  auto& body = player.AddComponent<CharacterController>();
  body.radius = 0.3f;
  body.height = 1.8f;
  body.center = {0, 0.95f, 0};
  player.transform().SetPosition({3, 0, 0});
  skeleton.transform().SetPosition({0, 0, 0});
  agent.radius = 0.3f;
  agent.height = 1.8f;
  agent.speed = 3;
  ASSERT_TRUE(agent.SetDestination({6, 0, 0}));

  // Without the flag the agent walks through the player's body.
  Run(30);
  EXPECT_GT(skeleton.transform().position().x, 3.0f);

  skeleton.transform().SetPosition({0, 0, 0});
  agent.blockedByCharacters = true;
  agent.SetDestination({6.01f, 0, 0});
  // 40 frames at speed 3 would cover 6 units, so only the player's body can have kept the agent
  // near 2.4, which is 3 - 0.3 - 0.3.
  Run(40);
  // Boxes of 0.3 either way: it stands touching the player's, not in it.
  EXPECT_NEAR(skeleton.transform().position().x, 2.4f, 0.01f);
  EXPECT_LE(skeleton.transform().position().x, 2.4f + 1e-3f);

  // The player steps aside: the agent walks on.
  player.transform().SetPosition({3, 0, 2});
  // The remaining 3.61 units take 25 frames at 0.15 each. The destination is not set again, so
  // being blocked must not have cancelled it.
  Run(40);
  EXPECT_NEAR(skeleton.transform().position().x, 6.01f, 1e-3f);
}

// The centres are 0.2 apart, less than the player's radius, so the bodies overlap from the start.
// Blocking must not apply to such an overlap, or the agent could never walk out of it.
TEST_F(NavigationTest, AnAgentAlreadyOverlappingAPlayerIsNotHeldByIt) {
  GameObject& player = scene.CreateObject("Player");
  player.AddComponent<CharacterController>().radius = 0.3f;
  player.transform().SetPosition({0.2f, 0, 0});
  agent.blockedByCharacters = true;
  agent.speed = 3;
  ASSERT_TRUE(agent.SetDestination({-3, 0, 0}));
  Run(40);
  EXPECT_NEAR(skeleton.transform().position().x, -3.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
