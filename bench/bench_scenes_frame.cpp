// One headless frame of the largest level (level 20) with every skeleton chasing the player:
// the physics step with the navigation agents planning over the level's walkable area, the
// behaviour scripts, the routines and the GUI pass. The skeletons are put back into the chase
// and the player's health restored before every frame, so every frame does the same work.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/log.h"
#include "engine/navigation_agent.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "game/level_management.h"
#include "game/skeleton_script.h"
#include "scenes/headless_game.h"

namespace {

void BM_HeadlessFrameLargestLevelAllSkeletonsChasing(benchmark::State& state) {
  engine::ReplaceCurrentPreferences(std::make_unique<engine::InMemoryPreferenceStore>());
  engine::LogCapture quiet;  // every skeleton logs its "Pause=" line every frame
  Dreadmere::HeadlessGame game;
  game.Start(20);
  game.app().Step();
  std::vector<Dreadmere::SkeletonScript*> skeletons;
  for (engine::GameObject* o : game.scene().AllObjects())
    if (auto* s = o->GetComponent<Dreadmere::SkeletonScript>()) skeletons.push_back(s);
  long frames = 0;
  for (auto _ : state) {
    for (Dreadmere::SkeletonScript* s : skeletons) {
      s->isWalking = false;
      s->isRunning = true;
      s->isAttacking = false;
    }
    Dreadmere::LevelManagement::currentHealth = 100;
    game.app().Step();
    if (++frames % 256 == 0) quiet.Clear();
  }
  state.counters["skeletons"] = static_cast<double>(skeletons.size());
  state.counters["objects"] = static_cast<double>(game.scene().ObjectCount());
}
BENCHMARK(BM_HeadlessFrameLargestLevelAllSkeletonsChasing)->Unit(benchmark::kMicrosecond);

}  // namespace
