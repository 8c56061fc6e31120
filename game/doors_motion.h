#pragma once

// What the turning and sliding doors share: the opening fraction t (0 closed, 1 open), moved
// every frame by animationSpeed full openings per second of game time in the direction of
// animationDirection, and the turning routine of the three turning door kinds.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/vector3.h"

namespace Dreadmere {

// t + speed * (step * direction), clamped to [0, 1].
float NextDoorsOpening(float t, float animationSpeed, float gameTimeStep, int animationDirection);

// The frame's game-time step of the owner's engine; 0 outside a running scene.
float DoorsFrameStep(const engine::Component& owner);

// The turning routine: the rotations are taken from startRotation and endRotation once, when it
// starts; then every frame t moves and the leaf's local rotation is set to the slerp at t (also
// at rest, so the leaf stands at the start rotation from the first frame). Runs for the owner's
// life; the references are to the owner's fields.
engine::Routine TurnDoorsLeaf(const engine::Component& owner,
                              const engine::Ref<engine::GameObject>& animatedGo,
                              const engine::Vector3& startRotation, const engine::Vector3& endRotation,
                              const float& animationSpeed, const int& animationDirection, float& t);

}  // namespace Dreadmere
