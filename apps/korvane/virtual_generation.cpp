#include "apps/korvane/virtual_generation.h"

#include "generation/virtual_map_generator.h"
#include "library/settings/settings_error.h"
#include "pipeline/generation_pipeline.h"

namespace korvane_tool {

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
  const DungeonGenerator::GenerationSettings& driver = settings.generator;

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
