#include "components/bsp_virtual_map_generator_behaviour.h"

namespace DungeonGenerator {

BSPVirtualMapGeneratorSettings BSPVirtualMapGeneratorBehaviour::Settings() const {
  BSPVirtualMapGeneratorSettings settings;
  static_cast<VirtualMapGeneratorSettings&>(settings) = *this;
  static_cast<BSPPartitionSettings&>(settings) = *this;
  return settings;
}

void BSPVirtualMapGeneratorBehaviour::SetSettings(const BSPVirtualMapGeneratorSettings& settings) {
  static_cast<VirtualMapGeneratorSettings&>(*this) = settings;
  static_cast<BSPPartitionSettings&>(*this) = settings;
}

void BSPVirtualMapGeneratorBehaviour::InitialiseInstance() {
  if (!virtualMapGenerator) virtualMapGenerator.emplace();
  virtualMapGenerator->SetSettings(Settings());
}

void BSPVirtualMapGeneratorBehaviour::ForceCommonSenseOptions() {
  BSPVirtualMapGeneratorSettings settings = Settings();
  settings.ForceCommonSenseOptions(this);
  SetSettings(settings);
}

}  // namespace DungeonGenerator
