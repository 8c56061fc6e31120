#pragma once

// Process-wide copies of three settings of the last generation, for the stages that read them
// without holding the driver (the interpreters). The driver overwrites them before every
// generation; a second driver in the same process overwrites them with its own.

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
