// Frames per second of the largest level (20) in the desktop renderer, its static pieces drawn
// as the level builds them (one combined batch) and one by one. Needs a display: run it under
// xvfb-run -a -s "-screen 0 1024x768x24" for Mesa's software renderer.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/desktop_frame_timing.h"
#include "engine/desktop/desktop_app.h"
#include "engine/game_object.h"
#include "engine/mesh_components.h"
#include "engine/physics_world.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "scenes/dreadmere_scenes.h"
#include "scenes/generated_assets.h"

namespace {

constexpr int kLargestLevel = 20;

// Puts every batched piece back to drawing its own mesh and hides the combined batches.
void UndoStaticBatching(engine::Scene& scene) {
  for (engine::GameObject* o : scene.AllObjects()) {
    auto* filter = o->GetComponent<engine::MeshFilter>();
    auto* renderer = o->GetComponent<engine::MeshRenderer>();
    if (!filter || !renderer) continue;
    if (filter->unbatchedMesh) {
      filter->sharedMesh = filter->unbatchedMesh;
      filter->unbatchedMesh.reset();
      renderer->rendersIndividually = true;
    } else if (o->name().starts_with("Combined Mesh")) {
      renderer->SetEnabled(false);
    }
  }
}

void BM_DesktopLevelFrame(benchmark::State& state) {
  const bool batch = state.range(0) != 0;
  // Progress stays in memory: a benchmark must not touch the player's file.
  auto previous = engine::ReplaceCurrentPreferences(std::make_unique<engine::InMemoryPreferenceStore>());
  auto app = bench_desktop::OpenBenchmarkWindow(state);
  if (!app) {
    engine::ReplaceCurrentPreferences(std::move(previous));
    return;
  }
  {
    engine::PhysicsWorld physics(app->engine());
    Dreadmere::RegisterGeneratedAssets();
    Dreadmere::RegisterDreadmereScenes(app->engine());
    app->engine().LoadSceneNow(kLargestLevel);
    if (!batch) UndoStaticBatching(app->engine().scene());
    bench_desktop::TimeFrames(state, *app, batch);
    state.counters["culled"] = app->renderer().lastStats().culled;
  }
  app.reset();
  engine::ReplaceCurrentPreferences(std::move(previous));
}
BENCHMARK(BM_DesktopLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
