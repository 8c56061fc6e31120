// Frames per second of the largest level (20) in the desktop renderer, its static pieces drawn
// as the level builds them (one combined batch) and one by one. Needs a display: run it under
// xvfb-run -a -s "-screen 0 1024x768x24" for Mesa's software renderer.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/desktop/desktop_app.h"
#include "engine/desktop/generated_assets.h"
#include "engine/game_object.h"
#include "engine/mesh_components.h"
#include "engine/physics_world.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "scenes/dreadmere_scenes.h"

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
  engine::desktop::DesktopOptions options;
  options.window.vsync = false;
  options.audio = false;
  std::string error;
  auto app = engine::desktop::DesktopApp::Open(options, error);
  if (!app) {
    state.SkipWithError(("no window: " + error).c_str());
    engine::ReplaceCurrentPreferences(std::move(previous));
    return;
  }
  {
    engine::PhysicsWorld physics(app->engine());
    engine::desktop::RegisterGeneratedAssets();
    Dreadmere::RegisterDreadmereScenes(app->engine());
    app->engine().LoadSceneNow(kLargestLevel);
    if (!batch) UndoStaticBatching(app->engine().scene());
    engine::desktop::DesktopApp::FrameRequest frame;
    app->RunFrame(frame);  // uploads meshes and textures outside the timing
    for (auto _ : state) app->RunFrame(frame);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = app->renderer().lastStats().drawCalls;
    state.counters["culled"] = app->renderer().lastStats().culled;
    state.counters["triangles"] = static_cast<double>(app->renderer().lastStats().triangles);
    state.SetLabel(batch ? "static batching" : "no batching");
  }
  app.reset();
  engine::ReplaceCurrentPreferences(std::move(previous));
}
BENCHMARK(BM_DesktopLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
