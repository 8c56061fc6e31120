#pragma once

// Where a level's content goes, worked out from the level's own walk over its built pieces
// rather than from the generator's end alone (which may lie next to the start, or where the
// connection lists do not reach):
//  - the exit is the farthest floor position behind a passage that is the only way into its
//    part of the dungeon, and that passage gets the key-locked door;
//  - the key lies on the near side of that door, outside its trigger volume, as far along the
//    walk from both the start and the door as the near side allows;
//  - candies spread over every reachable part, cauldrons stand in dead ends that no other
//    content needs to be walked through;
//  - the level's route patrols (LevelSettings::routeSkeletons) each walk to and fro across the
//    shortest way from the start over the key to the exit, from a floor position off every way
//    that the player must take, so a player can always wait for them to step aside; the other
//    skeletons patrol away from the start and the route (start, key, first candy, exit), and a
//    level too small for them gets no more than fit where nobody must pass.
// The plan is plain data, so it can be checked without building a scene.

#include <array>
#include <vector>

#include "scenes/level_table.h"
#include "scenes/level_walk.h"

namespace Dreadmere {

struct SkeletonPatrol {
  std::array<GridCell, 4> waypoints;  // the first is where the skeleton stands at the start
};

struct LevelPlan {
  bool valid = false;  // false when the walk has no floor position to start from
  GridCell start;
  GridCell exit;
  bool locked = false;  // a passage to lock was found
  GridCell lockPassage;
  GridCell key;
  std::vector<GridCell> candies;  // candy kind = index mod 3
  std::vector<GridCell> cauldrons;
  std::vector<SkeletonPatrol> skeletons;
  // The way a player takes through the tutorial: start, key, first candy, exit.
  std::vector<GridCell> route;
  // The shortest way from the start over the key to the exit.
  std::vector<GridCell> keyRoute;

  // The floor positions and passages a skeleton walks over in one cycle of its patrol.
  std::vector<GridCell> PatrolWay(const LevelWalk& walk, const SkeletonPatrol& patrol) const;
  // The floor positions every way from the start over the key to the exit passes.
  std::vector<GridCell> MustPass(const LevelWalk& walk) const;
  // Patrols whose cycle crosses keyRoute.
  int RouteCrossings(const LevelWalk& walk) const;
  // Patrols that stand on positions the player must pass for their whole cycle.
  int BlockingPatrols(const LevelWalk& walk) const;

  // What stays closed to walking: the cauldrons always, the key-locked door without the key.
  LevelWalk::Closed ClosedFor(bool withKey) const;
  // Where skeletons never go: the cauldrons, the key-locked doorway and two floor positions on
  // each side of it along the line through the door (its trigger volume covers the first), so
  // that no skeleton stands in that door's trigger volume when the player arrives (the door counts
  // bodies and opens on the first one only).
  LevelWalk::Closed SkeletonsClosed() const;
};

// start: the generator's entrance; a position off the walk falls back to the first floor
// position in grid order.
LevelPlan PlanLevel(const LevelWalk& walk, GridCell start, const LevelSettings& settings);

}  // namespace Dreadmere
