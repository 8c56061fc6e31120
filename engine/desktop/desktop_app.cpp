#include "engine/desktop/desktop_app.h"

#include <GL/glew.h>
#include <SDL.h>

#include "engine/character_controller_first_person.h"
#include "engine/cursor.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/sdl_input.h"
#include "engine/desktop/view_camera.h"
#include "engine/display_settings.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"

namespace engine::desktop {

std::unique_ptr<DesktopApp> DesktopApp::Open(const DesktopOptions& options, std::string& error) {
  std::unique_ptr<DesktopApp> app(new DesktopApp());
  app->window_ = SdlGlWindow::Open(options.window, error);
  if (!app->window_) return nullptr;
  app->renderer_ = std::make_unique<SceneRenderer>();
  app->guiBackend_ = std::make_unique<ImGuiGuiBackend>(*app->window_, app->renderer_->cache());
  app->gui_ = std::make_unique<Gui>(*app->guiBackend_);
  if (options.audio) {
    std::string why;
    app->sound_ = SdlMixerAudio::Open(why);
    if (!app->sound_) Log::Warning("no sound: " + why, nullptr);
  }
  app->cursor_ = std::make_unique<CursorLock>(app->window_->handle());
  Engine& e = app->engine_;
  e.SetGuiPassHost(app->gui_.get());
  e.SetRenderer(app->renderer_.get());
  e.SetAudioBackend(app->sound_ ? static_cast<AudioBackend*>(app->sound_.get()) : &app->silence_);
  e.SetScreenSize(app->window_->width(), app->window_->height());
  app->shown_ = DisplaySettings::Current();
  return app;
}

DesktopApp::~DesktopApp() {
  // Scene objects stop their sounds and free their assets while the backends still exist.
  engine_.SetGuiPassHost(nullptr);
  engine_.SetRenderer(nullptr);
  // Puts the earlier listener back before engine_ is destroyed, so a cursor change made by a dying
  // scene object no longer reaches this window through it.
  cursor_.reset();
}

void DesktopApp::ApplyPlayPolicy() {
  bool playing = false;
  if (engine_.time().timeScale > 0)
    for (GameObject* o : engine_.scene().AllObjects())
      if (const FirstPersonController* p = o->GetComponent<FirstPersonController>();
          p && p->enabled() && p->canMove && o->activeInHierarchy()) {
        playing = true;
        break;
      }
  // Only changes are applied, so a game that sets the cursor itself keeps its choice in between.
  if (lockedByPolicy_ == playing) return;
  // lockedByPolicy_ starts empty, which equals neither true nor false, so the first frame applies
  // the policy in either case.
  lockedByPolicy_ = playing;
  Cursor::SetLockState(playing ? CursorLockMode::Locked : CursorLockMode::None);
  Cursor::SetVisible(!playing);
}

void DesktopApp::ApplyDisplaySettings() {
  const DisplaySettings& wanted = DisplaySettings::Current();
  renderer_->settings().gamma = wanted.gamma;
  if (wanted == shown_) return;
  // Only what changed, so a window the user resized keeps its size until the game sets one.
  if (wanted.fullscreen != shown_.fullscreen) window_->SetFullscreen(wanted.fullscreen);
  if (!wanted.fullscreen && (wanted.width != shown_.width || wanted.height != shown_.height ||
                             wanted.fullscreen != shown_.fullscreen))
    window_->SetSize(wanted.width, wanted.height);
  shown_ = wanted;
}

bool DesktopApp::RunFrame(const FrameRequest& request) {
  InputState& input = InputState::Current();
  input.BeginFrame();
  bool open = true;
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_->handle(), &windowW, &windowH);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const WindowEvents w = ApplySdlEvent(event, input, windowW, windowH);
    if (w.quit) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) cursor_->Apply();
  }
  if (request.script) request.script->Apply(input);
  ApplyDisplaySettings();
  for (const std::string& text : request.presses) input.PressGuiButton(text);

  const int width = window_->width(), height = window_->height();
  engine_.SetScreenSize(width, height);
  renderer_->SetViewport(width, height);
  // The scene's own fog colour is what lies behind everything.
  const Color32 fog = renderer_->SettingsFor(engine_.scene()).fogColor;
  glViewport(0, 0, width, height);
  glClearColor(fog.r / 255.0f, fog.g / 255.0f, fog.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  engine_.Frame(request.step);
  guiBackend_->RenderDrawData();
  ApplyPlayPolicy();
  if (sound_) {
    const ViewCamera view = FindViewCamera(engine_.scene());
    sound_->Update(view.position, view.rotation);
  }
  if (request.capture) *request.capture = ReadFramebuffer(width, height);
  window_->Swap();
  return open && !engine_.quitRequested();
}

}  // namespace engine::desktop
