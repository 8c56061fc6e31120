#pragma once

// Runs the virtual map stage of one generation through the pipeline, in the driver's order:
// ForceCommonSenseOptions, the copy into the generator values, a generator of the kind,
// InitialiseSeed and GenerateAllMaps, collecting every log line of the run. Each run has a generation
// context of its own, kept with its result.

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/korvane/settings_file.h"
#include "engine/log.h"
#include "model/generation_context.h"
#include "model/virtual_map.h"
#include "pipeline/generation_settings.h"

namespace korvane_tool {

struct VirtualGenerationResult {
  // The seed the generation used (the driver's lastUsedSeed).
  std::uint32_t seed = 0;
  // Every log line of the run, in order.
  std::vector<engine::LogEntry> log;
  // Storey 0 first.
  std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>> storeys;
  // The context the storeys were made in (they read it), with its source where the run left it.
  std::shared_ptr<DungeonGenerator::GenerationContext> context;
};

// A DungeonGenerator::GenerationError from the generators propagates: the run has no result
// then, and failureLog (when given) receives the lines logged up to the failure. A file without
// a virtual map generator section is a SettingsError.
VirtualGenerationResult RunVirtualGeneration(ToolSettings& settings,
                                             std::vector<engine::LogEntry>* failureLog = nullptr);
// The same in the given context, which the result then keeps.
VirtualGenerationResult RunVirtualGeneration(ToolSettings& settings,
                                             std::vector<engine::LogEntry>* failureLog,
                                             std::shared_ptr<DungeonGenerator::GenerationContext> context);

}  // namespace korvane_tool
