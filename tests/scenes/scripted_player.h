#pragma once

// A scripted player for the headless game: it plays with the keyboard and the mouse as a person
// would (W to walk, mouse movement to turn, no teleporting and no direct body moves), following
// a list of world points, and presses "Continue" on tutorial dialogs. Each frame it turns towards
// the next point by at most kMaxTurn degrees and walks while roughly facing it.
//
// It stops when it reaches the last point, when the level ends, when the level is lost, or when
// it made no headway for kStuckSeconds (a door that does not open, a skeleton in the way). A
// point a skeleton stands on counts as reached from beside it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/character_controller_first_person.h"
#include "engine/input.h"
#include "engine/object_ref.h"
#include "engine/transform.h"
#include "game/level_management.h"
#include "game/skeleton_script.h"
#include "scenes/headless_game.h"

namespace Dreadmere::testing {

// The sanitizer build runs the game many times slower: long playthroughs play a sample of the
// levels there and the whole game in the optimised build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

class ScriptedPlayer {
 public:
  enum class Outcome { Arrived, LevelEnded, Died, Stuck, OutOfTime };

  static constexpr float kReach = 0.15f;     // a point counts as reached this close
  static constexpr float kMaxTurn = 12.0f;   // degrees per frame
  static constexpr float kWalkCone = 25.0f;  // walks while the point is this close to straight ahead
  static constexpr float kStuckSeconds = 4.0f;

  explicit ScriptedPlayer(HeadlessGame& game) : game_(game) {}

  Outcome Follow(const std::vector<engine::Vector3>& points, int maxFrames = 60 * 60 * 5) {
    std::size_t next = 0;
    engine::InputState& input = engine::InputState::Current();
    engine::Vector3 lastHeadway;
    int framesWithoutHeadway = 0;
    bool first = true;
    skeletons_.clear();
    for (engine::GameObject* o : game_.scene().AllObjects())
      if (o->GetComponent<SkeletonScript>()) skeletons_.emplace_back(o);
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (LevelManagement::EndLevel) return Finish(Outcome::LevelEnded);
      engine::GameObject* player = game_.scene().FindWithTag("Player");
      if (!player) return Finish(Outcome::Died);
      if (const auto* level = player->GetComponent<LevelManagement>(); level && level->Dead)
        return Finish(Outcome::Died);
      if (game_.app().gui().LastPassHasText("Continue")) {
        input.BeginFrame();
        input.SetKey(engine::Key::W, false);
        game_.app().gui().PressButton("Continue");
        game_.app().Step();
        continue;
      }
      const engine::Vector3 at = player->transform().position();
      while (next < points.size() &&
             (Flat(points[next] - at).Magnitude() <= kReach ||
              (UnderASkeleton(points[next]) && Flat(points[next] - at).Magnitude() <= 1.0f)))
        ++next;
      if (next == points.size()) return Finish(Outcome::Arrived);
      if (first || Flat(at - lastHeadway).Magnitude() > 0.25f) {
        lastHeadway = at;
        framesWithoutHeadway = 0;
        first = false;
      } else if (++framesWithoutHeadway > kStuckSeconds * 60) {
        std::ostringstream why;
        why << "no headway at " << at.x << " " << at.z << " towards point " << next << " of " << points.size()
            << " (" << points[next].x << " " << points[next].z << ")";
        for (engine::GameObject* o : Skeletons())
          if (Flat(o->transform().position() - at).Magnitude() < 3)
            why << "; " << o->name() << " at " << o->transform().position().x << " "
                << o->transform().position().z;
        stuckReason = why.str();
        return Finish(Outcome::Stuck);
      }

      auto* controller = player->GetComponent<engine::FirstPersonController>();
      engine::Vector3 to = Flat(points[next] - at);
      if (const engine::Vector3 around = WayAroundSkeleton(at, to, points[next]); !(around == at))
        to = Flat(around - at);
      const float wanted = std::atan2(to.x, to.z) * 180.0f / std::numbers::pi_v<float>;
      float turn = std::remainder(wanted - controller->yaw(), 360.0f);
      const bool walk = std::fabs(turn) < kWalkCone;
      turn = std::clamp(turn, -kMaxTurn, kMaxTurn);
      input.BeginFrame();
      input.SetKey(engine::Key::W, walk);
      if (controller->lookSensitivity > 0) input.AddMouseDelta(turn / controller->lookSensitivity, 0);
      const int healthBefore = LevelManagement::currentHealth;
      game_.app().Step();
      ++framesPlayed;
      lowestHealth = std::min(lowestHealth, LevelManagement::currentHealth);
      if (LevelManagement::currentHealth < healthBefore) {
        healthLost += healthBefore - LevelManagement::currentHealth;
        NoteHit(*player);
      }
      if (onFrame) onFrame(*player);
    }
    return Finish(Outcome::OutOfTime);
  }

