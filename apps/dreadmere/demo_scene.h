#pragma once

// Stand-in scenes for builds without the real ones: the real main menu (scene 0) and credits
// (scene 21) with a demo skin, and for every level number a small walled maze with the game's
// textures, a walking first-person player, figures of a skeleton, candy, the key and the
// cauldron, the level's music, and a "Main Menu" button.

#include <memory>

#include "engine/engine.h"
#include "engine/gui_style.h"
#include "engine/scene.h"

namespace Dreadmere {

// Custom styles 0 to 7 in DejaVu at sizes suited to the 1024 x 768 reference space.
std::shared_ptr<const engine::GuiSkin> DemoSkin();

// A maze of width x height corridor cells under a root named "Maze"; its walls are static and,
// when batch is set, combined into one mesh.
void BuildDemoMaze(engine::Scene& scene, int width, int height, bool batch);

void RegisterDemoScenes(engine::Engine& engine);

}  // namespace Dreadmere
