#pragma once

// The frame loop and scene registry.
//
// One frame (Engine::Frame), in this order:
//  1. clocks advance by the step (deltaTime = step * timeScale);
//  2. Start of every enabled component on an active object not started yet (awaking it first
//     if it never was);
//  3. PhysicsStep of every FrameStepHook, in the order added;
//  4. Update of every started, enabled component on an active object;
//  5. routine resumption (engine/routine.h);
//  6. the GUI pass, when a GuiPassHost is set: BeginPass, OnGUI of every enabled component on
//     an active object, EndPass;
//  7. Render, when a Renderer is set;
//  8. destructions requested with Destroy, then the memory of destroyed objects is freed;
//  9. a scene load requested with LoadScene: the old scene's objects are destroyed (OnDestroy),
//     the builder registered for the number fills a new scene, timeSinceLevelLoad restarts.
//    With SetSceneLoadFrames(n), a requested load waits n more frames first; those frames only
//    clock, show the old scene's GUI and picture and destroy what was asked (phases 1 and 6 to 8),
//    so a loading screen drawn by that GUI is seen while nothing else moves.
// Objects and components created during a frame join the loop in the next frame's phase 2.
// Every per-object phase walks objects in creation order, components in the order added.
// Process-wide state of the game lives in plain C++ statics and is untouched by scene loads.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/frame_hooks.h"
#include "engine/gui_pass.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

class AudioBackend;

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently created and still alive (scripts reach the clocks through it).
  static Engine* Current();

  Scene& scene() { return *scene_; }
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

  // Scene registry.
  void RegisterScene(int number, SceneBuilder builder);
  bool HasScene(int number) const { return builders_.count(number) != 0; }
  // Requests a load at the end of the current frame; an unknown number is logged and ignored.
  void LoadScene(int number);
  // Loads at once (outside a frame: start-up, tests).
  void LoadSceneNow(int number);
  // Frames that a requested load is held for after the frame that asked, showing the old scene
  // still (0, the default: the load ends the frame that asked for it; a request between frames
  // counts as made in the frame before, so it is held one frame more). A later request during
  // the hold replaces the number and does not start the count again.
  void SetSceneLoadFrames(int frames) { sceneLoadFrames_ = frames < 0 ? 0 : frames; }
  int sceneLoadFrames() const { return sceneLoadFrames_; }
  // True while a requested load waits.
  bool sceneLoadPending() const { return pendingLoad_.has_value(); }
  // The number of the active scene, -1 before the first load.
  int activeSceneNumber() const { return scene_->number(); }

  // Asks the application running the engine to end after the current frame (a game's "Quit");
  // the application's loop reads it, the engine itself goes on running frames.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Runs one frame with the given real step in seconds.
  void Frame(float step);

  // Collaborators; the engine does not own them.
  void AddFrameStepHook(FrameStepHook* hook);
  void RemoveFrameStepHook(FrameStepHook* hook);
  void SetGuiPassHost(GuiPassHost* host) { guiHost_ = host; }
  GuiPassHost* guiPassHost() const { return guiHost_; }
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  void SetAudioBackend(AudioBackend* backend) { audio_ = backend; }
  AudioBackend* audioBackend() const { return audio_; }
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

 private:
  template <class F>
  void ForEachActiveComponent(F&& f);
  void RunHooks();
  void StartPhase();
  void UpdatePhase();
  void RoutinePhase();
  void GuiPhase();
  void ReplaceScene(int number);

  Time time_;
  std::unique_ptr<Scene> scene_;
  std::map<int, SceneBuilder> builders_;
  std::optional<int> pendingLoad_;
  int sceneLoadFrames_ = 0;
  int loadFramesLeft_ = 0;
  std::vector<FrameStepHook*> hooks_;
  GuiPassHost* guiHost_ = nullptr;
  Renderer* renderer_ = nullptr;
  AudioBackend* audio_ = nullptr;
  bool quitRequested_ = false;
  int screenWidth_ = 1024;
  int screenHeight_ = 768;
  Engine* previous_ = nullptr;
};

}  // namespace engine
