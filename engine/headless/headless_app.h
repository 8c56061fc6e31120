#pragma once

// The headless application: an engine with the headless GUI and audio backends and no
// renderer, stepping fixed frames. Tests and `dreadmere --headless` run scenes with it.

#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/headless/headless_audio.h"
#include "engine/headless/headless_gui.h"

namespace engine {

class HeadlessApp {
 public:
  // step: the fixed real time of one frame in seconds (a non-positive value uses 1/60).
  explicit HeadlessApp(float step = 1.0f / 60.0f, int screenWidth = 1024, int screenHeight = 768);
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  HeadlessGui& gui() { return guiBackend_; }
  HeadlessAudio& audio() { return audio_; }
  float step() const { return step_; }

  // Loads the registered scene at once; false (logged) when none is registered for the number.
  bool LoadScene(int number);
  // Runs frames at the fixed step.
  void Step(int frames = 1);
  // Runs frames until the game time has advanced by at least seconds (or maxFrames ran).
  void RunFor(double seconds, int maxFrames = 1000000);

 private:
  float step_;
  Engine engine_;
  HeadlessGui guiBackend_;
  Gui gui_{guiBackend_};
  HeadlessAudio audio_;
};

}  // namespace engine
