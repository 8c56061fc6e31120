#pragma once

// The walkable areas registered for the running scene, one grid per storey. Level content fills
// a NavigationGrid (from the built floors, say) and adds it; navigation agents ask for paths.
// Scene loads clear the registry. It belongs to the engine's physics world.

#include <utility>
#include <vector>

#include "engine/navigation_grid.h"

namespace engine {

class Engine;

class NavigationSystem {
 public:
  // The system of the current engine's physics world; nullptr without one.
  static NavigationSystem* Current();
  static NavigationSystem* Of(const Engine* engine);

  // Returns an id for RemoveGrid.
  int AddGrid(NavigationGrid grid);
  void RemoveGrid(int id);
  void Clear() { grids_.clear(); }
  bool empty() const { return grids_.empty(); }

  // The grid for a position: among non-empty grids, those that contain it in x/z
  // first, then the one whose floor height is nearest (the first added on ties). nullptr when no
  // grid is registered.
  const NavigationGrid* GridFor(Vector3 position) const;
  // A path over the grid for start (see NavigationGrid::FindPath); without any grid the straight
  // line: corners = {goal}.
  void FindPath(Vector3 start, Vector3 goal, std::vector<Vector3>& corners) const;

 private:
  std::vector<std::pair<int, NavigationGrid>> grids_;
  int nextId_ = 1;
};

}  // namespace engine
