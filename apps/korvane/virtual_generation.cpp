#include "apps/korvane/virtual_generation.h"

#include "apps/korvane/settings_error.h"
#include "generation/virtual_map_generator.h"
#include "pipeline/generation_pipeline.h"

namespace korvane_tool {

DungeonGenerator::GenerationSettings PipelineSettings(const DriverSettings& driver) {
  DungeonGenerator::GenerationSettings s;
  s.MapWidth = driver.MapWidth;
  s.MapHeight = driver.MapHeight;
  s.seed = driver.seed;
  s.useSeed = driver.useSeed;
  s.mapDimensionsType = driver.mapDimensionsType == MapDimensionsType::THREE_DEE
                            ? DungeonGenerator::MapDimensionsType::THREE_DEE
                            : DungeonGenerator::MapDimensionsType::TWO_DEE;
  s.numberOfStoreys = driver.numberOfStoreys;
  s.multiStorey = driver.multiStorey;
  s.printTimings = driver.printTimings;
  return s;
}

VirtualGenerationResult RunVirtualGeneration(ToolSettings& settings,
                                             std::vector<engine::LogEntry>* failureLog) {
  return RunVirtualGeneration(settings, failureLog, std::make_shared<DungeonGenerator::GenerationContext>());
}

VirtualGenerationResult RunVirtualGeneration(ToolSettings& settings,
                                             std::vector<engine::LogEntry>* failureLog,
                                             std::shared_ptr<DungeonGenerator::GenerationContext> context) {
  if (!settings.virtualMapGenerator) {
    throw SettingsError(settings.file, "virtualMapGenerator",
                        "missing: generating a dungeon needs this section (Digging or BSP)");
  }
  DungeonGenerator::VirtualMapGeneratorBehaviour& component = *settings.virtualMapGenerator;
  const DungeonGenerator::GenerationSettings driver = PipelineSettings(settings.generator);

  VirtualGenerationResult result;
  result.context = std::move(context);
  engine::LogCapture capture;
  try {
    component.ForceCommonSenseOptions();
    DungeonGenerator::SetGeneratorValues(driver, *result.context);
    component.UseGenerationContext(*result.context);
    component.Initialise();
    DungeonGenerator::GeneratedStoreys generated =
        DungeonGenerator::GenerateStoreys(driver, *component.Generator(), *result.context);
    result.seed = generated.seed;
    result.storeys = std::move(generated.storeys);
  } catch (...) {
    if (failureLog) *failureLog = capture.Entries();
    throw;
  }
  result.log = capture.Entries();
  return result;
}

}  // namespace korvane_tool
