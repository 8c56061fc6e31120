#pragma once

// Extension points of the frame loop for the subsystems that sit beside it.

namespace engine {

class Scene;

// Called every frame after the starts and before the updates (the physics steps here and raises
// trigger and contact hooks). dt is the frame's game-time step.
class FrameStepHook {
 public:
  virtual ~FrameStepHook() = default;
  virtual void PhysicsStep(Scene& scene, float dt) = 0;
  // Called when a scene is about to be replaced, so per-scene state can be dropped.
  virtual void SceneUnloading(Scene& /*scene*/) {}
};

// Draws the scene once per frame after the GUI pass. The headless backend installs none.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(Scene& scene) = 0;
};

}  // namespace engine
