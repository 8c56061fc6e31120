// What a player meets in the built levels, checked in the headless game: the key lies outside
// the key-locked door's volume, far along the walk from the start and the door, and the door
// opens for a player with the key however they came in; door volumes stay within their two
// tiles; leaves stay within the passage's tiles while they move; a walking player passes every
// kind of door without being stopped or shoved; a player cannot walk through a skeleton, nor a
// skeleton into the player; and a skeleton behind a wall does not attack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/navigation_agent.h"
#include "game/abstract_open_doors.h"
#include "game/key_locked_door.h"
#include "game/open_doors_animation_trigger.h"
#include "game/open_doors_rotate_trigger.h"
#include "game/open_doors_rotate_trigger_lock.h"
#include "game/open_doors_slide_trigger.h"
#include "game/skeleton_script.h"
#include "physical/default_asset_dimensions.h"
#include "scenes/level_actors.h"
#include "scenes/level_table.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/scenes/scripted_player.h"

namespace Dreadmere::testing {
namespace {

using engine::Bounds;
using engine::Vector3;
namespace dims = DungeonGenerator::default_assets;

// Strict comparisons on the three axes, so boxes that merely touch do not overlap: spans 0 to 1
// and 1 to 2 give false because 1 < 1 fails.
bool Overlap(const Bounds& a, const Bounds& b) {
  const Vector3 alo = a.min(), ahi = a.max(), blo = b.min(), bhi = b.max();
  return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y && alo.z < bhi.z && blo.z < ahi.z;
}

// The player's walking body standing on a floor point.
Bounds BodyAt(Vector3 floor) {
  // Bounds takes a centre and half sizes. The centre sits half the height plus 0.05 above the
  // floor, which leaves the underside 0.05 clear of it, and the radius serves as the half width in
  // x and z.
  return {floor + Vector3{0, LevelActors::kPlayerHeight * 0.5f + 0.05f, 0},
          {LevelActors::kPlayerRadius, LevelActors::kPlayerHeight * 0.5f, LevelActors::kPlayerRadius}};
}

// World bounds of the first trigger box on the door; solid boxes are passed over. A door without a
// trigger gives a default-built Bounds.
Bounds TriggerOf(engine::GameObject& door) {
  for (auto* box : door.GetComponents<engine::BoxCollider>())
    if (box->isTrigger) return box->WorldBounds();
  return {};
}

// Shared steps for playing built levels: start one, find its doors, turn plan cells into world
// points and put the player somewhere. StartLevel comes first, as the other helpers read the scene
// or the layout of the running level.
class LevelPlayFaults : public GameFixture {
 protected:
  // Can be called repeatedly in one test: the new game is begun once, and later calls only switch
  // level. A failed assertion here leaves this helper but not the calling test. The single frame
  // runs before the layout is read.
  void StartLevel(int level) {
    if (!started_) NewGame();
    started_ = true;
    ASSERT_TRUE(game().Start(level));
    game().app().Step();
    ASSERT_NE(Layout(), nullptr);
  }

  // Matches on the common base component, so the different kinds of door end up in one list.
  std::vector<engine::GameObject*> Doors() {
    std::vector<engine::GameObject*> doors;
    for (engine::GameObject* o : game().scene().AllObjects())
      if (o->GetComponent<AbstractOpenDoors>()) doors.push_back(o);
    return doors;
  }
  // Gives null when the level has no such door, which callers that dereference the result rely on
  // not happening.
  engine::GameObject* KeyLockedDoor() {
    for (engine::GameObject* o : Doors())
      if (o->GetComponent<OpenDoorsRotateTrigger1>()) return o;
    return nullptr;
  }
  // The floor position beside the key-locked door on the key's side.
  GridCell DoorSide() {
    // Floor positions have two odd coordinates, and a passage has one even coordinate, along the
    // axis it joins. For a lock at (14,1), x is even, so the candidates are (13,1) and (15,1).
    // With the lock closed only the key's side has a distance of 0 or more, which picks the right
    // one. The start is the fallback.
    const LevelPlan& plan = Layout()->plan;
    const std::vector<int> near = Layout()->walk.Distances(plan.start, plan.ClosedFor(false));
    const bool acrossX = plan.lockPassage.x % 2 == 0;
    for (int side : {-1, 1}) {
      const GridCell c{plan.lockPassage.x + (acrossX ? side : 0), plan.lockPassage.y + (acrossX ? 0 : side)};
      if (near[static_cast<std::size_t>(Layout()->walk.Index(c))] >= 0) return c;
    }
    return plan.start;
  }
  // Keeps the order of the cells. Ways from LevelWalk include the passages between floor
  // positions, so the player is also guided through the middle of each doorway.
  std::vector<Vector3> Points(const std::vector<GridCell>& cells) {
    std::vector<Vector3> points;
    for (GridCell c : cells) points.push_back(Layout()->WorldOf(c));
    return points;
  }
  // Moves the player without crossing the space between, then runs one frame so the game reacts to
  // the new place before the caller looks at it.
  void Teleport(Vector3 to) {
    Player()->transform().SetPosition(to);
    game().app().Step();
  }

