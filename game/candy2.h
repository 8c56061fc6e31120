#pragma once

// The second candy kind: health +10 (up to 100) and score +200 through LevelManagement::Candy2.

#include "game/candy_pickup.h"

namespace Dreadmere {

class Candy2 : public CandyPickup<Candy2, &LevelManagement::Candy2> {};

}  // namespace Dreadmere