  // Called after every frame the player played, with the player's object.
  std::function<void(engine::GameObject&)> onFrame;
  // One line per hit taken: frame, where, and the skeletons near.
  std::string hits;
  int framesPlayed = 0;
  int lowestHealth = 100;
  int healthLost = 0;  // all hits taken, whatever candy gave back
  std::string stuckReason;

 private:
  static engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

  // A skeleton standing in the way ahead: the point to walk to instead, beside the line to the
  // next point, along the wall on the skeleton's far side (at when no skeleton is in the way).
  engine::Vector3 WayAroundSkeleton(engine::Vector3 at, engine::Vector3 to, engine::Vector3 target) {
    const float length = to.Magnitude();
    if (length < 1e-3f) return at;
    const engine::Vector3 ahead = to / length;
    const engine::Vector3 side{ahead.z, 0, -ahead.x};
    for (engine::GameObject* o : Skeletons()) {
      const engine::Vector3 d = Flat(o->transform().position() - at);
      const float along = d.x * ahead.x + d.z * ahead.z;
      const float across = d.x * side.x + d.z * side.z;
      if (along < 0 || along > 1.6f || std::fabs(across) > 0.75f) continue;
      // The line of the way runs through the target along the axis of the walk.
      const bool alongX = std::fabs(ahead.x) > std::fabs(ahead.z);
      const float sign = across > 0 ? -1.0f : 1.0f;
      engine::Vector3 beside = at + ahead * 1.2f;
      if (alongX)
        beside.z = target.z + sign * side.z * kSlipOffset;
      else
        beside.x = target.x + sign * side.x * kSlipOffset;
      return beside;
    }
    return at;
  }

  static constexpr float kSlipOffset = 0.58f;

  // A point a skeleton stands on cannot be reached; beside it counts, as a person walks past.
  bool UnderASkeleton(engine::Vector3 point) const {
    for (engine::GameObject* o : Skeletons())
      if (Flat(o->transform().position() - point).Magnitude() < 0.6f) return true;
    return false;
  }

  void NoteHit(engine::GameObject& player) {
    const engine::Vector3 at = player.transform().position();
    std::ostringstream line;
    line << "hit at frame " << framesPlayed << " at " << at.x << " " << at.z << ":";
    for (engine::GameObject* o : Skeletons())
      if (Flat(o->transform().position() - at).Magnitude() < 4)
        line << " " << o->name() << " at " << o->transform().position().x << " "
             << o->transform().position().z;
    hits += line.str() + "\n";
  }

  Outcome Finish(Outcome outcome) {
    engine::InputState& input = engine::InputState::Current();
    input.BeginFrame();
    input.SetKey(engine::Key::W, false);
    return outcome;
  }

  std::vector<engine::GameObject*> Skeletons() const {
    std::vector<engine::GameObject*> live;
    for (const auto& ref : skeletons_)
      if (engine::GameObject* o = ref.get()) live.push_back(o);
    return live;
  }

  HeadlessGame& game_;
  std::vector<engine::Ref<engine::GameObject>> skeletons_;  // of the scene Follow started in
};

inline const char* ToString(ScriptedPlayer::Outcome o) {
  switch (o) {
    case ScriptedPlayer::Outcome::Arrived:
      return "arrived";
    case ScriptedPlayer::Outcome::LevelEnded:
      return "level ended";
    case ScriptedPlayer::Outcome::Died:
      return "died";
    case ScriptedPlayer::Outcome::Stuck:
      return "stuck";
    case ScriptedPlayer::Outcome::OutOfTime:
      return "out of time";
  }
  return "?";
}

}  // namespace Dreadmere::testing
