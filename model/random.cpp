/*
 * Creates the process-wide random source on first request and reuses it.
 */
#include "model/random.h"

namespace DungeonGenerator {

Random& Random::Nested::instance() {
  static Random random;
  return random;
}

Random& Random::Instance() { return Nested::instance(); }

}  // namespace DungeonGenerator
