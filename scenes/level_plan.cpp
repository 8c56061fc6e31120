#include "scenes/level_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

namespace Dreadmere {

namespace {

bool Contains(const std::vector<GridCell>& list, GridCell c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

float EuclideanDistance(GridCell a, GridCell b) {
  const float dx = static_cast<float>(a.x - b.x);
  const float dy = static_cast<float>(a.y - b.y);
  return std::sqrt(dx * dx + dy * dy);
}

// Skeletons start this many cells (half tiles) away from the player's start, so nobody is caught
// on the first steps.
constexpr float kStartClearance = 6.0f;
// They patrol where their sight box (2.5 either way, plus both bodies) never reaches the level's
// route (start, key, first candy, exit): at least this many cells from it along x or z. The route
// is a safe line for whoever knows it; everywhere else the skeletons walk.
constexpr int kRouteClearance = 3;
// Route patrols cross the way at least this many cells (half tiles) apart along it.
constexpr std::size_t kRoutePatrolSpacing = 24;

int BoxDistance(GridCell a, GridCell b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// Picks count entries spread evenly over the list (in its order); fewer when it is shorter.
std::vector<GridCell> Spread(const std::vector<GridCell>& list, int count) {
  std::vector<GridCell> picks;
  if (count <= 0 || list.empty()) return picks;
  const auto n = static_cast<std::int64_t>(list.size());
  for (std::int64_t i = 0; i < count && i < n; ++i) {
    const std::int64_t at = count >= n ? i : (i * n + n / 2) / count;
    if (!Contains(picks, list[static_cast<std::size_t>(at)]))
      picks.push_back(list[static_cast<std::size_t>(at)]);
  }
  return picks;
}

// Cells in order of their distance (then grid index), among those reached.
std::vector<GridCell> ByDistance(const LevelWalk& walk, const std::vector<int>& distance) {
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(distance.size()); ++i)
    if (distance[static_cast<std::size_t>(i)] >= 0) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return distance[static_cast<std::size_t>(a)] < distance[static_cast<std::size_t>(b)];
  });
  std::vector<GridCell> cells;
  for (int i : order) cells.push_back(walk.CellOf(i));
  return cells;
}

void AppendPath(std::vector<GridCell>& route, const std::vector<GridCell>& leg) {
  for (GridCell c : leg)
    if (route.empty() || !(route.back() == c)) route.push_back(c);
}

// The floor position on the lock's near side next to the key-locked door (the exit itself when
// nothing is locked).
GridCell DoorSide(const LevelWalk& walk, const LevelPlan& plan, const std::vector<int>& nearSide) {
  if (!plan.locked) return plan.exit;
  const bool acrossX = plan.lockPassage.x % 2 == 0;
  for (int side : {-1, 1}) {
    const GridCell c{plan.lockPassage.x + (acrossX ? side : 0), plan.lockPassage.y + (acrossX ? 0 : side)};
    if (walk.Contains(c) && nearSide[static_cast<std::size_t>(walk.Index(c))] >= 0) return c;
  }
  return plan.exit;
}

// The key: on the near side of the key-locked door, outside the door's trigger volume (which
// covers the floor positions on both sides of the door), as far along the walk as possible from
// both the start and the door, so finding it is a search of its own and the door is not passed
// on the way. Ties go to the larger sum of both walks, then to the nearer to the start in walk
// order.
GridCell PlaceKey(const LevelWalk& walk, const LevelPlan& plan, const std::vector<int>& fromStart) {
  const std::vector<int> nearSide = walk.Distances(plan.start, plan.ClosedFor(false));
  const GridCell doorSide = DoorSide(walk, plan, nearSide);
  const std::vector<int> fromDoor = walk.Distances(doorSide, plan.ClosedFor(false));
  GridCell best = plan.start;
  int bestLeast = -1, bestSum = -1;
  for (GridCell c : ByDistance(walk, nearSide)) {
    if (c == plan.start || c == doorSide || c == plan.exit) continue;
    const auto at = static_cast<std::size_t>(walk.Index(c));
    if (fromDoor[at] < 0) continue;
    const int least = std::min(fromStart[at], fromDoor[at]);
    const int sum = fromStart[at] + fromDoor[at];
    if (least > bestLeast || (least == bestLeast && sum > bestSum)) {
      best = c;
      bestLeast = least;
      bestSum = sum;
    }
  }
  // A near side of the start and the door position alone: the door position.
  if (bestLeast < 0 && !(doorSide == plan.start) && !(doorSide == plan.exit)) return doorSide;
  return best;
}

}  // namespace

