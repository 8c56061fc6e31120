#include "components/digging_virtual_map_generator_behaviour.h"

namespace DungeonGenerator {

DiggingVirtualMapGeneratorSettings DiggingVirtualMapGeneratorBehaviour::Settings() const {
  DiggingVirtualMapGeneratorSettings settings;
  static_cast<VirtualMapGeneratorSettings&>(settings) = *this;
  static_cast<DiggingMazeSettings&>(settings) = *this;
  return settings;
}

void DiggingVirtualMapGeneratorBehaviour::SetSettings(const DiggingVirtualMapGeneratorSettings& settings) {
  static_cast<VirtualMapGeneratorSettings&>(*this) = settings;
  static_cast<DiggingMazeSettings&>(*this) = settings;
}

void DiggingVirtualMapGeneratorBehaviour::InitialiseInstance() {
  if (!virtualMapGenerator) virtualMapGenerator.emplace();
  virtualMapGenerator->SetSettings(Settings());
}

void DiggingVirtualMapGeneratorBehaviour::ForceCommonSenseOptions() {
  DiggingVirtualMapGeneratorSettings settings = Settings();
  settings.ForceCommonSenseOptions();
  SetSettings(settings);
}

}  // namespace DungeonGenerator
