#pragma once

// Level scenes 1 to 20: the level's dungeon generated while the scene is built, from the level
// table's fixed settings and seed (standard interpreter, mesh-block renderer with the game's own
// door variations), then the level's content placed from its own walk over the built pieces
// (scenes/level_plan.h), the key-locked door on the way to the exit, and the walkable area
// registered for the skeletons.

#include <memory>

#include "engine/component.h"
#include "engine/navigation_grid.h"
#include "engine/scene.h"
#include "scenes/level_plan.h"
#include "scenes/level_walk.h"

namespace Dreadmere {

// Kept on the scene's "Level" object: what the level was planned from, for the game's tools and
// tests (the walk, the plan, and the world distance between two grid cells).
class LevelLayout : public engine::ComponentOf<LevelLayout> {
 public:
  int level = 0;
  float cellStep = 1;
  LevelWalk walk;
  LevelPlan plan;

  engine::Vector3 WorldOf(GridCell c) const {
    return {LevelWalk::WorldOf(c.x, cellStep), 0, LevelWalk::WorldOf(c.y, cellStep)};
  }
  // The grid cell under a world point.
  GridCell CellAt(engine::Vector3 p) const;
};

// Registers its walkable area with the navigation of the engine's physics world when the scene
// starts, and takes it away again when the scene goes.
class LevelNavigation : public engine::ComponentOf<LevelNavigation> {
 public:
  engine::NavigationGrid grid;

  void Start() override;
  void OnDestroy() override;

 private:
  int id_ = 0;
};

// Fills the scene of level 1 to 20 (other numbers build level 1's dungeon under their number).
void BuildLevelScene(engine::Scene& scene, int level);

}  // namespace Dreadmere
