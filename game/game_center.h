#pragma once

// Marker of the object tagged "GameCenter" that level and menu scenes carry; the lookups at
// start fetch it and nothing else uses it.

#include "engine/component.h"

namespace Dreadmere {

class GameCenter : public engine::ComponentOf<GameCenter> {};

}  // namespace Dreadmere