 private:
  // The test framework builds a new fixture for each test, so every test begins its own new game.
  bool started_ = false;
};

TEST_F(LevelPlayFaults, TheKeyLiesOutsideTheLockedDoorsVolumeFarAlongTheWalkFromTheStartAndTheDoor) {
  // All levels run in one test on one game, so state left over from the previous level is
  // exercised too.
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    StartLevel(level);
    const LevelPlan& plan = Layout()->plan;
    engine::GameObject* door = KeyLockedDoor();
    ASSERT_NE(door, nullptr);
    const Bounds volume = TriggerOf(*door);
    // Wherever the player stands to touch the key, they are not in the door's volume.
    const Vector3 key = Layout()->WorldOf(plan.key);
    // Nine stances around the key, up to 0.55 off its centre in x and z.
    for (float dx : {-0.55f, 0.0f, 0.55f})
      for (float dz : {-0.55f, 0.0f, 0.55f})
        EXPECT_FALSE(Overlap(BodyAt(key + Vector3{dx, 0, dz}), volume)) << dx << " " << dz;
    // A search: at least three floor positions' walk from both the start and the door.
    const LevelWalk& walk = Layout()->walk;
    const std::size_t at = static_cast<std::size_t>(walk.Index(plan.key));
    // Distances count steps between floor positions, not world units. The lock stays closed, so
    // these are walks possible without the key.
    const int fromStart = walk.Distances(plan.start, plan.ClosedFor(false))[at];
    const int fromDoor = walk.Distances(DoorSide(), plan.ClosedFor(false))[at];
    EXPECT_GE(fromStart, 3);
    EXPECT_GE(fromDoor, 3);
  }
}

TEST_F(LevelPlayFaults, TheLockedDoorOpensForAPlayerWithTheKeyHoweverTheyCameIn) {
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    StartLevel(level);
    // The first level opens with messages that have to be dismissed before play; the loop handles
    // several in a row.
    if (level == kFirstLevel) {
      while (game().app().gui().LastPassHasText("Continue")) Press("Continue");
    }
    auto* lock = KeyLockedDoor()->GetComponent<OpenDoorsRotateTrigger1>();
    const Vector3 doorSide = Layout()->WorldOf(DoorSide());
    // In without the key: shut.
    Teleport(doorSide);
    // The same wait as in the open case below, so a shut door here is not just a door that had too
    // little time.
    game().app().Step(30);
    EXPECT_EQ(lock->openness(), 0.0f);
    // Out, to the key, and back in (put there, not walked): open.
    Teleport(Layout()->WorldOf(Layout()->plan.key));
    game().app().Step(2);
    // Exactly 1 on every level, so a key picked up on an earlier level must not be carried over.
    ASSERT_EQ(LevelManagement::KeyNum, 1);
    Teleport(doorSide);
    game().app().Step(30);
    // Compared exactly: the opening has to finish at 1, not merely come close to it.
    EXPECT_EQ(lock->openness(), 1.0f);
  }
}