LevelWalk::Closed LevelPlan::ClosedFor(bool withKey) const {
  LevelWalk::Closed closed;
  closed.floors = cauldrons;
  if (locked && !withKey) closed.passages.push_back(lockPassage);
  return closed;
}

LevelWalk::Closed LevelPlan::SkeletonsClosed() const {
  LevelWalk::Closed closed = ClosedFor(false);
  if (locked) {
    // The volume covers the tile on either side of the door; the next tile along the line stays
    // free too, so a skeleton walking there never reaches into the volume with its body.
    const bool acrossX = lockPassage.x % 2 == 0;
    for (int offset : {-3, -1, 1, 3})
      closed.floors.push_back(
          {lockPassage.x + (acrossX ? offset : 0), lockPassage.y + (acrossX ? 0 : offset)});
  }
  return closed;
}

std::vector<GridCell> LevelPlan::PatrolWay(const LevelWalk& walk, const SkeletonPatrol& patrol) const {
  std::vector<GridCell> way;
  const LevelWalk::Closed closed = SkeletonsClosed();
  for (std::size_t i = 0; i < patrol.waypoints.size(); ++i)
    AppendPath(way,
               walk.Path(patrol.waypoints[i], patrol.waypoints[(i + 1) % patrol.waypoints.size()], closed));
  if (way.empty()) way.push_back(patrol.waypoints[0]);
  return way;
}

std::vector<GridCell> LevelPlan::MustPass(const LevelWalk& walk) const {
  std::vector<GridCell> must;
  auto reaches = [&](GridCell from, GridCell to, LevelWalk::Closed closed) {
    return walk.Distances(from, closed)[static_cast<std::size_t>(walk.Index(to))] >= 0;
  };
  for (GridCell c : keyRoute) {
    if (!walk.IsFloorPosition(c)) continue;
    if (c == start || c == key || c == exit) {
      must.push_back(c);
      continue;
    }
    LevelWalk::Closed withoutKey = ClosedFor(false), withKey = ClosedFor(true);
    withoutKey.floors.push_back(c);
    withKey.floors.push_back(c);
    if (!reaches(start, key, withoutKey) || !reaches(key, exit, withKey)) must.push_back(c);
  }
  return must;
}

int LevelPlan::RouteCrossings(const LevelWalk& walk) const {
  int crossings = 0;
  for (const SkeletonPatrol& patrol : skeletons) {
    const std::vector<GridCell> way = PatrolWay(walk, patrol);
    if (std::any_of(way.begin(), way.end(), [&](GridCell c) { return Contains(keyRoute, c); })) ++crossings;
  }
  return crossings;
}

int LevelPlan::BlockingPatrols(const LevelWalk& walk) const {
  const std::vector<GridCell> must = MustPass(walk);
  int blocking = 0;
  for (const SkeletonPatrol& patrol : skeletons) {
    const std::vector<GridCell> way = PatrolWay(walk, patrol);
    if (std::all_of(way.begin(), way.end(),
                    [&](GridCell c) { return !walk.IsFloorPosition(c) || Contains(must, c); }))
      ++blocking;
  }
  return blocking;
}

