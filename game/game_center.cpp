#include "game/game_center.h"

// GameCenter has no behaviour; this unit keeps the component in the game library.
