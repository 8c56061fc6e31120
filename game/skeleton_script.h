#pragma once

// A skeleton enemy: patrols four waypoints at walking speed, chases the player who walks into
// its trigger volume, attacks when close (25 health through the level controller's Hit) and
// gives up once the player is more than 11 units away.
//
// The skeleton's object carries this script, a navigation agent, an animator with the flags
// "isWalking", "isRunning" and "isAttacking", an audio source with the chase sound and a trigger
// volume. At most one of isWalking, isRunning and isAttacking is set at a time.
//
// A skeleton attacks only a player it can see: within the attack distance, but with a wall, a
// closed door or another skeleton's body on the straight line between them (a parallel corridor
// lies closer than the attack distance), it keeps chasing along its path instead.

#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/navigation_agent.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "game/level_management.h"

namespace Dreadmere {

class SkeletonScript : public engine::ComponentOf<SkeletonScript> {
 public:
  static constexpr float kWaypointReach = 1.5f;   // turns to the next waypoint this close
  static constexpr float kAttackDistance = 2.3f;  // attacks below this distance
  static constexpr float kGiveUpDistance = 11;    // patrols again beyond this distance
  static constexpr float kWalkSpeed = 1;
  static constexpr float kRunSpeed = 3;
  static constexpr float kAttackSpeed = 1;
  // The height above their feet from which a skeleton looks for the player, and at which it looks:
  // above candies, keys and cauldrons, below the walls.
  static constexpr float kSightHeight = 1.5f;

  bool isWalking = true;   // patrol
  bool isRunning = false;  // chase
  bool isAttacking = false;
  std::vector<engine::Ref<engine::GameObject>> waypoints;  // only the first four are walked
  engine::Ref<engine::NavigationAgent> agent;
  int targetNum = 1;  // waypoint walked to, 1 to 4 (entry targetNum - 1)
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::Animator> animator;
  engine::Ref<LevelManagement> levelManagement;
  bool is_Playing = false;  // the chase sound was started
  engine::Ref<engine::AudioSource> audioSource;
  bool hasAttacked = false;  // an AttackHit routine is under way

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;

  // One attack: the hit lands 0.5 s after the start whether or not the player is still near,
  // and the skeleton chases again 1.5 s later (game/attack_hit.cpp).
  engine::Routine AttackHit();

 private:
  void Patrol();
  void Chase();
  void BackToPatrol();
  void SetAnimatorFlags(bool walking, bool running, bool attacking);
  void SetSpeed(float speed);
  // Where the player stands now; false when the player is gone.
  bool PlayerPosition(engine::Vector3& out) const;
  bool LevelOver() const;
  // No solid shape stands between the skeleton and the player at playerPosition.
  bool SeesPlayer(engine::Vector3 playerPosition) const;
};

}  // namespace Dreadmere
