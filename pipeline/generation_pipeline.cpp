#include "pipeline/generation_pipeline.h"

#include "generation/bsp_virtual_map_generator.h"
#include "generation/digging_virtual_map_generator.h"

namespace DungeonGenerator {

void SetGeneratorValues(const GenerationSettings& settings, GenerationContext& context) {
  context.seed() = settings.seed;
  context.multiStorey() = settings.multiStorey;
  context.numberOfStoreys() = settings.numberOfStoreys;
}

GeneratedStoreys GenerateStoreys(const GenerationSettings& settings, VirtualMapGenerator& generator,
                                 GenerationContext& context) {
  GeneratedStoreys result;
  result.seed = generator.InitialiseSeed(settings.useSeed, settings.seed, context);
  result.storeys =
      generator.GenerateAllMaps(settings.MapWidth, settings.MapHeight, settings.numberOfStoreys, context);
  return result;
}

GeneratedStoreys GenerateStoreys(const GenerationSettings& settings,
                                 DiggingVirtualMapGeneratorSettings digging, GenerationContext& context) {
  digging.ForceCommonSenseOptions();
  DiggingVirtualMapGenerator generator;
  SetGeneratorValues(settings, context);
  generator.SetSettings(digging);
  return GenerateStoreys(settings, generator, context);
}

GeneratedStoreys GenerateStoreys(const GenerationSettings& settings, BSPVirtualMapGeneratorSettings bsp,
                                 GenerationContext& context, const base::LogContext* logContext) {
  bsp.ForceCommonSenseOptions(logContext);
  BSPVirtualMapGenerator generator;
  SetGeneratorValues(settings, context);
  generator.SetSettings(bsp);
  return GenerateStoreys(settings, generator, context);
}

const Storeys& InterpretStoreys(MapInterpreter& interpreter, const Storeys& storeys,
                                GenerationDriver* driver) {
  interpreter.Initialise(storeys, nullptr, driver);
  const auto count = static_cast<std::int64_t>(storeys.size());
  const auto report = [&](std::int64_t done) {
    if (!storeys.empty() && storeys.front())
      storeys.front()->context().ReportProgress({"interpreting", -1, done, count});
  };
  report(0);
  interpreter.ReadMaps(storeys);
  report(count);
  interpreter.interpretedMaps = storeys;
  return storeys;
}

}  // namespace DungeonGenerator
