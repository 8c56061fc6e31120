#pragma once

// The skeletons' look: a low-poly figure of bones (skull with glowing eyes, ribcage, pelvis,
// arms and legs with elbows and knees) that stands on the skeleton's object, turns to face the
// way the skeleton travels, and moves its limbs by the animator's flags:
// - walking or running while it moves: a walk cycle whose steps follow the ground covered
//   (longer, faster swings when running), so the feet do not slide;
// - attacking: both arms rise over the head and strike down, 0.5 s after the attack began (when
//   the hit lands), then recover; the cycle repeats every 2 s, as the attacks do;
// - otherwise: standing at rest.
// The figure is drawing only: it has no collider and changes nothing of the skeleton's object.

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/scene.h"

namespace Dreadmere {

class SkeletonFigure : public engine::ComponentOf<SkeletonFigure> {
 public:
  enum class Motion { Standing, Walking, Running, Attacking };

  static constexpr char kFigureName[] = "Figure";
  static constexpr float kStrideLength = 1.1f;   // ground covered by one walk cycle (two steps)
  static constexpr float kAttackCycle = 2.0f;    // seconds, as one attack routine lasts
  static constexpr float kStrikeTime = 0.5f;     // seconds into the attack, when the hit lands
  static constexpr float kFigureHeight = 1.75f;  // from the feet to the top of the skull

  // Adds the figure's parts under the object (a child named kFigureName) and this component.
  static SkeletonFigure& Build(engine::Scene& scene, engine::GameObject& skeleton);

  void Start() override;
  void Update() override;

  Motion motion() const { return motion_; }
  // Where the figure faces, degrees about the vertical (0 = +Z, 90 = +X).
  float heading() const { return heading_; }
  // The walk cycle, 0 to 1; stands still while the skeleton does.
  float walkPhase() const { return walkPhase_; }
  // Seconds since the attack began, while attacking.
  float attackTime() const { return attackTime_; }

 private:
  void FindParts();
  void Pose(float leftLeg, float rightLeg, float leftKnee, float rightKnee, float leftArm, float rightArm,
            float elbows, float lean, float bob);

  engine::Ref<engine::GameObject> figure_, torso_, leftArm_, rightArm_, leftForearm_, rightForearm_, leftLeg_,
      rightLeg_, leftShin_, rightShin_;
  bool placed_ = false;
  engine::Vector3 lastPosition_;
  Motion motion_ = Motion::Standing;
  float heading_ = 0;
  float walkPhase_ = 0;
  float attackTime_ = 0;
  float restBlend_ = 0;  // eases the limbs back to rest after walking
};

}  // namespace Dreadmere
