#pragma once

// The third candy kind: health +15 (up to 100) and score +300 through LevelManagement::Candy3.

#include "game/candy_pickup.h"

namespace Dreadmere {

class Candy3 : public CandyPickup<Candy3, &LevelManagement::Candy3> {};

}  // namespace Dreadmere
