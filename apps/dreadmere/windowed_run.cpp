#include "apps/dreadmere/windowed_run.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "apps/dreadmere/gui_dump.h"
#include "apps/dreadmere/press_queue.h"
#include "engine/desktop/desktop_app.h"
#include "engine/desktop/screenshot.h"
#include "engine/display_settings.h"
#include "engine/physics_world.h"
#include "engine/web_opener.h"
#include "scenes/dreadmere_scenes.h"

namespace Dreadmere {

int RunWindowed(const RunOptions& o, std::optional<engine::ScriptedInput>& script) {
  engine::desktop::DesktopOptions options;
  // --fullscreen, --width and --height win over the options in the preference file for this run.
  engine::DisplaySettings& display = engine::DisplaySettings::Current();
  if (o.fullscreen || o.width != RunOptions{}.width || o.height != RunOptions{}.height) {
    display.fullscreen = o.fullscreen;
    display.width = o.width;
    display.height = o.height;
  }
  options.window.title = "Dreadmere";
  options.window.width = display.width;
  options.window.height = display.height;
  options.window.fullscreen = display.fullscreen;
  // Automation runs as fast as it can; play follows the display.
  options.window.vsync = o.frames == 0;
  options.audio = o.sound;
  std::string error;
  auto app = engine::desktop::DesktopApp::Open(options, error);
  if (!app) {
    std::cerr
        << "dreadmere: cannot open the game window (" << error << ").\n"
        << "  Without a display, run headless:   dreadmere --headless [--script FILE] [--press TEXT]...\n"
        << "  or in a virtual display:           xvfb-run -a -s \"-screen 0 1024x768x24\" dreadmere ...\n";
    return 1;
  }
  engine::ReplaceCurrentWebOpener(std::make_unique<engine::DesktopWebOpener>());
  // Triggers, contacts and the skeletons' navigation live in the physics world; it must go
  // before the engine it belongs to, which a local after the app guarantees.
  engine::PhysicsWorld physics(app->engine());
  RegisterDreadmereScenes(app->engine());
  if (!app->engine().HasScene(o.scene)) {
    std::cerr << "dreadmere: no scene " << o.scene << "\n";
    return 2;
  }
  app->engine().LoadSceneNow(o.scene);

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  long frame = 0;
  PressQueue presses(o.presses);
  engine::Image capture;
  for (;;) {
    engine::desktop::DesktopApp::FrameRequest request;
    request.script = script ? &*script : nullptr;
    if (auto text = presses.Next(app->gui().lastPass())) request.presses.push_back(*text);
    const bool lastFrame = o.frames > 0 && frame + 1 >= o.frames;
    if (o.frames > 0) {
      request.step = 1.0f / 60.0f;  // fixed, so automated runs repeat exactly
    } else {
      const auto now = Clock::now();
      // A stall (window dragged, debugger) must not become one giant step.
      request.step = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      if (frame == 0) request.step = 1.0f / 60.0f;
      last = now;
    }
    if (lastFrame && !o.screenshot.empty()) request.capture = &capture;
    const bool open = app->RunFrame(request);
    ++frame;
    if (!open || lastFrame) break;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (o.fps)
    std::cerr << "dreadmere: " << frame << " frames in " << seconds << " s, "
              << (seconds > 0 ? frame / seconds : 0) << " frames per second, "
              << app->renderer().lastStats().drawCalls << " draw calls in the last\n";
  int status = 0;
  for (const std::string& text : presses.Pending()) {
    std::cerr << "dreadmere: press \"" << text << "\" was not made: no such button appeared\n";
    status = 1;
  }
  if (!o.screenshot.empty() && !engine::desktop::WritePng(capture, o.screenshot)) status = 1;
  if (!o.guiDump.empty() && !WriteGuiDump(app->gui().lastPass(), o.guiDump)) status = 1;
  return status;
}

}  // namespace Dreadmere
