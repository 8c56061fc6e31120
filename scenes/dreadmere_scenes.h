#pragma once

// The game's scenes by number: 0 the main menu, 1 to 20 the levels, 21 the credits. Level
// scenes generate their dungeon while they are built (scenes/level_scene.h).
//
// The engine needs a physics world (engine/physics_world.h) for contacts, triggers and the
// skeletons' navigation; the application creates it next to the engine (HeadlessGame does, see
// scenes/headless_game.h).

#include "engine/engine.h"
#include "engine/scene.h"

namespace Dreadmere {

inline constexpr int kMenuScene = 0;
inline constexpr int kCreditsScene = 21;
// Frames a scene change waits with the old scene standing still, so that the "Loading" label
// the menu and the level screens draw once a load is asked for is seen before the level builds.
inline constexpr int kLoadingScreenFrames = 12;

void RegisterDreadmereScenes(engine::Engine& engine);

void BuildMenuScene(engine::Scene& scene);
void BuildCreditsScene(engine::Scene& scene);

}  // namespace Dreadmere
