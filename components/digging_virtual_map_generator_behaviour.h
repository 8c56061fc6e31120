#pragma once

// Settings component of the digging generator: the scene author fills in its fields; each
// generation copies them into the component's DiggingVirtualMapGenerator.

#include <cstdint>
#include <memory>

#include "components/virtual_map_generator_behaviour_of.h"
#include "generation/digging_map_generator_algorithm_choice.h"
#include "generation/digging_virtual_map_generator.h"

namespace DungeonGenerator {

class DiggingVirtualMapGeneratorBehaviour
    : public VirtualMapGeneratorBehaviourOf<DiggingVirtualMapGenerator> {
 public:
  // The meanings and defaults are those of the generator's fields of the same names.
  DiggingMapGeneratorAlgorithmChoice algorithmChoice =
      DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
  std::int32_t directionChangeModifier = 0;
  std::int32_t sparsenessModifier = 0;
  std::int32_t openDeadEndModifier = 0;
  bool createRooms = false;
  std::int32_t minRooms = 1;
  std::int32_t maxRooms = 1;
  std::int32_t minRoomWidth = 2;
  std::int32_t maxRoomWidth = 2;
  std::int32_t minRoomHeight = 2;
  std::int32_t maxRoomHeight = 2;
  bool forceRoomTransversal = false;
  std::int32_t doorsDensityModifier = 0;

  DiggingVirtualMapGeneratorBehaviour() = default;

  // Creates the generator when there is none, copies the digging settings, then the common ones.
  void InitialiseInstance() override;
  // The generic rule first; then each maximum below its minimum is raised to it (rooms count,
  // room height, room width). Minimums are never lowered.
  void ForceCommonSenseOptions() override;
  bool HasRooms() const override { return createRooms; }

  // Instantiating a template copies the settings (and the generator made so far).
  std::unique_ptr<engine::Component> Clone() const override {
    return std::unique_ptr<engine::Component>(new DiggingVirtualMapGeneratorBehaviour(*this));
  }

 protected:
  DiggingVirtualMapGeneratorBehaviour(const DiggingVirtualMapGeneratorBehaviour&) = default;
};

}  // namespace DungeonGenerator
