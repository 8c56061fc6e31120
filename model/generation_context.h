#pragma once

// The state of one generation: its random source, the generator values that the driver copies
// from its settings, and the corridor door rule of the carving. The driver owns a context and
// hands it down; every storey it makes keeps a reference to it (VirtualMap::context()), so the
// generators, the interpreters and the renderers draw from and read the same context.
//
// The default context is the process-wide one: Random::Instance(), the GeneratorValues statics
// and VirtualMap::ONE_DOOR_PER_CORRIDOR. The game and every caller that names no context use it,
// exactly as before contexts existed. A context of its own owns all of these, so two
// generations on two threads, each with its own context, never share state.
//
// A context must outlive the storeys made with it.

#include <cstdint>
#include <functional>
#include <memory>

#include "model/random.h"

namespace DungeonGenerator {

// How far one step of the generation is, for a progress display: the stage ("digging",
// "interpreting"), the storey it works on (-1: every storey) and done of total units of it.
struct GenerationProgress {
  const char* stage = "";
  std::int32_t storey = -1;
  std::int64_t done = 0;
  std::int64_t total = 0;
};
using GenerationProgressObserver = std::function<void(const GenerationProgress&)>;

class GenerationContext {
 public:
  // A context of its own: a new random source (seeded from the entropy source until the generation seeds
  // it), generator values 0 / false / 0 and one door per corridor.
  GenerationContext();
  ~GenerationContext();
  GenerationContext(const GenerationContext&) = delete;
  GenerationContext& operator=(const GenerationContext&) = delete;

  // The process-wide context, created on first use.
  static GenerationContext& Default();
  // Whether Default() has been called in this process (the library and the tool never call it).
  static bool DefaultWasCreated();

  Random& random() const { return *random_; }
  // GeneratorValues of this context.
  std::int32_t& seed() const { return *seed_; }
  bool& multiStorey() const { return *multiStorey_; }
  std::int32_t& numberOfStoreys() const { return *numberOfStoreys_; }
  // VirtualMap::ONE_DOOR_PER_CORRIDOR of this context.
  bool& oneDoorPerCorridor() const { return *oneDoorPerCorridor_; }

  bool IsDefault() const { return owned_ == nullptr; }

  // Takes over the other context's state: its random source where it stands, its generator
  // values and its door rule. A stage continues from there as if it ran in the other context.
  void CopyStateFrom(const GenerationContext& other);

  // Told of the generation's progress; none by default. Reporting draws nothing from the random
  // source and changes nothing, so a generation is the same with or without an observer.
  void SetProgressObserver(GenerationProgressObserver observer) { progress_ = std::move(observer); }
  bool ObservesProgress() const { return static_cast<bool>(progress_); }
  void ReportProgress(const GenerationProgress& progress) const {
    if (progress_) progress_(progress);
  }

 private:
  struct Owned;
  GenerationContext(Random& random, std::int32_t& seed, bool& multiStorey, std::int32_t& numberOfStoreys,
                    bool& oneDoorPerCorridor);

  std::unique_ptr<Owned> owned_;
  Random* random_;
  std::int32_t* seed_;
  bool* multiStorey_;
  std::int32_t* numberOfStoreys_;
  bool* oneDoorPerCorridor_;
  GenerationProgressObserver progress_;
};

}  // namespace DungeonGenerator