LevelPlan PlanLevel(const LevelWalk& walk, GridCell start, const LevelSettings& settings) {
  LevelPlan plan;
  if (!walk.IsFloorPosition(start)) {
    bool found = false;
    for (int x = 1; x < walk.width() && !found; x += 2)
      for (int y = 1; y < walk.height() && !found; y += 2)
        if (walk.IsFloorPosition({x, y})) {
          start = {x, y};
          found = true;
        }
    if (!found) return plan;
  }
  plan.valid = true;
  plan.start = start;
  const std::vector<int> distance = walk.Distances(start);
  auto dist = [&](GridCell c) { return distance[static_cast<std::size_t>(walk.Index(c))]; };

  // The door to lock: the only way into a part whose farthest position is as far as any; among
  // those, the one with the most of the dungeon before it, so the key has room on the near side.
  int bestFar = -1;
  long bestNear = -1;
  GridCell bestExit = start;
  for (GridCell passage : walk.OnlyWays(start)) {
    LevelWalk::Closed cut;
    cut.passages.push_back(passage);
    const std::vector<int> near = walk.Distances(start, cut);
    long nearCount = 0;
    int far = -1;
    GridCell farCell = start;
    for (int i = 0; i < static_cast<int>(near.size()); ++i) {
      if (near[static_cast<std::size_t>(i)] >= 0) {
        ++nearCount;
      } else if (distance[static_cast<std::size_t>(i)] > far) {
        far = distance[static_cast<std::size_t>(i)];
        farCell = walk.CellOf(i);
      }
    }
    // The near side needs the start and the key at least.
    if (nearCount < 2) continue;
    if (far > bestFar || (far == bestFar && nearCount > bestNear)) {
      bestFar = far;
      bestNear = nearCount;
      bestExit = farCell;
      plan.lockPassage = passage;
      plan.locked = true;
    }
  }
  if (plan.locked) {
    plan.exit = bestExit;
  } else {
    // Every part has two ways in: the exit goes to the farthest position, unlocked.
    const std::vector<GridCell> order = ByDistance(walk, distance);
    plan.exit = order.back();
  }

  plan.key = PlaceKey(walk, plan, distance);

  // Candies: spread over every reachable position but the start, the key, the exit and the way
  // from the start to the key, so that the tutorial's key comes before its candy.
  const std::vector<GridCell> keyPath = walk.Path(start, plan.key, plan.ClosedFor(false));
  std::vector<GridCell> free;
  for (GridCell c : ByDistance(walk, distance))
    if (!(c == plan.exit) && !Contains(keyPath, c)) free.push_back(c);
  if (free.empty())
    for (GridCell c : ByDistance(walk, distance))
      if (!(c == start) && !(c == plan.key) && !(c == plan.exit)) free.push_back(c);
  plan.candies = Spread(free, settings.candies);
  // The tutorial asks for the key first, then a candy: the first candy is the one nearest the key.
  if (!plan.candies.empty()) {
    const std::vector<int> fromKey = walk.Distances(plan.key, plan.ClosedFor(true));
    auto nearest = std::min_element(plan.candies.begin(), plan.candies.end(), [&](GridCell a, GridCell b) {
      return fromKey[static_cast<std::size_t>(walk.Index(a))] <
             fromKey[static_cast<std::size_t>(walk.Index(b))];
    });
    std::iter_swap(plan.candies.begin(), nearest);
  }

  auto used = [&](GridCell c) {
    return c == start || c == plan.key || c == plan.exit || Contains(plan.candies, c) ||
           Contains(plan.cauldrons, c);
  };
  auto everythingReachable = [&](const LevelWalk::Closed& closed) {
    const std::vector<int> d = walk.Distances(start, closed);
    auto reached = [&](GridCell c) { return d[static_cast<std::size_t>(walk.Index(c))] >= 0; };
    if (!reached(plan.key) || !reached(plan.exit)) return false;
    return std::all_of(plan.candies.begin(), plan.candies.end(), reached);
  };

  // Cauldrons: dead ends first (farthest first), then any position that blocks nobody's way.
  std::vector<GridCell> byFar = ByDistance(walk, distance);
  std::reverse(byFar.begin(), byFar.end());
  for (int pass = 0; pass < 2; ++pass) {
    for (GridCell c : byFar) {
      if (static_cast<int>(plan.cauldrons.size()) >= settings.cauldrons) break;
      if (used(c) || dist(c) < 2) continue;
      const bool deadEnd = walk.Steps(c).size() == 1;
      if ((pass == 0) != deadEnd) continue;
      LevelWalk::Closed closed;
      closed.floors = plan.cauldrons;
      closed.floors.push_back(c);
      if (everythingReachable(closed)) plan.cauldrons.push_back(c);
    }
  }

  // The tutorial route: start, key, first candy, exit.
  AppendPath(plan.route, walk.Path(start, plan.key, plan.ClosedFor(false)));
  if (!plan.candies.empty()) {
    AppendPath(plan.route, walk.Path(plan.key, plan.candies.front(), plan.ClosedFor(true)));
    AppendPath(plan.route, walk.Path(plan.candies.front(), plan.exit, plan.ClosedFor(true)));
  } else {
    AppendPath(plan.route, walk.Path(plan.key, plan.exit, plan.ClosedFor(true)));
  }

  // The shortest way over the key to the exit, and what on it every way must pass.
  AppendPath(plan.keyRoute, walk.Path(start, plan.key, plan.ClosedFor(false)));
  AppendPath(plan.keyRoute, walk.Path(plan.key, plan.exit, plan.ClosedFor(true)));
  const std::vector<GridCell> mustPass = plan.MustPass(walk);

  const LevelWalk::Closed skeletonClosed = plan.SkeletonsClosed();
  auto standable = [&](GridCell c) {
    if (Contains(skeletonClosed.floors, c)) return false;
    // A skeleton does not start standing on the key, a candy or the exit.
    if (c == plan.key || c == plan.exit || Contains(plan.candies, c)) return false;
    return EuclideanDistance(c, start) >= kStartClearance;
  };

  // Route patrols: from a floor position off every must-pass way (off the route where there is
  // one) to a route position up to three steps away and back, spread along the route.
  struct Crossing {
    GridCell onRoute, aside;
    std::size_t routeIndex;
    bool straight;
  };
  std::vector<Crossing> crossings;
  // Where the way runs straight through a position and on for a floor position either side, a
  // skeleton that stops there (chasing or striking) leaves room beside it; in a bend it would not.
  auto straightAt = [&](std::size_t i) {
    if (i < 4 || i + 4 >= plan.keyRoute.size()) return false;
    const GridCell a = plan.keyRoute[i - 4], b = plan.keyRoute[i + 4];
    return (a.x == b.x && a.x == plan.keyRoute[i].x) || (a.y == b.y && a.y == plan.keyRoute[i].y);
  };
  for (std::size_t i = 0; i < plan.keyRoute.size(); ++i) {
    const GridCell c = plan.keyRoute[i];
    if (!walk.IsFloorPosition(c) || c == start || c == plan.key || c == plan.exit) continue;
    if (Contains(skeletonClosed.floors, c) || EuclideanDistance(c, start) < kStartClearance) continue;
    std::vector<int> depth(static_cast<std::size_t>(walk.width() * walk.height()), -1);
    std::deque<GridCell> open{c};
    depth[static_cast<std::size_t>(walk.Index(c))] = 0;
    GridCell best = c;
    int bestScore = -1;
    while (!open.empty()) {
      const GridCell at = open.front();
      open.pop_front();
      const int d = depth[static_cast<std::size_t>(walk.Index(at))];
      if (d > 0 && standable(at) && !Contains(mustPass, at)) {
        // Off the route first, then the farther (a longer walk across).
        const int score = (Contains(plan.keyRoute, at) ? 0 : 10) + d;
        if (score > bestScore) {
          bestScore = score;
          best = at;
        }
      }
      if (d >= 3) continue;
      for (const LevelWalk::Step& step : walk.Steps(at)) {
        auto& next = depth[static_cast<std::size_t>(walk.Index(step.to))];
        if (next >= 0 || skeletonClosed.Has(skeletonClosed.passages, step.passage) ||
            skeletonClosed.Has(skeletonClosed.floors, step.to))
          continue;
        next = d + 1;
        open.push_back(step.to);
      }
    }
    if (bestScore >= 0) crossings.push_back({c, best, i, straightAt(i)});
  }
  // Straight positions first, spread along the way, and far enough apart along it that one
  // patrol gives up a chase (11 units) before the next one sees the player.
  const int wanted = std::min(settings.routeSkeletons, settings.skeletons);
  std::vector<const Crossing*> chosen;
  for (bool straight : {true, false}) {
    std::vector<const Crossing*> pool;
    for (const Crossing& x : crossings)
      if (x.straight == straight) pool.push_back(&x);
    const int left = wanted - static_cast<int>(chosen.size());
    for (int k = 0; k < left && !pool.empty(); ++k) {
      // The k-th of `left` evenly spaced points along the pool, then the nearest one far enough
      // from those already chosen.
      const std::size_t aim =
          (static_cast<std::size_t>(k) * pool.size() + pool.size() / 2) / static_cast<std::size_t>(left);
      const Crossing* pick = nullptr;
      for (std::size_t d = 0; d < pool.size() && !pick; ++d)
        for (std::size_t at : {aim + d, aim - d}) {
          if (at >= pool.size() || pick) continue;
          const bool apart = std::all_of(chosen.begin(), chosen.end(), [&](const Crossing* c) {
            const std::size_t a = c->routeIndex, b = pool[at]->routeIndex;
            return (a > b ? a - b : b - a) >= kRoutePatrolSpacing &&
                   BoxDistance(c->aside, pool[at]->aside) >= static_cast<int>(kRoutePatrolSpacing / 2);
          });
          if (apart) pick = pool[at];
        }
      if (pick) chosen.push_back(pick);
    }
  }
  std::sort(chosen.begin(), chosen.end(),
            [](const Crossing* a, const Crossing* b) { return a->routeIndex < b->routeIndex; });
  for (const Crossing* x : chosen) {
    SkeletonPatrol patrol;
    patrol.waypoints = {x->aside, x->onRoute, x->aside, x->onRoute};
    plan.skeletons.push_back(patrol);
  }

  // The other skeletons: patrols of four positions around centres spread over the dungeon,
  // clear of the start and of the route, never through the key-locked door.
  auto routeDistance = [&](GridCell c) {
    int nearest = 1 << 20;
    for (GridCell r : plan.route) nearest = std::min(nearest, BoxDistance(c, r));
    return nearest;
  };
  auto clear = [&](GridCell c) { return standable(c) && routeDistance(c) >= kRouteClearance; };
  std::vector<GridCell> centres;
  for (GridCell c : ByDistance(walk, distance))
    if (clear(c)) centres.push_back(c);
  const int others = settings.skeletons - static_cast<int>(plan.skeletons.size());
  const int skeletons = std::min(others, static_cast<int>(centres.size()) + 1);
  // Too few clear positions: the farthest others where nobody must pass make up the number.
  for (GridCell c : byFar) {
    if (static_cast<int>(centres.size()) >= skeletons) break;
    const bool patrolled =
        std::any_of(plan.skeletons.begin(), plan.skeletons.end(), [&](const SkeletonPatrol& p) {
          return std::find(p.waypoints.begin(), p.waypoints.end(), c) != p.waypoints.end();
        });
    if (!Contains(skeletonClosed.floors, c) && !used(c) && !Contains(centres, c) && !Contains(mustPass, c) &&
        !patrolled)
      centres.push_back(c);
  }
  for (GridCell centre : Spread(centres, skeletons)) {
    // The positions around the centre, breadth first, up to four steps out.
    std::vector<GridCell> around;
    std::vector<int> depth(static_cast<std::size_t>(walk.width() * walk.height()), -1);
    std::deque<GridCell> open{centre};
    depth[static_cast<std::size_t>(walk.Index(centre))] = 0;
    while (!open.empty()) {
      const GridCell c = open.front();
      open.pop_front();
      around.push_back(c);
      if (depth[static_cast<std::size_t>(walk.Index(c))] >= 4) continue;
      for (const LevelWalk::Step& step : walk.Steps(c)) {
        auto& d = depth[static_cast<std::size_t>(walk.Index(step.to))];
        if (d >= 0 || skeletonClosed.Has(skeletonClosed.passages, step.passage) ||
            skeletonClosed.Has(skeletonClosed.floors, step.to))
          continue;
        if (!clear(step.to)) continue;
        d = depth[static_cast<std::size_t>(walk.Index(c))] + 1;
        open.push_back(step.to);
      }
    }
    const auto n = around.size();
    SkeletonPatrol patrol;
    patrol.waypoints = {around[0], around[n / 3], around[(2 * n) / 3], around[n - 1]};
    plan.skeletons.push_back(patrol);
  }
  return plan;
}

}  // namespace Dreadmere
