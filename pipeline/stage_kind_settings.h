#pragma once

// The settings of the virtual map generator and interpreter kinds a settings file may choose, as
// plain structs: one alternative per kind, so a generation needs no component to hold them.

#include <memory>
#include <string>
#include <variant>

#include "base/log.h"
#include "generation/bsp_virtual_map_generator_settings.h"
#include "generation/digging_virtual_map_generator_settings.h"
#include "interpretation/map_interpreter.h"
#include "interpretation/section_interpreter_settings.h"
#include "interpretation/standard_map_interpreter_settings.h"
#include "interpretation/tile_map_interpreter_settings.h"
#include "model/generation_context.h"
#include "pipeline/generation_pipeline.h"
#include "pipeline/generation_settings.h"

namespace DungeonGenerator {

using VirtualMapGeneratorKindSettings =
    std::variant<DiggingVirtualMapGeneratorSettings, BSPVirtualMapGeneratorSettings>;
using InterpreterKindSettings =
    std::variant<StandardMapInterpreterSettings, TileMapInterpreterSettings, SectionMapInterpreterSettings>;

// Makes the kind's settings consistent in place (the BSP fractions' warnings about logContext,
// when given); once consistent they stay as they are, and warn no more.
void ForceCommonSenseOptions(VirtualMapGeneratorKindSettings& settings,
                             const base::LogContext* logContext = nullptr);

// The whole virtual stage with a new generator of the kind (GenerateStoreys above).
GeneratedStoreys GenerateStoreys(const GenerationSettings& settings,
                                 const VirtualMapGeneratorKindSettings& kindSettings,
                                 GenerationContext& context, const base::LogContext* logContext = nullptr);

// A new interpreter of the kind that owns a copy of the settings it reads.
std::shared_ptr<MapInterpreter> MakeInterpreter(const InterpreterKindSettings& settings);

}  // namespace DungeonGenerator
