#pragma once

// The settings component of the virtual map stage: the scene author attaches one concrete kind
// (digging or BSP) next to the generation driver and fills in its public fields. The driver
// reaches it only through this base: ForceCommonSenseOptions, Initialise, InitialiseSeed and
// GenerateAllMaps, in that order, once per generation. The component is made of the plain
// settings every generator reads (VirtualMapGeneratorSettings); each kind adds its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "generation/virtual_map_generator_settings.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class VirtualMapGenerator;

class VirtualMapGeneratorBehaviour : public engine::Component, public VirtualMapGeneratorSettings {
 public:
  // The generation context that InitialiseSeed seeds and GenerateAllMaps makes the storeys in:
  // the default one unless the driver hands down its own before Initialise.
  void UseGenerationContext(GenerationContext& context) { generationContext_ = &context; }
  GenerationContext& generationContext() const {
    return generationContext_ ? *generationContext_ : GenerationContext::Default();
  }

  // Creates the generator on first use and copies the current settings into it.
  virtual void Initialise() = 0;
  // Seeds the generation context's random source; returns the seed used.
  virtual std::uint32_t InitialiseSeed(bool useSeed, std::int32_t seed) = 0;
  // One map per storey, storey 0 first.
  virtual std::vector<std::shared_ptr<VirtualMap>> GenerateAllMaps(std::int32_t width, std::int32_t height,
                                                                   std::int32_t nStoreys) = 0;
  // Makes the settings consistent before they are copied; the base leaves them as they are.
  virtual void ForceCommonSenseOptions() {}
  // Whether the storeys this component makes have rooms.
  virtual bool HasRooms() const = 0;
  // The generator Initialise set up (nullptr before the first Initialise).
  virtual VirtualMapGenerator* Generator() = 0;

 protected:
  VirtualMapGeneratorBehaviour() = default;
  VirtualMapGeneratorBehaviour(const VirtualMapGeneratorBehaviour&) = default;

 private:
  // None handed down: the default context.
  GenerationContext* generationContext_ = nullptr;
};

}  // namespace DungeonGenerator
