#pragma once

// The window: SDL2 with an OpenGL 3.3 core context whose entry points GLEW loads.
// Resizable; optionally full screen on the desktop's resolution; vsync when the driver allows.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::desktop {

struct WindowOptions {
  std::string title = "Korvane engine";  // the application names its window
  int width = 1024;
  int height = 768;
  bool fullscreen = false;
  bool vsync = true;
};

class SdlGlWindow {
 public:
  // Returns nullptr and fills error when no window or GL 3.3 context can be had (no display, old
  // driver); nothing is left initialised then.
  static std::unique_ptr<SdlGlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }
  // Size of the drawable area in pixels.
  int width() const;
  int height() const;
  bool vsync() const { return vsync_; }
  void Swap();
  // The window's size in screen units while windowed (a size under 1 is ignored), and full screen
  // on the desktop's resolution or back.
  void SetSize(int width, int height);
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;

 private:
  SdlGlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace engine::desktop
