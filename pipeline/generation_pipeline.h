#pragma once

// The stages of one generation in the driver's order, over plain settings and a generation
// context, without a scene:
//   1. the generator values are copied into the context (SetGeneratorValues);
//   2. the context's random source is seeded and the storeys are generated (GenerateStoreys);
//   3. the interpreter rewrites the storeys' cells into pieces (InterpretStoreys), continuing the
//      same source.
// Making the settings consistent and measuring the renderer's templates come before step 1
// (GenerateStoreys from plain generator settings makes them consistent itself); placing the
// pieces follows step 3 and draws from the same source again. The driver component and the game
// run these steps between their own (components/generator_behaviour.cpp), the library runs them
// in a generator of its own (library/).

#include <cstdint>
#include <memory>
#include <vector>

#include "base/log.h"
#include "generation/bsp_virtual_map_generator_settings.h"
#include "generation/digging_virtual_map_generator_settings.h"
#include "generation/generation_driver.h"
#include "generation/virtual_map_generator.h"
#include "interpretation/map_interpreter.h"
#include "model/generation_context.h"
#include "model/virtual_map.h"
#include "pipeline/generation_settings.h"

namespace DungeonGenerator {

using Storeys = std::vector<std::shared_ptr<VirtualMap>>;

// The virtual stage's result: the seed the source was given and the storeys, lowest first.
struct GeneratedStoreys {
  std::uint32_t seed = 0;
  Storeys storeys;
};

// Copies seed, multiStorey and numberOfStoreys into the context's generator values.
void SetGeneratorValues(const GenerationSettings& settings, GenerationContext& context);

// Seeds the context's source (useSeed and seed, or the clock) through the generator and makes
// the storeys in the context. The generator already holds its (consistent) settings.
GeneratedStoreys GenerateStoreys(const GenerationSettings& settings, VirtualMapGenerator& generator,
                                 GenerationContext& context);

// The whole virtual stage from plain generator settings: they are made consistent (the BSP
// fractions' warnings about logContext, when given), handed to a new generator of the kind, the
// generator values are set, then the storeys are generated as above.
GeneratedStoreys GenerateStoreys(const GenerationSettings& settings,
                                 DiggingVirtualMapGeneratorSettings digging, GenerationContext& context);
GeneratedStoreys GenerateStoreys(const GenerationSettings& settings, BSPVirtualMapGeneratorSettings bsp,
                                 GenerationContext& context, const base::LogContext* logContext = nullptr);

// Rewrites the storeys' cells into pieces in place (the interpreter's ReadMaps), drawing from
// the storeys' context, and returns them. The interpreter is left bound to the storeys and the
// driver, with no piece builder: the placement binds its own before BuildMaps.
const Storeys& InterpretStoreys(MapInterpreter& interpreter, const Storeys& storeys,
                                GenerationDriver* driver);

}  // namespace DungeonGenerator
