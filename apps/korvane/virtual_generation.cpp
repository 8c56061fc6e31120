#include "apps/korvane/virtual_generation.h"

#include "apps/korvane/settings_error.h"
#include "generation/generator_values.h"

namespace korvane_tool {

VirtualGenerationResult RunVirtualGeneration(ToolSettings& settings,
                                             std::vector<engine::LogEntry>* failureLog) {
  if (!settings.virtualMapGenerator) {
    throw SettingsError(settings.file, "virtualMapGenerator",
                        "missing: generating a dungeon needs this section (Digging or BSP)");
  }
  DungeonGenerator::VirtualMapGeneratorBehaviour& component = *settings.virtualMapGenerator;
  const DriverSettings& driver = settings.generator;

  VirtualGenerationResult result;
  engine::LogCapture capture;
  try {
    component.ForceCommonSenseOptions();
    DungeonGenerator::GeneratorValues::seed = driver.seed;
    DungeonGenerator::GeneratorValues::multiStorey = driver.multiStorey;
    DungeonGenerator::GeneratorValues::numberOfStoreys = driver.numberOfStoreys;
    component.Initialise();
    result.seed = component.InitialiseSeed(driver.useSeed, driver.seed);
    result.storeys = component.GenerateAllMaps(driver.MapWidth, driver.MapHeight, driver.numberOfStoreys);
  } catch (...) {
    if (failureLog) *failureLog = capture.Entries();
    throw;
  }
  result.log = capture.Entries();
  return result;
}

}  // namespace korvane_tool
