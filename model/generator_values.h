#pragma once

// Process-wide copies of three settings of a generation, for the stages that read them without
// holding the driver (the interpreters). They are the values of the default generation context
// (model/generation_context.h); a generation with a context of its own keeps its copies there.

#include <cstdint>

namespace DungeonGenerator {

class GeneratorValues {
 public:
  GeneratorValues() = delete;

  static inline std::int32_t seed = 0;
  static inline bool multiStorey = false;
  static inline std::int32_t numberOfStoreys = 0;
};

}  // namespace DungeonGenerator
