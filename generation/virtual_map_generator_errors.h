#pragma once

// Errors the generator framework raises itself (the map model raises the others).

#include <cstdint>
#include <string>

#include "model/errors.h"

namespace DungeonGenerator {

// An upper storey starts where the storey below ends; when that storey got no exit (its
// entrance could not be placed) there is nowhere to start, so the generation stops here
// instead of digging from a position that is not a floor position.
class StoreyWithoutStartError : public GenerationError {
 public:
  StoreyWithoutStartError(std::int32_t storey, std::int32_t storeyBelow, const std::string& endBelow)
      : GenerationError("Cannot generate storey " + std::to_string(storey) + ": storey " +
                        std::to_string(storeyBelow) + " below it has no exit to start from (its end is " +
                        endBelow + ")."),
        storey_(storey) {}

  // The storey that could not be generated.
  std::int32_t Storey() const { return storey_; }

 private:
  std::int32_t storey_;
};

}  // namespace DungeonGenerator
