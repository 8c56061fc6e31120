#include "apps/korvane/virtual_generation.h"

#include "base/named_log_context.h"
#include "pipeline/generation_pipeline.h"
#include "pipeline/stage_kind_settings.h"

namespace korvane_tool {

VirtualGenerationResult RunVirtualGeneration(ToolSettings& settings,
                                             std::vector<engine::LogEntry>* failureLog) {
  return RunVirtualGeneration(settings, failureLog, std::make_shared<DungeonGenerator::GenerationContext>());
}

VirtualGenerationResult RunVirtualGeneration(ToolSettings& settings,
                                             std::vector<engine::LogEntry>* failureLog,
                                             std::shared_ptr<DungeonGenerator::GenerationContext> context) {
  VirtualMapGeneratorSection& section = RequireVirtualMapGenerator(settings);
  // The settings' checks name the object the build's generator component sits on.
  const base::NamedLogContext logContext(kGeneratorObjectName);

  VirtualGenerationResult result;
  result.context = std::move(context);
  engine::LogCapture capture;
  try {
    // Made consistent where they are kept: the next run with these settings warns no more.
    DungeonGenerator::ForceCommonSenseOptions(section.settings, &logContext);
    DungeonGenerator::GeneratedStoreys generated =
        DungeonGenerator::GenerateStoreys(settings.generator, section.settings, *result.context, &logContext);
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