TEST_F(LevelPlayFaults, AWalkingPlayerWhoTriedTheDoorFirstFetchesTheKeyAndGoesThrough) {
  for (int level : {2, 5, 20}) {
    if (kSanitizedBuild && level == 20) continue;  // the longest walk, in the optimised build
    SCOPED_TRACE("level " + std::to_string(level));
    StartLevel(level);
    const LevelPlan& plan = Layout()->plan;
    const LevelWalk& walk = Layout()->walk;
    // Three legs: start to the door, door to the key, both with the lock closed, then key to the
    // exit with it open. A path includes both its ends, so the door side and the key each appear
    // twice in the joined way.
    std::vector<GridCell> way = walk.Path(plan.start, DoorSide(), plan.ClosedFor(false));
    const std::vector<GridCell> toKey = walk.Path(DoorSide(), plan.key, plan.ClosedFor(false));
    const std::vector<GridCell> toExit = walk.Path(plan.key, plan.exit, plan.ClosedFor(true));
    way.insert(way.end(), toKey.begin(), toKey.end());
    way.insert(way.end(), toExit.begin(), toExit.end());
    ScriptedPlayer player(game());
    const auto outcome = player.Follow(Points(way));
    // Reaching the exit ends the level during the walk, so the expected outcome is LevelEnded and
    // not Arrived.
    EXPECT_EQ(outcome, ScriptedPlayer::Outcome::LevelEnded) << ToString(outcome) << " " << player.stuckReason;
  }
}

TEST_F(LevelPlayFaults, DoorVolumesCoverOnlyTheTwoTilesBesideTheirPassage) {
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    StartLevel(level);
    const LevelWalk& walk = Layout()->walk;
    for (engine::GameObject* door : Doors()) {
      // The door's cell comes from its world position, so a door built off its passage would be
      // measured from the wrong tiles and show up here.
      const GridCell passage = Layout()->CellAt(door->transform().position());
      const Bounds volume = TriggerOf(*door);
      for (int x = 1; x < walk.width(); x += 2)
        for (int y = 1; y < walk.height(); y += 2) {
          if (!walk.IsFloorPosition({x, y})) continue;
          // A passage at (4,1) has its own tiles at (3,1) and (5,1), both at a grid distance of 1.
          // The next nearest floor positions, such as (3,3), are at 3.
          if (std::abs(x - passage.x) + std::abs(y - passage.y) == 1) continue;  // its own two tiles
          const Vector3 centre = Layout()->WorldOf({x, y});
          for (float dx : {-0.6f, 0.0f, 0.6f})
            for (float dz : {-0.6f, 0.0f, 0.6f})
              ASSERT_FALSE(Overlap(BodyAt(centre + Vector3{dx, 0, dz}), volume))
                  << door->name() << " at " << passage.x << "," << passage.y << " reaches " << x << "," << y;
        }
    }
  }
}

TEST_F(LevelPlayFaults, LeavesStayWithinTheTilesBesideTheirPassageWhileTheyOpen) {
  // From the passage line to the far wall of a tile beside it, and across to its side walls.
  const float alongLimit = dims::kTileSize - dims::kWallThickness * 0.5f + 1e-3f;
  const float acrossLimit = (dims::kTileSize - dims::kWallThickness) * 0.5f + 1e-3f;
  for (int level : {1, 4, 7, 20}) {
    SCOPED_TRACE("level " + std::to_string(level));
    StartLevel(level);
    const std::vector<engine::GameObject*> doors = Doors();
    // Opens the doors directly, without a player or a key, so one run of frames covers them
    // together.
    for (engine::GameObject* door : doors) door->GetComponent<AbstractOpenDoors>()->AnimateOpen("");
    // Checked after each single frame, because a turning leaf can reach furthest in the middle of
    // its swing and be back within limits at the end.
    for (int frame = 0; frame < 45; ++frame) {
      game().app().Step();
      for (engine::GameObject* door : doors) {
        for (auto* filter : door->GetComponentsInChildren<engine::MeshFilter>()) {
          for (const Vector3& v : filter->sharedMesh->vertices) {
            // From the leaf's space to the world and back into the door's own space, which cancels
            // the door's placement and turn. Local x then runs along the passage and z across it,
            // so the same limits fit doors facing either way.
            const Vector3 local =
                door->transform().InverseTransformPoint(filter->transform().TransformPoint(v));
            if (local.y >= dims::kWallHeight - 0.01f) continue;  // lifted into the wall above
            ASSERT_LE(std::fabs(local.x), alongLimit) << door->name() << " frame " << frame;
            ASSERT_LE(std::fabs(local.z), acrossLimit) << door->name() << " frame " << frame;
          }
        }
      }
    }
  }
}

