/*
 * Keeps navigation grids under numeric ids and passes each path request to the grid that suits its
 * start point, falling back to a straight line when that yields no path.
 */
#include "engine/navigation_system.h"

#include <cmath>
#include <limits>

#include "engine/physics_world.h"

namespace engine {

NavigationSystem* NavigationSystem::Current() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? &world->navigation() : nullptr;
}

NavigationSystem* NavigationSystem::Of(const Engine* engine) {
  PhysicsWorld* world = PhysicsWorld::Of(engine);
  return world ? &world->navigation() : nullptr;
}

int NavigationSystem::AddGrid(NavigationGrid grid) {
  // Ids count up and are not reset by Clear, so an old id cannot remove a grid added later.
  const int id = nextId_++;
  grids_.emplace_back(id, std::move(grid));
  return id;
}

void NavigationSystem::RemoveGrid(int id) {
  std::erase_if(grids_, [&](const auto& entry) { return entry.first == id; });
}

// The result points into grids_, so adding or removing grids can invalidate it.
const NavigationGrid* NavigationSystem::GridFor(Vector3 position) const {
  const NavigationGrid* best = nullptr;
  bool bestContains = false;
  float bestHeight = std::numeric_limits<float>::infinity();
  for (const auto& [id, grid] : grids_) {
    if (grid.width() == 0) continue;
    int x, z;
    const bool contains = grid.CellAt(position, x, z);
    const float height = std::fabs(grid.origin().y - position.y);
    // Containment outranks height. With two containing grids at heights 0 and 3, a position at y
    // 1.4 is 1.4 and 1.6 away and gets the lower one.
    if (!best || (contains && !bestContains) || (contains == bestContains && height < bestHeight)) {
      best = &grid;
      bestContains = contains;
      bestHeight = height;
    }
  }
  return best;
}

void NavigationSystem::FindPath(Vector3 start, Vector3 goal, std::vector<Vector3>& corners) const {
  const NavigationGrid* grid = GridFor(start);
  if (grid && grid->FindPath(start, goal, corners)) return;
  corners.assign(1, {goal.x, start.y, goal.z});
}

}  // namespace engine
