#pragma once

// Settings component of the binary space partition generator: made of the generator's plain
// settings (the entrance and exit fields of the base and BSPPartitionSettings); the scene author
// fills in its fields, and each generation copies them into the component's BSPVirtualMapGenerator.

#include <cstdint>
#include <memory>

#include "components/virtual_map_generator_behaviour_of.h"
#include "engine/component.h"
#include "generation/bsp_virtual_map_generator.h"
#include "generation/bsp_virtual_map_generator_settings.h"

namespace DungeonGenerator {

class BSPVirtualMapGeneratorBehaviour : public VirtualMapGeneratorBehaviourOf<BSPVirtualMapGenerator>,
                                        public BSPPartitionSettings {
 public:
  BSPVirtualMapGeneratorBehaviour() = default;

  // The component's settings as the plain struct, and back.
  BSPVirtualMapGeneratorSettings Settings() const;
  void SetSettings(const BSPVirtualMapGeneratorSettings& settings);

  // Creates the generator when there is none and copies the settings into it.
  void InitialiseInstance() override;
  // The generic rules first; then every fraction outside 0 to 1 is clamped into it, with a
  // warning naming the field (about this component's object).
  void ForceCommonSenseOptions() override;
  // Every leaf with an area gets a room.
  bool HasRooms() const override { return true; }

  // Instantiating a template copies the settings (and the generator made so far).
  std::unique_ptr<engine::Component> Clone() const override {
    return std::unique_ptr<engine::Component>(new BSPVirtualMapGeneratorBehaviour(*this));
  }

 protected:
  BSPVirtualMapGeneratorBehaviour(const BSPVirtualMapGeneratorBehaviour&) = default;
};

}  // namespace DungeonGenerator
