#pragma once

// The level's exit: the player entering its trigger volume finishes the level; the level
// controller does the bookkeeping in its next frame. No key is needed here.

#include "engine/component.h"

namespace Dreadmere {

class Endpoint : public engine::ComponentOf<Endpoint> {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace Dreadmere
