#include "engine/desktop/sdl_gl_window.h"

#include <GL/glew.h>
#include <SDL.h>

namespace engine::desktop {

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  std::unique_ptr<SdlGlWindow> w(new SdlGlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Zero or negative sizes fall back to the default, each dimension on its own.
  const int width = options.width > 0 ? options.width : 1024;
  const int height = options.height > 0 ? options.height : 768;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  if (!w->window_) {
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  // glewInit looks up entry points through the current context.
  SDL_GL_MakeCurrent(w->window_, w->context_);
  glewExperimental = GL_TRUE;  // core profiles need it for GLEW to load every entry point
  const GLenum glew = glewInit();
  // GLEW 2.2 on a GLX-less context reports "no GLX display" although the core functions loaded.
  if (glew != GLEW_OK && !(glGenVertexArrays && glCreateShader)) {
    error = std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
    return nullptr;
  }
  // Emptied so that a later error check does not pick up a stale error.
  while (glGetError() != GL_NO_ERROR) {
  }  // glewInit leaves GL_INVALID_ENUM behind on core profiles
  // True only when vsync was asked for and the driver accepted it; otherwise the interval is set
  // to 0 explicitly.
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  return w;
}

// The context goes before its window. Both may be null after a failed Open.
SdlGlWindow::~SdlGlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// On high-DPI displays this can exceed the window size given to Open. Never below 1, so callers
// can divide by it.
int SdlGlWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w > 0 ? w : 1;
}

int SdlGlWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h > 0 ? h : 1;
}

void SdlGlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlGlWindow::SetSize(int width, int height) {
  if (width < 1 || height < 1) return;
  SDL_SetWindowSize(window_, width, height);
}

void SdlGlWindow::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlGlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine::desktop
