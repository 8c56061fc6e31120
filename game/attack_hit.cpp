#include "engine/vector3.h"
#include "game/skeleton_script.h"

namespace Dreadmere {

engine::Routine SkeletonScript::AttackHit() {
  SetAnimatorFlags(false, false, true);
  engine::Vector3 target;
  if (PlayerPosition(target) && agent) agent->SetDestination(target);
  SetSpeed(kAttackSpeed);

  co_await engine::WaitForSeconds{0.5f};
  // Lands even if the player has stepped away or the level has ended meanwhile.
  if (LevelManagement* level = levelManagement.get()) level->Hit();

  co_await engine::WaitForSeconds{1.5f};
  SetAnimatorFlags(false, true, false);
  if (PlayerPosition(target) && agent) agent->SetDestination(target);
  SetSpeed(kAttackSpeed);

  isAttacking = false;
  isWalking = false;
  isRunning = true;
  hasAttacked = false;
}

}  // namespace Dreadmere
