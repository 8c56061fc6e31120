#pragma once

// The first candy kind: health +5 (up to 100) and score +100 through LevelManagement::Candy1.

#include "game/candy_pickup.h"

namespace Dreadmere {

class Candy : public CandyPickup<Candy, &LevelManagement::Candy1> {};

}  // namespace Dreadmere
