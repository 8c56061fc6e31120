#include "scenes/skeleton_figure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/quaternion.h"
#include "engine/transform.h"
#include "scenes/figure_meshes.h"

namespace Dreadmere {

namespace {

using engine::Vector3;
namespace fm = FigureMeshes;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegreesPerRadian = 180.0f / kPi;
// Turning towards the way of travel, degrees per second: quick, but not a snap.
constexpr float kTurnSpeed = 540.0f;
// Moving less than this per second counts as standing (rounding, a push).
constexpr float kStillSpeed = 0.05f;

std::shared_ptr<engine::Material> Material(const char* name, engine::Color32 colour, bool unlit) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = colour;
  m->unlit = unlit;
  return m;
}

const std::shared_ptr<engine::Material>& Bone() {
  static const auto m = Material("Bone", {226, 219, 196, 255}, false);
  return m;
}
const std::shared_ptr<engine::Material>& Eyes() {
  static const auto m = Material("Skeleton eyes", {255, 60, 30, 255}, true);
  return m;
}

// The position is an offset from the parent, as it is set after the parenting. Without a mesh the
// part is a bare joint that only carries its children. The names matter: FindParts looks the
// moving parts up by them.
engine::GameObject& Part(engine::Scene& scene, engine::GameObject& parent, const char* name, Vector3 at,
                         std::shared_ptr<engine::Mesh> mesh = nullptr,
                         const std::shared_ptr<engine::Material>& material = Bone()) {
  engine::GameObject& part = scene.CreateObject(name);
  part.transform().SetParent(&parent.transform(), false);
  part.transform().SetLocalPosition(at);
  if (mesh) {
    part.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  }
  return part;
}

// A bone hanging down from its joint.
std::shared_ptr<engine::Mesh> Limb(float length, float thickness, float endBall) {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "Limb";
  // The box is shifted down by half its length, so its top sits at the origin and the limb turns
  // about its joint rather than its middle. A length of 0.3 reaches from 0 to -0.3, where the next
  // limb is attached.
  fm::Append(*m, *engine::Mesh::Box({thickness, length, thickness}), Vector3{0, -length * 0.5f, 0});
  fm::Append(*m, *fm::Ball(thickness * 0.8f, 6), Vector3{});
  if (endBall > 0) fm::Append(*m, *fm::Ball(endBall, 6), Vector3{0, -length, 0});
  return m;
}

std::shared_ptr<engine::Mesh> Ribcage() {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "Ribcage";
  fm::Append(*m, *engine::Mesh::Box({0.05f, 0.55f, 0.05f}), Vector3{0, 0.27f, -0.04f});
  for (int rib = 0; rib < 4; ++rib) {
    // From bottom to top the ribs sit at 0.2, 0.275, 0.35 and 0.425, with the radius shrinking
    // from 0.14 to 0.104.
    const float y = 0.2f + 0.075f * static_cast<float>(rib);
    const float r = 0.14f - 0.012f * static_cast<float>(rib);
    // Flattened rings about the spine, front to back.
    fm::Append(*m, *fm::Ring(r, 0.028f, 12),
               engine::Matrix4x4::TRS({0, y, 0}, engine::Quaternion::Euler(90, 0, 0), {1, 0.75f, 1}));
  }
  fm::Append(*m, *engine::Mesh::Box({0.42f, 0.05f, 0.07f}), Vector3{0, 0.46f, -0.02f});  // shoulders
  return m;
}

std::shared_ptr<engine::Mesh> Skull() {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "Skull";
  fm::Append(*m, *fm::Ball(0.12f, 10), Vector3{0, 0.1f, 0});
  fm::Append(*m, *engine::Mesh::Box({0.14f, 0.06f, 0.12f}), Vector3{0, 0.0f, 0.03f});  // jaw
  return m;
}

std::shared_ptr<engine::Mesh> EyePair() {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "Eyes";
  fm::Append(*m, *fm::Ball(0.032f, 6), Vector3{-0.045f, 0, 0});
  fm::Append(*m, *fm::Ball(0.032f, 6), Vector3{0.045f, 0, 0});
  return m;
}

std::shared_ptr<engine::Mesh> Pelvis() {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "Pelvis";
  fm::Append(*m, *fm::Lathe({{0.06f, -0.06f}, {0.15f, 0.0f}, {0.13f, 0.07f}}, 10), Vector3{});
  return m;
}

// Clamping t holds the end values outside 0 to 1, which lets callers pass times before the start
// or after the end of a movement.
float Ease(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

// The arms' raise over one attack: up behind the head, a strike down at kStrikeTime, back low.
float AttackArm(float t) {
  if (t < 0.38f) return Ease(-20, -165, t / 0.38f);
  if (t < SkeletonFigure::kStrikeTime)
    return Ease(-165, -25, (t - 0.38f) / (SkeletonFigure::kStrikeTime - 0.38f));
  if (t < 0.9f) return Ease(-25, -35, (t - SkeletonFigure::kStrikeTime) / 0.4f);
  return -35;
}

float AngleTowards(float from, float to, float maxStep) {
  // Gives the shorter way round, from -180 to 180: from 175 to -170 it is 15, not -345. Both
  // angles must lie within -180 to 180, because fmod keeps the sign and a negative sum would break
  // the wrap.
  float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  delta = std::clamp(delta, -maxStep, maxStep);
  // Brings the result back into -180 to 180, ready for the next call. From 175 with a step of 9
  // the sum is 184, which becomes -176.
  float result = std::fmod(from + delta + 360.0f, 360.0f);
  if (result > 180.0f) result -= 360.0f;
  return result;
}

}  // namespace

SkeletonFigure& SkeletonFigure::Build(engine::Scene& scene, engine::GameObject& skeleton) {
  engine::GameObject& figure = Part(scene, skeleton, kFigureName, {});
  Part(scene, figure, "Pelvis", {0, 0.95f, 0}, Pelvis());
  engine::GameObject& torso = Part(scene, figure, "Torso", {0, 1.0f, 0}, Ribcage());
  engine::GameObject& skull = Part(scene, torso, "Skull", {0, 0.58f, 0}, Skull());
  // Glowing through the front of the skull, so a skeleton is seen coming in the dark.
  Part(scene, skull, "Eyes", {0, 0.11f, 0.105f}, EyePair(), Eyes());
  // Side -1 is the left, at negative x. The heights add up: the hip at 0.92 less 0.44 for the
  // thigh and 0.44 down the shin puts the centre of the foot at 0.04, just above the object's
  // origin.
  for (int side = -1; side <= 1; side += 2) {
    const bool left = side < 0;
    engine::GameObject& arm = Part(scene, torso, left ? "Left arm" : "Right arm",
                                   {0.21f * static_cast<float>(side), 0.45f, -0.02f}, Limb(0.3f, 0.045f, 0));
    Part(scene, arm, left ? "Left forearm" : "Right forearm", {0, -0.3f, 0}, Limb(0.28f, 0.04f, 0.045f));
    engine::GameObject& leg = Part(scene, figure, left ? "Left leg" : "Right leg",
                                   {0.1f * static_cast<float>(side), 0.92f, 0}, Limb(0.44f, 0.055f, 0));
    auto shin = Limb(0.42f, 0.05f, 0);
    fm::Append(*shin, *engine::Mesh::Box({0.08f, 0.04f, 0.16f}), Vector3{0, -0.44f, 0.04f});  // foot
    Part(scene, leg, left ? "Left shin" : "Right shin", {0, -0.44f, 0}, shin);
  }
  return skeleton.AddComponent<SkeletonFigure>();
}

// The paths must match the names and nesting given in Build. A part that is not found becomes
// null, and Pose passes over it.
void SkeletonFigure::FindParts() {
  engine::Transform* figure = transform().Find(kFigureName);
  auto find = [&](const char* path) -> engine::GameObject* {
    engine::Transform* t = figure ? figure->Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  };
  figure_ = figure ? &figure->gameObject() : nullptr;
  torso_ = find("Torso");
  leftArm_ = find("Torso/Left arm");
  rightArm_ = find("Torso/Right arm");
  leftForearm_ = find("Torso/Left arm/Left forearm");
  rightForearm_ = find("Torso/Right arm/Right forearm");
  leftLeg_ = find("Left leg");
  rightLeg_ = find("Right leg");
  leftShin_ = find("Left leg/Left shin");
  rightShin_ = find("Right leg/Right shin");
}

void SkeletonFigure::Start() {
  // The parts must be found before the Pose call below, which would otherwise have nothing to
  // turn.
  FindParts();
  lastPosition_ = transform().position();
  placed_ = true;
  // Facing as the object does until it first moves.
  const Vector3 f = transform().forward();
  // A forward direction that points almost straight up or down has no usable heading, so heading_
  // keeps its value. With atan2(x, z), 0 degrees faces +z and 90 faces +x.
  if (std::abs(f.x) + std::abs(f.z) > 1e-4f) heading_ = std::atan2(f.x, f.z) * kDegreesPerRadian;
  Pose(0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Angles are in degrees and replace the parts' rotations rather than adding to them, so each call
// describes the whole posture and no error builds up.
void SkeletonFigure::Pose(float leftLeg, float rightLeg, float leftKnee, float rightKnee, float leftArm,
                          float rightArm, float elbows, float lean, float bob) {
  auto turn = [](engine::Ref<engine::GameObject>& part, float pitch, float roll = 0) {
    if (engine::GameObject* p = part.get())
      p->transform().SetLocalRotation(engine::Quaternion::Euler(pitch, 0, roll));
  };
  turn(leftLeg_, leftLeg);
  turn(rightLeg_, rightLeg);
  turn(leftShin_, leftKnee);
  turn(rightShin_, rightKnee);
  // Arms hang a little away from the ribs.
  turn(leftArm_, leftArm, -6);
  turn(rightArm_, rightArm, 6);
  turn(leftForearm_, -elbows);
  turn(rightForearm_, -elbows);
  turn(torso_, lean);
  if (engine::GameObject* f = figure_.get()) {
    f->transform().SetLocalPosition({0, bob, 0});
    // Set as a world rotation, unlike the limbs: heading_ is a world direction, so the figure
    // faces the way it travels however the object itself is turned.
    f->transform().SetRotation(engine::Quaternion::Euler(0, heading_, 0));
  }
}

void SkeletonFigure::Update() {
  const engine::Engine* e = engine();
  const float dt = e ? e->time().deltaTime : 0.0f;
  const Vector3 now = transform().position();
  if (!placed_) {
    lastPosition_ = now;
    placed_ = true;
  }
  const Vector3 moved{now.x - lastPosition_.x, 0, now.z - lastPosition_.z};
  lastPosition_ = now;
  const float distance = moved.Magnitude();
  const bool moving = dt > 0 && distance > kStillSpeed * dt;
  if (moving)
    heading_ = AngleTowards(heading_, std::atan2(moved.x, moved.z) * kDegreesPerRadian, kTurnSpeed * dt);

  const engine::Animator* animator = gameObject().GetComponent<engine::Animator>();
  const bool attacking = animator && animator->GetBool("isAttacking");
  const bool running = animator && animator->GetBool("isRunning");
  if (attacking) {
    attackTime_ = motion_ == Motion::Attacking ? std::fmod(attackTime_ + dt, kAttackCycle) : 0.0f;
    motion_ = Motion::Attacking;
    const float arm = AttackArm(attackTime_);
    const float lean = attackTime_ < kStrikeTime ? Ease(-5, 4, (attackTime_ - 0.3f) / 0.2f)
                                                 : Ease(4, 0, (attackTime_ - kStrikeTime) / 0.4f);
    // The elbows bend as the arms rise and stay bent through the strike, unbending only as the
    // arms sink again, so the bones at eye height stay within the reach the player's view keeps
    // clear of (LevelActors::kSkeletonFigureReach).
    const float elbows = attackTime_ < kStrikeTime ? Ease(25, 110, (-arm - 20) / 25)
                                                   : Ease(110, 25, (attackTime_ - kStrikeTime - 0.3f) / 0.3f);
    Pose(-8, 12, 10, 6, arm, arm, elbows, lean, 0);
    return;
  }
  attackTime_ = 0;
  if (moving) {
    motion_ = running ? Motion::Running : Motion::Walking;
    walkPhase_ = std::fmod(walkPhase_ + distance / kStrideLength, 1.0f);
    restBlend_ = 1;
  } else {
    motion_ = Motion::Standing;
    restBlend_ = std::max(0.0f, restBlend_ - dt * 4);
  }
  const float swing = (motion_ == Motion::Running ? 40.0f : 26.0f) * restBlend_;
  const float s = std::sin(2 * kPi * walkPhase_);
  const float kneeL = std::max(0.0f, std::sin(2 * kPi * walkPhase_ + kPi * 0.5f)) * 40.0f * restBlend_;
  const float kneeR = std::max(0.0f, -std::sin(2 * kPi * walkPhase_ + kPi * 0.5f)) * 40.0f * restBlend_;
  const float bob = std::abs(s) * 0.03f * restBlend_;
  Pose(-swing * s, swing * s, kneeL, kneeR, swing * 0.7f * s, -swing * 0.7f * s, 12 * restBlend_,
       motion_ == Motion::Running ? 10 * restBlend_ : 3 * restBlend_, bob);
}

}  // namespace Dreadmere
