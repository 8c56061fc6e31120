// One frame of the engine loop over 10 000 objects, each with a component that updates.

#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

struct Spinner : engine::ComponentOf<Spinner> {
  float angle = 0;
  void Update() override { angle += 90.0f * engine()->time().deltaTime; }
};

void BM_EngineFrame10000Objects(benchmark::State& state) {
  engine::Engine eng;
  for (int i = 0; i < 10000; ++i) eng.scene().CreateObject("Spinner").AddComponent<Spinner>();
  eng.Frame(1.0f / 60);  // starts everything once
  for (auto _ : state) eng.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EngineFrame10000Objects);

}  // namespace
