/*
 * Picks the function that fills the engine with scenes: a plugged-in one if set, otherwise the one
 * chosen when the program was built.
 */
#include "apps/dreadmere/scene_registry.h"

#include "apps/dreadmere/demo_scene.h"

#if DREADMERE_HAS_SCENES
#include "scenes/dreadmere_scenes.h"
#endif

namespace Dreadmere {
namespace {

// A static local is ready at its first use, even from another file's static initialiser.
SceneRegistration& Registration() {
  static SceneRegistration registration;
  return registration;
}

}  // namespace

void SetSceneRegistration(SceneRegistration registration) { Registration() = std::move(registration); }

bool HasRealScenes() { return DREADMERE_HAS_SCENES != 0; }

void RegisterGameScenes(engine::Engine& engine) {
  if (Registration()) {
    Registration()(engine);
    return;
  }
#if DREADMERE_HAS_SCENES
  RegisterDreadmereScenes(engine);
#else
  RegisterDemoScenes(engine);
#endif
}

}  // namespace Dreadmere
