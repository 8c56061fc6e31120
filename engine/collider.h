#pragma once

// Collision shapes: solid boxes that bodies cannot pass and trigger volumes that report bodies
// entering and leaving.
//
// A shape's world box is axis aligned: the local box is carried through the object's world
// transform (position, rotation, scale) and the bounds of the turned box are taken. That is exact
// for the quarter turns of dungeon pieces and conservative (a little larger) for other angles.
//
// Shapes join the physics world of their engine when they are awoken (engine/physics_world.h)
// and leave it when destroyed. Moving, turning, resizing, disabling or deactivating a shape is
// picked up by the next physics step.

#include <memory>

#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/vector2.h"
#include "engine/vector3.h"

namespace engine {

class Collider : public Component {
 public:
  // Set: a trigger volume (reports enter/exit, blocks nothing, ray casts skip it by default).
  bool isTrigger = false;
  // Solid shapes only: a character controller walking into it is turned aside round it, as round
  // a post or a standing figure, to the side it is already off centre (+x or +z when centred),
  // where that side leaves room to pass.
  bool charactersGoRound = false;

  // The world box as of now (computed from the current transform, not the physics index).
  virtual Bounds WorldBounds() const = 0;
  // The box in the object's local space.
  virtual Bounds LocalBounds() const = 0;

  void Awake() override;
  void OnDestroy() override;

 protected:
  Collider() = default;
  Collider(const Collider& other)
      : Component(other), isTrigger(other.isTrigger), charactersGoRound(other.charactersGoRound) {}
};

// A box given by centre and size in the object's local space.
class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();

  Bounds WorldBounds() const override;
  Bounds LocalBounds() const override { return {center, size * 0.5f}; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }
};

// A flat box for sprite tiles: offset and size in the object's local x/y plane, no depth.
class BoxCollider2D : public Collider {
 public:
  Vector2 offset;
  Vector2 size = {1, 1};

  Bounds WorldBounds() const override;
  Bounds LocalBounds() const override { return {{offset.x, offset.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}}; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }
};

// The world-space axis-aligned bounds of a local box under a transform matrix.
Bounds TransformBounds(const Bounds& local, const class Transform& transform);

}  // namespace engine
