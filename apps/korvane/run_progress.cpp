#include "apps/korvane/run_progress.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace korvane_tool {
namespace {

struct Share {
  const char* stage;
  double from, to;
};

// The stages' shares of the bar, measured on large maps: digging and building take most of a run.
constexpr Share kDriverShares[] = {{"reading", 0.0, 0.02},       {"digging", 0.02, 0.45},
                                   {"interpreting", 0.45, 0.55}, {"building", 0.55, 0.9},
                                   {"writing", 0.9, 1.0},        {"done", 1.0, 1.0}};
constexpr Share kVirtualShares[] = {
    {"reading", 0.0, 0.02}, {"digging", 0.02, 0.9}, {"writing", 0.9, 1.0}, {"done", 1.0, 1.0}};

}  // namespace

double RunProgress::Overall(const char* stage, double withinStage, bool driverRun) {
  const double within = std::clamp(withinStage, 0.0, 1.0);
  const auto find = [&](const auto& shares) -> double {
    for (const Share& share : shares)
      if (std::strcmp(share.stage, stage) == 0) return share.from + (share.to - share.from) * within;
    return -1;
  };
  return driverRun ? find(kDriverShares) : find(kVirtualShares);
}

RunProgress::RunProgress(ProgressBar& bar, bool driverRun, std::int32_t storeys)
    : bar_(bar), driverRun_(driverRun), storeys_(std::max(1, storeys)) {}

void RunProgress::Show(const std::string& text, const char* stage, double withinStage) {
  const double overall = Overall(stage, withinStage, driverRun_);
  if (overall < 0) return;
  shown_ = std::max(shown_, overall);
  bar_.Set(text, shown_);
}

void RunProgress::Reading() { Show("reading settings", "reading", 0); }

void RunProgress::Generation(const DungeonGenerator::GenerationProgress& progress) {
  const double part = progress.total > 0 ? static_cast<double>(progress.done) / progress.total : 1.0;
  if (std::strcmp(progress.stage, "digging") == 0) {
    const std::int32_t storey = std::clamp(progress.storey, 0, storeys_ - 1);
    Show("digging storey " + std::to_string(storey + 1) + " of " + std::to_string(storeys_), "digging",
         (storey + part) / storeys_);
  } else if (std::strcmp(progress.stage, "interpreting") == 0) {
    Show("interpreting " + std::to_string(progress.total) + " storeys", "interpreting", part);
  }
}

void RunProgress::Building(std::int32_t storey, std::int32_t storeys, double placedOfStorey) {
  const std::int32_t count = std::max(1, storeys);
  Show("building storey " + std::to_string(storey + 1) + " of " + std::to_string(count), "building",
       (storey + std::clamp(placedOfStorey, 0.0, 1.0)) / count);
}

void RunProgress::Writing(double done) { Show("writing", "writing", done); }

void RunProgress::Done() { Show("done", "done", 1); }

DungeonGenerator::GenerationProgressObserver GenerationProgressOf(RunProgress& progress) {
  return [&progress](const DungeonGenerator::GenerationProgress& p) { progress.Generation(p); };
}

GenerationProgressScope::GenerationProgressScope(DungeonGenerator::GenerationContext& context,
                                                 RunProgress& progress)
    : context_(context) {
  context_.SetProgressObserver(GenerationProgressOf(progress));
}

GenerationProgressScope::~GenerationProgressScope() { context_.SetProgressObserver({}); }

}  // namespace korvane_tool