TEST_F(LevelPlayFaults, AWalkingPlayerPassesEveryKindOfDoorWithoutBeingStoppedOrShoved) {
  // Maps a kind of door to the level where it was walked through. It ends the search and is
  // checked for completeness at the end.
  std::map<std::string, int> passed;
  // Tells kinds apart by their component, with the first match deciding.
  const auto kindOf = [](engine::GameObject& door) -> std::string {
    if (door.GetComponent<OpenDoorsRotateTrigger1>()) return "key-locked";
    if (door.GetComponent<OpenDoorsRotateTrigger>()) return "turning";
    if (door.GetComponent<OpenDoorsRotateTriggerLock>()) return "silent";
    if (door.GetComponent<OpenDoorsSlideTrigger>()) return "sliding";
    if (door.GetComponent<OpenDoorsAnimationTrigger>()) return "clip";
    return "?";
  };
  // Levels are tried in order until five kinds have been passed, as one level need not contain
  // them all.
  for (int level = kFirstLevel; level <= kLastLevel && passed.size() < 5; ++level) {
    StartLevel(level);
    if (level == kFirstLevel) {
      while (game().app().gui().LastPassHasText("Continue")) Press("Continue");
    }
    // The skeletons stand still, out of the way.
    for (engine::GameObject* o : game().scene().AllObjects())
      if (auto* s = o->GetComponent<SkeletonScript>()) {
        // The script is disabled and the agent stopped before the move, so neither takes the
        // skeleton back towards the player.
        s->SetEnabled(false);
        o->GetComponent<engine::NavigationAgent>()->isStopped = true;
        o->transform().SetPosition({-100, 0, -100});
      }
    // Given directly, so the key-locked door opens without a walk to the key first.
    LevelManagement::KeyNum = 1;
    const LevelWalk& walk = Layout()->walk;
    for (engine::GameObject* door : Doors()) {
      const std::string kind = kindOf(*door);
      if (passed.count(kind)) continue;
      const GridCell p = Layout()->CellAt(door->transform().position());
      // An even x means the passage joins its floor positions along x; otherwise it joins them
      // along y, which is z in the world.
      const GridCell along = p.x % 2 == 0 ? GridCell{1, 0} : GridCell{0, 1};
      // A straight way of two floor positions either side of the door.
      bool straight = true;
      // For a door at (4,1), the cells (1,1), (3,1), (5,1) and (7,1) must be floor, and the
      // passages (2,1) and (6,1) must not be solid. A bend or wall there would stop the player for
      // reasons unrelated to the door.
      for (int k : {-3, -2, -1, 1, 2, 3}) {
        const GridCell c{p.x + k * along.x, p.y + k * along.y};
        // Compared with 0 and not with 1, since -3 % 2 is -1 in C++.
        if (k % 2 != 0 && !walk.IsFloorPosition(c)) straight = false;
        if (k % 2 == 0 && walk.At(c) == LevelWalk::Piece::Solid) straight = false;
      }
      if (!straight) continue;
      const Vector3 forward{static_cast<float>(along.x), 0, static_cast<float>(along.y)};
      // Swapping x and z gives the horizontal direction across the way: (1,0,0) becomes (0,0,1)
      // and the reverse.
      const Vector3 side{forward.z, 0, forward.x};
      const Vector3 centre = Layout()->WorldOf(p);
      // Down the middle and close to either side, where a leaf or a frame is most likely to touch
      // the player.
      for (float offset : {0.0f, 0.55f, -0.55f}) {
        SCOPED_TRACE("level " + std::to_string(level) + " " + door->name() + " " + kind + " offset " +
                     std::to_string(offset));
        // Face the door from outside its volume, and let it close behind the last walk.
        Teleport(centre - forward * 3.0f + side * offset);
        game().app().Step(60);
        int blockedFrames = 0;
        float worstShove = 0;
        ScriptedPlayer player(game());
        // Runs during the walk, so a brief bump or push counts even if the player still arrives.
        player.onFrame = [&](engine::GameObject& p) {
          auto* body = p.GetComponent<engine::CharacterController>();
          if (body->collisionFlags() & engine::CollisionFlags::Sides) ++blockedFrames;
          const Vector3 off = p.transform().position() - centre;
          // The projection onto side is the player's distance from the centre line; subtracting
          // the intended offset leaves the drift. At offset 0.55, a measured 0.56 is a shove of
          // 0.01, under the limit of 0.02.
          worstShove = std::max(worstShove, std::fabs(off.x * side.x + off.z * side.z - offset));
        };
        const auto outcome =
            player.Follow({centre - forward * 2.9f + side * offset, centre + forward * 3.0f + side * offset});
        EXPECT_EQ(outcome, ScriptedPlayer::Outcome::Arrived)
            << ToString(outcome) << " " << player.stuckReason;
        EXPECT_EQ(blockedFrames, 0);
        EXPECT_LT(worstShove, 0.02f);
      }
      // Recorded only after the walks. A door skipped for lack of a straight way leaves its kind
      // open for another door or level.
      passed[kind] = level;
    }
  }
  for (const char* kind : {"key-locked", "turning", "silent", "sliding", "clip"})
    EXPECT_TRUE(passed.count(kind)) << kind;
}

