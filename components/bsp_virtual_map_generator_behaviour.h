#pragma once

// Settings component of the binary space partition generator: the scene author fills in its
// fields; each generation copies them into the component's BSPVirtualMapGenerator.

#include <cstdint>
#include <memory>

#include "components/virtual_map_generator_behaviour_of.h"
#include "engine/component.h"
#include "generation/bsp_virtual_map_generator.h"

namespace DungeonGenerator {

class BSPVirtualMapGeneratorBehaviour : public VirtualMapGeneratorBehaviourOf<BSPVirtualMapGenerator> {
 public:
  // The meanings are those of the generator's fields of the same names.
  std::int32_t nSplits = 3;
  float splitRange = 0.3f;
  float roomSizeMinRange = 0.4f;
  float roomSizeMaxRange = 0.8f;
  std::int32_t maxCorridorWidth = 2;

  BSPVirtualMapGeneratorBehaviour() = default;

  // Creates the generator when there is none, copies the BSP settings, then the common ones.
  void InitialiseInstance() override;
  // The generic rules first; then every fraction outside 0 to 1 is clamped into it, with a
  // warning naming the field, since such values let rooms and cuts leave their areas.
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
