/*
 * Registers a body with its engine's physics world on Awake and removes it on OnDestroy, if there
 * is a world.
 */
#include "engine/physics_body.h"

#include "engine/physics_world.h"

namespace engine {

void PhysicsBody::Awake() {
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->AddBody(*this);
}

void PhysicsBody::OnDestroy() {
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->RemoveBody(*this);
}

}  // namespace engine