// A skeleton that stands still: its script and its walking stopped.
void Freeze(engine::GameObject& skeleton) {
  // The script and the agent are separate components, so each is halted by itself. The wall test
  // later enables the script again while the agent stays stopped.
  skeleton.GetComponent<SkeletonScript>()->SetEnabled(false);
  skeleton.GetComponent<engine::NavigationAgent>()->isStopped = true;
}

// The larger of the x and z gaps, ignoring height. For bodies measured as upright square boxes,
// contact comes when this equals the sum of their half widths: gaps of 0.3 and 0.5 give 0.5.
float BoxDistance(Vector3 a, Vector3 b) { return std::max(std::fabs(a.x - b.x), std::fabs(a.z - b.z)); }

TEST_F(LevelPlayFaults, APlayerCannotWalkThroughASkeletonNorASkeletonIntoThePlayer) {
  StartLevel(3);
  std::vector<engine::GameObject*> skeletons;
  for (engine::GameObject* o : game().scene().AllObjects())
    if (o->GetComponent<SkeletonScript>()) skeletons.push_back(o);
  ASSERT_FALSE(skeletons.empty());
  for (engine::GameObject* s : skeletons) Freeze(*s);
  engine::GameObject& skeleton = *skeletons.front();
  const LevelWalk& walk = Layout()->walk;
  const GridCell at = Layout()->CellAt(skeleton.transform().position());
  const std::vector<LevelWalk::Step> steps = walk.Steps(at);
  ASSERT_FALSE(steps.empty());
  const Vector3 from = Layout()->WorldOf(steps.front().to);
  // The starting point mirrored through the skeleton: from x = 3 with the skeleton at 5, the goal
  // is 2 * 5 - 3 = 7.
  const Vector3 through = skeleton.transform().position() * 2.0f - from;  // beyond the skeleton
  Teleport(from);
  // The sum of both radii is the distance at contact; 0.001 is taken off for rounding.
  const float apart = LevelActors::kSkeletonBodyRadius + LevelActors::kPlayerRadius - 1e-3f;
  float closest = 100;
  // Measured at the camera, the player's first child, because what must stay outside the skeleton
  // is the player's view.
  engine::GameObject* camera = &Player()->transform().children().front()->gameObject();
  ScriptedPlayer player(game());
  player.onFrame = [&](engine::GameObject&) {
    closest = std::min(closest, BoxDistance(camera->transform().position(), skeleton.transform().position()));
  };
  // Running out of time is the success here: arriving would mean that the player got through the
  // skeleton.
  EXPECT_EQ(player.Follow({skeleton.transform().position(), through}, 240),
            ScriptedPlayer::Outcome::OutOfTime);
  EXPECT_GE(closest, apart) << "the camera came into the skeleton";

  // The skeleton walks at the standing player: it stops at the player's body.
  skeleton.GetComponent<engine::NavigationAgent>()->isStopped = false;
  // The script is still disabled, so the agent simply walks to the destination given below,
  // without chasing or attacking.
  skeleton.GetComponent<engine::NavigationAgent>()->speed = 3;
  Teleport(from);
  skeleton.GetComponent<engine::NavigationAgent>()->SetDestination(from);
  // Reset, as the minimum from the player's own walk would otherwise hide what the skeleton does.
  closest = 100;
  for (int i = 0; i < 120; ++i) {
    game().app().Step();
    closest = std::min(closest, BoxDistance(camera->transform().position(), skeleton.transform().position()));
  }
  EXPECT_GE(closest, apart);
  // The upper bound matters as well: a skeleton that never moved would satisfy the check above.
  EXPECT_LT(closest, 1.0f) << "the skeleton did come up to the player";
}

