// dreadmere: the first-person maze game, in a window or headless.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "apps/dreadmere/gui_dump.h"
#include "apps/dreadmere/scene_registry.h"
#include "apps/version.h"
#include "engine/desktop/desktop_app.h"
#include "engine/desktop/generated_assets.h"
#include "engine/desktop/screenshot.h"
#include "engine/headless/headless_app.h"
#include "engine/input.h"
#include "engine/input_script.h"
#include "engine/preferences_current.h"
#include "engine/preferences_file.h"
#include "engine/web_opener.h"

namespace {

struct RunOptions {
  bool headless = false;
  std::string screenshot;
  int frames = 0;  // 0: until the window closes (headless: until the script ends)
  std::string script;
  bool fullscreen = false;
  int width = 1024;
  int height = 768;
  std::string preferences;
  int scene = 0;
  std::string guiDump;
  bool sound = true;
  bool fps = false;
};

// Queues what the frame's input asks of the GUI: an Escape press opens the pause menu.
void AddKeyPresses(engine::InputState& input) {
  if (input.GetKeyDown(engine::Key::Escape)) input.PressGuiButton("Options");
}

int RunHeadless(const RunOptions& o, std::optional<engine::ScriptedInput>& script) {
  if (!o.screenshot.empty()) {
    std::cerr
        << "dreadmere: --screenshot needs the window; run without --headless (under xvfb-run -a when there "
           "is no display)\n";
    return 2;
  }
  engine::HeadlessApp app;
  Dreadmere::RegisterGameScenes(app.engine());
  if (!app.LoadScene(o.scene)) {
    std::cerr << "dreadmere: no scene " << o.scene << "\n";
    return 2;
  }
  const long frames = o.frames > 0 ? o.frames : script ? script->LastFrame() + 2 : 1;
  engine::InputState& input = engine::InputState::Current();
  for (long i = 0; i < frames; ++i) {
    input.BeginFrame();
    if (script) script->Apply(input);
    AddKeyPresses(input);
    // The headless GUI takes presses by text; hand it this frame's.
    for (const std::string& text : input.TakeGuiPresses()) app.gui().PressButton(text);
    app.Step();
  }
  if (!o.guiDump.empty() && !Dreadmere::WriteGuiDump(app.gui().lastPass(), o.guiDump)) return 1;
  std::cout << "dreadmere: ran " << frames << " frames headless, scene " << app.engine().activeSceneNumber()
            << "\n";
  return 0;
}

int RunWindowed(const RunOptions& o, std::optional<engine::ScriptedInput>& script) {
  engine::desktop::DesktopOptions options;
  options.window.width = o.width;
  options.window.height = o.height;
  options.window.fullscreen = o.fullscreen;
  // Automation runs as fast as it can; play follows the display.
  options.window.vsync = o.frames == 0;
  options.audio = o.sound;
  std::string error;
  auto app = engine::desktop::DesktopApp::Open(options, error);
  if (!app) {
    std::cerr
        << "dreadmere: cannot open the game window (" << error << ").\n"
        << "  Without a display, run headless:   dreadmere --headless [--script FILE --frames N]\n"
        << "  or in a virtual display:           xvfb-run -a -s \"-screen 0 1024x768x24\" dreadmere ...\n";
    return 1;
  }
  engine::ReplaceCurrentWebOpener(std::make_unique<engine::DesktopWebOpener>());
  Dreadmere::RegisterGameScenes(app->engine());
  if (!app->engine().HasScene(o.scene)) {
    std::cerr << "dreadmere: no scene " << o.scene << "\n";
    return 2;
  }
  app->engine().LoadSceneNow(o.scene);

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  long frame = 0;
  engine::Image capture;
  for (;;) {
    engine::desktop::DesktopApp::FrameRequest request;
    request.script = script ? &*script : nullptr;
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
  if (!o.screenshot.empty() && !engine::desktop::WritePng(capture, o.screenshot)) status = 1;
  if (!o.guiDump.empty() && !Dreadmere::WriteGuiDump(app->gui().lastPass(), o.guiDump)) status = 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"dreadmere - a first-person maze game: find the key, avoid the skeletons, reach the exit"};
  cli.set_version_flag("--version", std::string("dreadmere ") + KORVANE_VERSION);
  RunOptions o;
  cli.add_flag("--headless", o.headless, "run without a window, sound or rendering");
  cli.add_option("--screenshot", o.screenshot, "save the last frame as a PNG file (needs --frames)");
  cli.add_option("--frames", o.frames, "run this many frames at a fixed 1/60 s step, then quit")
      ->check(CLI::Range(1, 10000000));
  cli.add_option("--script", o.script, "replay recorded input from this file")->check(CLI::ExistingFile);
  cli.add_flag("--fullscreen", o.fullscreen, "fill the screen");
  cli.add_option("--width", o.width, "window width in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--height", o.height, "window height in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--preferences", o.preferences, "keep the saved progress in this file");
  cli.add_option("--scene", o.scene, "start in this scene (0 menu, 1-20 levels, 21 credits)")
      ->check(CLI::Range(0, 21));
  cli.add_option("--gui-dump", o.guiDump, "write the texts of the last GUI pass to this file");
  bool silent = false;
  cli.add_flag("--no-sound", silent, "do not open the audio device");
  cli.add_flag("--fps", o.fps, "report the frame rate at the end");
  CLI11_PARSE(cli, argc, argv);
  o.sound = !silent;
  if (!o.screenshot.empty() && o.frames == 0) {
    std::cerr << "dreadmere: --screenshot needs --frames N\n";
    return 2;
  }

  std::optional<engine::ScriptedInput> script;
  if (!o.script.empty()) {
    try {
      script = engine::ScriptedInput::Load(o.script);
    } catch (const engine::InputScriptError& e) {
      std::cerr << "dreadmere: " << o.script << ": " << e.what() << "\n";
      return 2;
    }
  }

  // The store saves on destruction, after the scenes that use it are gone.
  auto previous = engine::ReplaceCurrentPreferences(
      std::make_unique<engine::FilePreferenceStore>("Dreadmere", std::filesystem::path(o.preferences)));
  engine::desktop::RegisterGeneratedAssets();
  const int status = o.headless ? RunHeadless(o, script) : RunWindowed(o, script);
  engine::ReplaceCurrentPreferences(std::move(previous));
  return status;
}
