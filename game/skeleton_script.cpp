/*
 * Drives a skeleton through patrol, chase and attack, held in three flags. The player entering its
 * trigger starts a chase; coming close with a clear view turns that into an attack, and getting
 * far away or the level ending returns it to patrol. Update acts on the current state each frame,
 * and the animator and agent follow from there.
 */
#include "game/skeleton_script.h"

#include <cstddef>
#include <string>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/physics_world.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/vector3.h"

namespace Dreadmere {

void SkeletonScript::Start() {
  isWalking = true;
  is_Playing = false;
  agent = gameObject().GetComponent<engine::NavigationAgent>();
  // The level rules are looked up on the player's object, so without a player LevelOver has just
  // the EndLevel static to go by.
  player = gameObject().scene()->FindWithTag("Player");
  animator = gameObject().GetComponent<engine::Animator>();
  levelManagement = player ? player->GetComponent<LevelManagement>() : nullptr;
  audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void SkeletonScript::Update() {
  if (isWalking) {
    Patrol();
  } else if (isRunning) {
    Chase();
  } else if (isAttacking && !hasAttacked) {
    StartRoutine(AttackHit());
    // Keeps later frames from starting another AttackHit for as long as it stays set.
    hasAttacked = true;
  }

  engine::Log::Info(std::string("Pause=") + (LevelManagement::Pause ? "True" : "False"));
  // Comes after the state step because Chase may have started the sound in this same frame.
  // Clearing is_Playing makes a chase restart it later.
  if (LevelManagement::Pause) {
    is_Playing = false;
    if (audioSource) audioSource->Pause();
  }
  // Checked last so that it overrides whatever state the step above chose; the patrol itself
  // begins with the next Update.
  if (LevelOver()) BackToPatrol();
}

void SkeletonScript::Patrol() {
  if (audioSource) audioSource->Stop();
  is_Playing = false;
  SetAnimatorFlags(true, false, false);
  SetSpeed(kWalkSpeed);

  // A number above 4 sets no new destination, so the agent keeps its last one.
  if (targetNum > 4) return;
  // A waypoint list shorter than the waypoint number (or a lost waypoint) leaves the skeleton
  // where it walks, instead of reading past the list.
  if (targetNum < 1 || static_cast<std::size_t>(targetNum) > waypoints.size()) return;
  const engine::GameObject* waypoint = waypoints[static_cast<std::size_t>(targetNum - 1)].get();
  if (!waypoint) return;

  const engine::Vector3 target = waypoint->transform().position();
  if (engine::Vector3::Distance(transform().position(), target) <= kWaypointReach) {
    // Waypoints run 1, 2, 3, 4 and back to 1. On arrival just the number changes; the new
    // destination is set in the next Update.
    targetNum = targetNum == 4 ? 1 : targetNum + 1;
  } else if (agent) {
    agent->SetDestination(target);
  }
}

void SkeletonScript::Chase() {
  if (!is_Playing) {
    is_Playing = true;
    if (audioSource) {
      // From the beginning, also after a pause.
      audioSource->Stop();
      audioSource->Play();
    }
  }
  SetAnimatorFlags(false, true, false);

  engine::Vector3 target;
  const bool playerThere = PlayerPosition(target);
  if (playerThere && agent) agent->SetDestination(target);
  SetSpeed(kRunSpeed);
  // The target is unset without a player, so no distance may be computed from it.
  if (!playerThere) return;

  const float distance = engine::Vector3::Distance(transform().position(), target);
  // The distance is tested first, so the ray is cast only when the player is within reach.
  if (distance < kAttackDistance && SeesPlayer(target)) {
    SetSpeed(0);
    isAttacking = true;
    isWalking = false;
    isRunning = false;
  } else if (distance > kGiveUpDistance) {
    BackToPatrol();  // from the current waypoint number
  }
}

void SkeletonScript::BackToPatrol() {
  isAttacking = false;
  isWalking = true;
  isRunning = false;
}

void SkeletonScript::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (LevelOver()) {
    BackToPatrol();
  } else {
    // Also breaks off an attack when the player enters the trigger again.
    isWalking = false;
    isRunning = true;
    isAttacking = false;
  }
}

void SkeletonScript::SetAnimatorFlags(bool walking, bool running, bool attacking) {
  if (!animator) return;
  animator->SetBool("isWalking", walking);
  animator->SetBool("isRunning", running);
  animator->SetBool("isAttacking", attacking);
}

void SkeletonScript::SetSpeed(float speed) {
  if (agent) agent->speed = speed;
}

bool SkeletonScript::PlayerPosition(engine::Vector3& out) const {
  const engine::GameObject* p = player.get();
  if (!p) return false;
  out = p->transform().position();
  return true;
}

// Casts a ray between two points raised by the same height and looks at its first hit. Having no
// physics world, or hitting nothing, counts as seeing the player.
bool SkeletonScript::SeesPlayer(engine::Vector3 playerPosition) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(engine());
  if (!world) return true;
  const engine::Vector3 eye = transform().position() + engine::Vector3{0, kSightHeight, 0};
  const engine::Vector3 to = playerPosition + engine::Vector3{0, kSightHeight, 0} - eye;
  const float length = to.Magnitude();
  // Avoids casting a ray with practically no length when both stand on the same spot.
  if (!(length > 1e-4f)) return true;
  engine::RaycastHit hit;
  if (!world->Raycast(eye, to, length, hit)) return true;
  // Its own body and the player's own shapes are no obstacle.
  const engine::GameObject* p = player.get();
  return hit.gameObject->transform().IsChildOf(transform()) ||
         (p && hit.gameObject->transform().IsChildOf(p->transform()));
}

bool SkeletonScript::LevelOver() const {
  const LevelManagement* level = levelManagement.get();
  return (level && level->Dead) || LevelManagement::EndLevel;
}

}  // namespace Dreadmere
