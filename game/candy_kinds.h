#pragma once

// The three candy kinds, told apart by what their LevelManagement operation gives (health up to
// 100, then score):
//   Candy   health +5,  score +100 (LevelManagement::Candy1)
//   Candy2  health +10, score +200 (LevelManagement::Candy2)
//   Candy3  health +15, score +300 (LevelManagement::Candy3)

#include "game/candy_pickup.h"

namespace Dreadmere {

class Candy : public CandyPickup<Candy, &LevelManagement::Candy1> {};
class Candy2 : public CandyPickup<Candy2, &LevelManagement::Candy2> {};
class Candy3 : public CandyPickup<Candy3, &LevelManagement::Candy3> {};

}  // namespace Dreadmere
