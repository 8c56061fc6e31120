// Frames per second of the desktop renderer on a large walled maze, with the static pieces
// drawn one by one and combined by static batching. Needs a display: run it under
// xvfb-run -a -s "-screen 0 1024x768x24" for Mesa's software renderer.

#include <benchmark/benchmark.h>

#include "bench/desktop_frame_timing.h"
#include "engine/character_controller_first_person.h"
#include "engine/desktop/desktop_app.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "engine/static_batching.h"
#include "engine/transform.h"
#include "scenes/generated_assets.h"

namespace {

constexpr int kCells = 51;  // a 25 x 25 maze: 51 x 51 grid cells, the size of the largest levels
constexpr float kCell = 2.0f;

// Walls on every even row and column with a gap per corridor cell, floors and ceilings
// elsewhere: as many pieces as a dug maze of that size.
void BuildMaze(engine::Scene& scene, bool batch) {
  using Dreadmere::TexturePath;
  engine::GameObject& root = scene.CreateObject("Map");
  const auto box = engine::Mesh::Box({kCell, 2.5f, kCell});
  const auto plane = engine::Mesh::Plane(kCell, kCell);
  const auto wall = engine::Resources::Load<engine::Material>(TexturePath("Wall"));
  const auto floor = engine::Resources::Load<engine::Material>(TexturePath("Floor"));
  engine::GameObject* groups[2] = {&scene.CreateObject("Walls"), &scene.CreateObject("Floors")};
  for (engine::GameObject* g : groups) g->transform().SetParent(&root.transform(), false);
  for (int x = 0; x < kCells; ++x)
    for (int y = 0; y < kCells; ++y) {
      const bool isWall = (x % 2 == 0 || y % 2 == 0) && !((x * 7 + y * 3) % 5 == 0 && x % 2 != y % 2);
      engine::GameObject& o = scene.CreateObject(isWall ? "Wall" : "Floor");
      o.transform().SetParent(&groups[isWall ? 0 : 1]->transform(), false);
      o.transform().SetLocalPosition({x * kCell, isWall ? 1.25f : 0.0f, y * kCell});
      o.SetStatic(true);
      o.AddComponent<engine::MeshFilter>().sharedMesh = isWall ? box : plane;
      o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(isWall ? wall : floor);
    }
  if (batch)
    for (engine::GameObject* g : groups) engine::StaticBatching::Combine(*g);
  engine::GameObject& player = scene.CreateObject("Player");
  player.transform().SetPosition({kCell, 1.2f, kCell});
  player.transform().SetEulerAngles({0, 45, 0});  // along the diagonal: the most pieces in view
  player.AddComponent<engine::FirstPersonController>().canMove = false;
}

void BM_DesktopFrame(benchmark::State& state) {
  const bool batch = state.range(0) != 0;
  auto app = bench_desktop::OpenBenchmarkWindow(state);
  if (!app) return;
  Dreadmere::RegisterGeneratedAssets();
  app->engine().RegisterScene(1, [batch](engine::Scene& s) { BuildMaze(s, batch); });
  app->engine().LoadSceneNow(1);
  bench_desktop::TimeFrames(state, *app, batch);
}
BENCHMARK(BM_DesktopFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
