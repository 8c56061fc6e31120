// One physics step of a dungeon-sized scene: 5 000 static box shapes on a grid of wall and
// floor pieces, and 50 bodies moving among them (kinematic bodies moved by script and
// navigation agents walking), some of them through trigger volumes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/kinematic_body.h"
#include "engine/navigation_agent.h"
#include "engine/physics_world.h"

namespace {

using engine::Vector3;

struct Level {
  engine::Engine engine;
  engine::PhysicsWorld world{engine};
  std::vector<engine::GameObject*> movers;

  Level() {
    engine::Scene& scene = engine.scene();
    // 50 x 100 pieces of 4 units: 5 000 static shapes, one in ten a trigger volume.
    for (int x = 0; x < 50; ++x)
      for (int z = 0; z < 100; ++z) {
        engine::GameObject& piece = scene.CreateObject("Piece");
        piece.SetStatic(true);
        piece.transform().SetPosition({x * 4.0f, 0, z * 4.0f});
        auto& box = piece.AddComponent<engine::BoxCollider>();
        box.size = {4, 1, 4};
        box.isTrigger = (x + z) % 10 == 0;
      }
    for (int i = 0; i < 50; ++i) {
      engine::GameObject& body = scene.CreateObject("Body");
      body.transform().SetPosition({2.0f + i * 3.9f, 1.0f, 2.0f + i * 7.7f});
      if (i % 2 == 0) {
        body.AddComponent<engine::BoxCollider>();
        body.AddComponent<engine::KinematicBody>();
      } else {
        auto& agent = body.AddComponent<engine::NavigationAgent>();
        agent.speed = 3;
        agent.SetDestination({196.0f - i * 3.9f, 1.0f, 396.0f - i * 7.7f});
      }
      movers.push_back(&body);
    }
    engine.Frame(1.0f / 60);
  }
};

void BM_PhysicsStep5000Static50Moving(benchmark::State& state) {
  Level level;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (std::size_t i = 0; i < level.movers.size(); i += 2) {
      engine::Transform& t = level.movers[i]->transform();
      const float a = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
      t.SetPosition(t.position() + Vector3(std::cos(a), 0, std::sin(a)) * 0.1f);
    }
    level.engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_PhysicsStep5000Static50Moving)->Unit(benchmark::kMicrosecond);

}  // namespace
