/*
 * Joins an engine to the headless GUI and audio backends and advances it in frames of one fixed
 * length.
 */
#include "engine/headless/headless_app.h"

namespace engine {

HeadlessApp::HeadlessApp(float step, int screenWidth, int screenHeight)
    : step_(step > 0 ? step : 1.0f / 60.0f) {
  engine_.SetScreenSize(screenWidth, screenHeight);
  engine_.SetGuiPassHost(&gui_);
  engine_.SetAudioBackend(&audio_);
}

HeadlessApp::~HeadlessApp() {
  // Members die in reverse order, audio_ and gui_ before engine_, so the engine must drop its
  // pointers to them first.
  engine_.SetGuiPassHost(nullptr);
  engine_.SetAudioBackend(nullptr);
}

bool HeadlessApp::LoadScene(int number) {
  if (!engine_.HasScene(number)) {
    engine_.LoadSceneNow(number);  // logs the refusal
    return false;
  }
  engine_.LoadSceneNow(number);
  return true;
}

void HeadlessApp::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Frame(step_);
}

void HeadlessApp::RunFor(double seconds, int maxFrames) {
  const double end = engine_.time().time + seconds;
  // maxFrames ends the loop if game time stands still.
  for (int i = 0; i < maxFrames && engine_.time().time < end; ++i) engine_.Frame(step_);
}

}  // namespace engine
