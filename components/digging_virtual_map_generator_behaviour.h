#pragma once

// Settings component of the digging generator: made of the generator's plain settings (the
// entrance and exit fields of the base and DiggingMazeSettings); the scene author fills in its
// fields, and each generation copies them into the component's DiggingVirtualMapGenerator.

#include <cstdint>
#include <memory>

#include "components/virtual_map_generator_behaviour_of.h"
#include "generation/digging_virtual_map_generator.h"
#include "generation/digging_virtual_map_generator_settings.h"

namespace DungeonGenerator {

class DiggingVirtualMapGeneratorBehaviour : public VirtualMapGeneratorBehaviourOf<DiggingVirtualMapGenerator>,
                                            public DiggingMazeSettings {
 public:
  DiggingVirtualMapGeneratorBehaviour() = default;

  // The component's settings as the plain struct, and back.
  DiggingVirtualMapGeneratorSettings Settings() const;
  void SetSettings(const DiggingVirtualMapGeneratorSettings& settings);

  // Creates the generator when there is none and copies the settings into it.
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
