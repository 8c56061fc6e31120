#include "model/generation_context.h"

#include <atomic>

#include "model/generator_values.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

struct GenerationContext::Owned {
  Random random;
  std::int32_t seed = 0;
  bool multiStorey = false;
  std::int32_t numberOfStoreys = 0;
  bool oneDoorPerCorridor = true;
};

GenerationContext::GenerationContext() : owned_(std::make_unique<Owned>()) {
  // The pointers lead into the heap block held by owned_, which lives as long as the context.
  random_ = &owned_->random;
  seed_ = &owned_->seed;
  multiStorey_ = &owned_->multiStorey;
  numberOfStoreys_ = &owned_->numberOfStoreys;
  oneDoorPerCorridor_ = &owned_->oneDoorPerCorridor;
}

// Leaves owned_ null, which is what IsDefault tests; the referenced variables must outlive the
// context.
GenerationContext::GenerationContext(Random& random, std::int32_t& seed, bool& multiStorey,
                                     std::int32_t& numberOfStoreys, bool& oneDoorPerCorridor)
    : random_(&random),
      seed_(&seed),
      multiStorey_(&multiStorey),
      numberOfStoreys_(&numberOfStoreys),
      oneDoorPerCorridor_(&oneDoorPerCorridor) {}

GenerationContext::~GenerationContext() = default;

void GenerationContext::CopyStateFrom(const GenerationContext& other) {
  if (&other == this) return;
  random_->mersenneTwister = other.random_->mersenneTwister;
  *seed_ = *other.seed_;
  *multiStorey_ = *other.multiStorey_;
  *numberOfStoreys_ = *other.numberOfStoreys_;
  *oneDoorPerCorridor_ = *other.oneDoorPerCorridor_;
}

namespace {
std::atomic<bool> defaultCreated{false};
}  // namespace

bool GenerationContext::DefaultWasCreated() { return defaultCreated.load(); }

GenerationContext& GenerationContext::Default() {
  defaultCreated.store(true);
  static GenerationContext context(Random::Instance(), GeneratorValues::seed, GeneratorValues::multiStorey,
                                   GeneratorValues::numberOfStoreys, VirtualMap::ONE_DOOR_PER_CORRIDOR);
  return context;
}

}  // namespace DungeonGenerator
