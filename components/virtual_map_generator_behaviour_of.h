#pragma once

// The settings component for one concrete generator class T (derived from VirtualMapGenerator).
// It owns its generator, creates it on the first Initialise and reuses it for every later
// generation; each Initialise copies the current settings into it again.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "components/virtual_map_generator_behaviour.h"
#include "generation/virtual_map_generator.h"
#include "model/errors.h"

namespace DungeonGenerator {

template <std::derived_from<VirtualMapGenerator> T>
class VirtualMapGeneratorBehaviourOf : public VirtualMapGeneratorBehaviour {
 public:
  // Absent until the first initialisation.
  std::optional<T> virtualMapGenerator;

  void Initialise() override { InitialiseInstance(); }

  // Copies the start and end settings into the generator. Concrete components create the
  // generator and copy their own settings first, then call this.
  virtual void InitialiseInstance() {
    if (!virtualMapGenerator) virtualMapGenerator.emplace();
    static_cast<VirtualMapGeneratorSettings&>(*virtualMapGenerator) = *this;
  }

  VirtualMapGenerator* Generator() override { return GetGenerator(); }

  // nullptr before the first initialisation.
  T* GetGenerator() { return virtualMapGenerator ? &*virtualMapGenerator : nullptr; }
  const T* GetGenerator() const { return virtualMapGenerator ? &*virtualMapGenerator : nullptr; }

  // Rooms only make sense to start or end in when a start and end are made at all.
  void ForceCommonSenseOptions() override { VirtualMapGeneratorSettings::ForceCommonSenseOptions(); }

  std::uint32_t InitialiseSeed(bool useSeed, std::int32_t seed) override {
    return RequireGenerator().InitialiseSeed(useSeed, seed, generationContext());
  }

  std::vector<std::shared_ptr<VirtualMap>> GenerateAllMaps(std::int32_t width, std::int32_t height,
                                                           std::int32_t nStoreys) override {
    return RequireGenerator().GenerateAllMaps(width, height, nStoreys, generationContext());
  }

 protected:
  VirtualMapGeneratorBehaviourOf() = default;
  VirtualMapGeneratorBehaviourOf(const VirtualMapGeneratorBehaviourOf&) = default;

  // The generator; using the component before Initialise is a caller's mistake that ends the
  // generation instead of reaching through an absent generator.
  T& RequireGenerator() {
    if (!virtualMapGenerator) {
      throw InvalidOperationError("The virtual map generator settings have not been initialised.");
    }
    return *virtualMapGenerator;
  }
};

}  // namespace DungeonGenerator
