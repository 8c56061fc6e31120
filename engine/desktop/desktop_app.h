#pragma once

// The desktop application: an engine with the window, the 3D renderer, the Dear ImGui GUI,
// SDL2_mixer sound (silent when no audio device opens) and SDL input, run one frame at a time.
//
// One frame: input opens its frame and takes the window's events, then the scripted input of
// that frame; the engine runs its frame (GUI pass, then the 3D scene); the GUI is painted over
// the scene; sound follows the view; the frame is captured when asked and shown.
//
// Play policy of the desktop: the cursor is locked while a first-person player can move and
// game time runs, and released otherwise (menus, pause and end screens). A frame returns false
// once the window is closed or the game asked the engine to quit. Each frame takes the process's
// DisplaySettings: the renderer's gamma, and the window's full screen and size when they changed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/cursor_lock.h"
#include "engine/desktop/imgui_gui_backend.h"
#include "engine/desktop/scene_renderer.h"
#include "engine/desktop/sdl_gl_window.h"
#include "engine/desktop/sdl_mixer_audio.h"
#include "engine/display_settings.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/headless/headless_audio.h"
#include "engine/image.h"
#include "engine/input_script.h"

namespace engine::desktop {

struct DesktopOptions {
  WindowOptions window;
  bool audio = true;
};

class DesktopApp {
 public:
  // Null with the reason in error when the window cannot open.
  static std::unique_ptr<DesktopApp> Open(const DesktopOptions& options, std::string& error);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  Engine& engine() { return engine_; }
  SceneRenderer& renderer() { return *renderer_; }
  ImGuiGuiBackend& gui() { return *guiBackend_; }
  SdlGlWindow& window() { return *window_; }
  bool hasSound() const { return sound_ != nullptr; }

  struct FrameRequest {
    float step = 1.0f / 60.0f;         // real seconds of this frame
    ScriptedInput* script = nullptr;   // fed after the window's events
    std::vector<std::string> presses;  // GUI presses by button text, queued after the script's
    Image* capture = nullptr;          // receives the finished frame when set
  };
  // Runs one frame; false once the window has been asked to close.
  bool RunFrame(const FrameRequest& request);

 private:
  DesktopApp() = default;
  void ApplyPlayPolicy();
  void ApplyDisplaySettings();

  std::unique_ptr<SdlGlWindow> window_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<ImGuiGuiBackend> guiBackend_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<SdlMixerAudio> sound_;
  HeadlessAudio silence_;  // the audio backend when no device opened
  std::unique_ptr<CursorLock> cursor_;
  std::optional<bool> lockedByPolicy_;
  DisplaySettings shown_;  // what the window and renderer were last set to
  Engine engine_;
};

}  // namespace engine::desktop
