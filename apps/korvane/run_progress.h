#pragma once

// How far a run of the tool is, from what its stages report: the generation's digging and
// interpreting (GenerationProgress, through the generation context's observer) and the build's
// pieces placed, each mapped onto its share of the progress bar, which then reaches 100 % once
// the outputs are written.

#include <cstdint>

#include "apps/korvane/progress_bar.h"
#include "model/generation_context.h"

namespace korvane_tool {

class RunProgress {
 public:
  // driverRun: the run interprets and builds after generating; storeys: how many it generates.
  RunProgress(ProgressBar& bar, bool driverRun, std::int32_t storeys);

  void Reading();
  void Generation(const DungeonGenerator::GenerationProgress& progress);
  // placedOfStorey: how far the build of that storey is, 0 to 1.
  void Building(std::int32_t storey, std::int32_t storeys, double placedOfStorey);
  // done: how far the writing is, 0 to 1.
  void Writing(double done = 0);
  void Done();

  // The bar's fraction for a stage's own fraction, 0 to 1 ("reading", "digging",
  // "interpreting", "building", "writing", "done").
  static double Overall(const char* stage, double withinStage, bool driverRun);

 private:
  void Show(const std::string& text, const char* stage, double withinStage);

  ProgressBar& bar_;
  bool driverRun_;
  std::int32_t storeys_;
  double shown_ = 0;  // the bar never moves back
};

// An observer that hands the generation's reports to progress.
DungeonGenerator::GenerationProgressObserver GenerationProgressOf(RunProgress& progress);

// Sets the observer of context for as long as it lives, and removes it again.
class GenerationProgressScope {
 public:
  GenerationProgressScope(DungeonGenerator::GenerationContext& context, RunProgress& progress);
  ~GenerationProgressScope();
  GenerationProgressScope(const GenerationProgressScope&) = delete;
  GenerationProgressScope& operator=(const GenerationProgressScope&) = delete;

 private:
  DungeonGenerator::GenerationContext& context_;
};

}  // namespace korvane_tool
