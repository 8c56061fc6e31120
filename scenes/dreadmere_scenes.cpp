/*
 * Registers a builder function with the engine for each scene number and builds the menu and
 * credits, each from one object that carries its screen script and the shared skin. Level numbers
 * are passed on to BuildLevelScene.
 */
#include "scenes/dreadmere_scenes.h"

#include "scenes/level_actors.h"
#include "scenes/level_scene.h"
#include "scenes/level_table.h"
#include "scenes/scene_assets.h"
#include "ui/end_script.h"
#include "ui/main_menu.h"

namespace Dreadmere {

void BuildMenuScene(engine::Scene& scene) {
  LevelActors::AddGameCenter(scene);
  scene.CreateObject("Main menu").AddComponent<MainMenu>().s1 = SceneAssets::Skin();
}

void BuildCreditsScene(engine::Scene& scene) {
  scene.CreateObject("Credits").AddComponent<EndScript>().s1 = SceneAssets::Skin();
}

void RegisterDreadmereScenes(engine::Engine& engine) {
  engine.SetSceneLoadFrames(kLoadingScreenFrames);
  engine.RegisterScene(kMenuScene, BuildMenuScene);
  // The lambda copies level, since it runs long after the loop variable is gone.
  for (int level = kFirstLevel; level <= kLastLevel; ++level)
    engine.RegisterScene(level, [level](engine::Scene& scene) { BuildLevelScene(scene, level); });
  engine.RegisterScene(kCreditsScene, BuildCreditsScene);
}

}  // namespace Dreadmere