TEST_F(LevelPlayFaults, ASkeletonBehindAWallDoesNotAttackButOneInTheOpenDoes) {
  // The same setup runs twice with only the cell between differing, so the open case proves that
  // an attack would happen at this distance.
  for (bool wall : {true, false}) {
    SCOPED_TRACE(wall ? "behind a wall" : "in the open");
    StartLevel(5);
    const LevelWalk& walk = Layout()->walk;
    // Two floor positions side by side (2 units apart, nearer than the attack distance), with a wall
    // between them or an open way, away from doors and content.
    GridCell a, b;
    bool found = false;
    // The pair lies along x, and x + 2 must stay inside the grid. Both loops stop at the first
    // match.
    for (int x = 1; x + 2 < walk.width() && !found; x += 2)
      for (int y = 1; y < walk.height() && !found; y += 2) {
        const GridCell p{x, y}, q{x + 2, y}, between{x + 1, y};
        if (!walk.IsFloorPosition(p) || !walk.IsFloorPosition(q)) continue;
        // With a wall wanted, anything but Solid is skipped; without one, Solid is skipped.
        if ((walk.At(between) == LevelWalk::Piece::Solid) != wall) continue;
        if (walk.At(between) == LevelWalk::Piece::Door) continue;
        const LevelPlan& plan = Layout()->plan;
        // Standing on the key or the exit would set off a pickup or end the level in the middle of
        // the check.
        if (p == plan.key || q == plan.key || p == plan.exit || q == plan.exit) continue;
        a = p;
        b = q;
        found = true;
      }
    ASSERT_TRUE(found);
    std::vector<engine::GameObject*> skeletons;
    for (engine::GameObject* o : game().scene().AllObjects())
      if (o->GetComponent<SkeletonScript>()) skeletons.push_back(o);
    // The others are moved far off, so any loss of health comes from the one skeleton put back.
    for (engine::GameObject* s : skeletons) {
      Freeze(*s);
      s->transform().SetPosition({-100, 0, -100});
    }
    engine::GameObject& skeleton = *skeletons.front();
    skeleton.transform().SetPosition(Layout()->WorldOf(a));
    auto* script = skeleton.GetComponent<SkeletonScript>();
    script->SetEnabled(true);
    // The chase state is set by hand, so the result does not depend on the skeleton noticing the
    // player first.
    script->isWalking = false;
    script->isRunning = true;  // chasing, standing still
    Teleport(Layout()->WorldOf(b));
    game().app().RunFor(3.0);
    if (wall) {
      // Full health and no attack under way: an attack begun but not yet landed also counts as a
      // failure.
      EXPECT_EQ(LevelManagement::currentHealth, 100);
      EXPECT_FALSE(script->isAttacking);
    } else {
      EXPECT_LT(LevelManagement::currentHealth, 100);
    }
  }
}

}  // namespace
}  // namespace Dreadmere::testing
