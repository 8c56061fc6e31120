#pragma once

// Which scenes the game registers. The real menu, levels and credits come from the scenes
// folder's RegisterDreadmereScenes when the build has it; until then (or when a test plugs in
// something else) the demo scenes stand in.

#include <functional>

#include "engine/engine.h"

namespace Dreadmere {

using SceneRegistration = std::function<void(engine::Engine&)>;

// Replaces the registration RegisterGameScenes uses; an empty function restores the default.
void SetSceneRegistration(SceneRegistration registration);
// True when the build carries the real scenes.
bool HasRealScenes();
void RegisterGameScenes(engine::Engine& engine);

}  // namespace Dreadmere
