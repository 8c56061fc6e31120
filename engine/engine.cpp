#include "engine/engine.h"

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : scene_(std::make_unique<Scene>(this, -1)), previous_(g_current) { g_current = this; }

Engine::~Engine() {
  scene_.reset();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::RegisterScene(int number, SceneBuilder builder) { builders_[number] = std::move(builder); }

void Engine::LoadScene(int number) {
  if (!HasScene(number)) {
    Log::Error("Scene " + std::to_string(number) + " is not registered; the load is ignored");
    return;
  }
  if (!pendingLoad_) loadFramesLeft_ = sceneLoadFrames_;
  pendingLoad_ = number;
}

void Engine::LoadSceneNow(int number) {
  if (!HasScene(number)) {
    Log::Error("Scene " + std::to_string(number) + " is not registered; the load is ignored");
    return;
  }
  pendingLoad_.reset();
  loadFramesLeft_ = 0;
  ReplaceScene(number);
}

void Engine::ReplaceScene(int number) {
  for (FrameStepHook* hook : std::vector<FrameStepHook*>(hooks_)) hook->SceneUnloading(*scene_);
  // The new, empty scene is in place while the old one runs its OnDestroy hooks.
  std::unique_ptr<Scene> old = std::move(scene_);
  scene_ = std::make_unique<Scene>(this, number);
  old.reset();
  time_.timeSinceLevelLoad = 0;
  const SceneBuilder builder = builders_.at(number);
  builder(*scene_);
}

void Engine::AddFrameStepHook(FrameStepHook* hook) {
  if (hook && std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void Engine::RemoveFrameStepHook(FrameStepHook* hook) { std::erase(hooks_, hook); }

void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

// Calls f(object, component) for every live component of every object active in the hierarchy
// that existed when the walk began, in creation order. Index loops with the counts taken up
// front, because the calls may create objects and components (they join in the next frame).
template <class F>
void Engine::ForEachActiveComponent(F&& f) {
  const auto& slots = scene_->Slots();
  const std::size_t objectCount = slots.size();
  for (std::size_t i = 0; i < objectCount; ++i) {
    GameObject& o = *slots[i];
    if (!o.activeInHierarchy()) continue;
    const std::size_t componentCount = o.components_.size();
    for (std::size_t j = 0; j < componentCount; ++j) {
      Component& c = *o.components_[j];
      // Re-checked per component: an earlier hook may have destroyed or deactivated the object.
      if (c.IsAlive() && o.activeInHierarchy()) f(o, c);
    }
  }
}

void Engine::StartPhase() {
  ForEachActiveComponent([](GameObject&, Component& c) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.IsAlive() && c.enabled_ && !c.started_) {
      c.started_ = true;
      c.Start();
    }
  });
}

void Engine::UpdatePhase() {
  ForEachActiveComponent([](GameObject&, Component& c) {
    if (c.enabled_ && c.started_) c.Update();
  });
}

void Engine::RoutinePhase() {
  const double now = time_.time;
  const long long frame = time_.frameCount;
  ForEachActiveComponent([&](GameObject&, Component& c) { c.ResumeRoutines(now, frame); });
}

void Engine::GuiPhase() {
  guiHost_->BeginPass(screenWidth_, screenHeight_);
  ForEachActiveComponent([](GameObject&, Component& c) {
    if (c.enabled_ && c.started_) c.OnGUI();
  });
  guiHost_->EndPass();
}

void Engine::RunHooks() {
  // Index loop: a hook may remove itself or add another.
  for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->PhysicsStep(*scene_, time_.deltaTime);
}

void Engine::Frame(float step) {
  if (!(step >= 0)) step = 0;  // also refuses NaN
  time_.unscaledDeltaTime = step;
  time_.deltaTime = step * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += step;
  time_.timeSinceLevelLoad += time_.deltaTime;
  ++time_.frameCount;

  // A load held from an earlier frame leaves the old scene standing still behind its GUI.
  const bool holding = pendingLoad_.has_value();
  if (!holding) {
    StartPhase();
    RunHooks();
    UpdatePhase();
    RoutinePhase();
  }
  if (guiHost_) GuiPhase();
  if (renderer_) renderer_->Render(*scene_);
  scene_->RunDeferredDestruction();
  scene_->ReleaseDestroyed();
  if (pendingLoad_) {
    if (loadFramesLeft_ > 0) {
      --loadFramesLeft_;
      return;
    }
    const int number = *pendingLoad_;
    pendingLoad_.reset();
    ReplaceScene(number);
  }
}

}  // namespace engine
