// dreadmere: the first-person maze game, in a window or headless.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "apps/dreadmere/headless_run.h"
#include "apps/dreadmere/run_options.h"
#include "apps/dreadmere/windowed_run.h"
#include "apps/version.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "engine/preferences_current.h"
#include "engine/preferences_file.h"
#include "scenes/generated_assets.h"
#include "ui/game_options.h"

int main(int argc, char** argv) {
  CLI::App cli{"dreadmere - a first-person maze game: find the key, avoid the skeletons, reach the exit"};
  cli.set_version_flag("--version", std::string("dreadmere ") + KORVANE_VERSION);
  Dreadmere::RunOptions o;
  cli.add_flag("--headless", o.headless,
               "run without a window, sound or rendering; prints the game's state at the end");
  cli.add_option("--screenshot", o.screenshot, "save the last frame as a PNG file (needs --frames)");
  cli.add_option("--frames", o.frames, "run this many frames at a fixed 1/60 s step, then quit")
      ->check(CLI::Range(1, 10000000));
  cli.add_option("--script", o.script, "replay recorded input from this file")->check(CLI::ExistingFile);
  cli.add_option("--press", o.presses,
                 "press the button with this text as soon as it is on screen (repeatable, in order)");
  cli.add_flag("--fullscreen", o.fullscreen, "fill the screen");
  cli.add_option("--width", o.width, "window width in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--height", o.height, "window height in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--preferences", o.preferences,
                 "keep the saved progress in this file (default: preferences.json in "
                 "$XDG_DATA_HOME/dreadmere or ~/.local/share/dreadmere)");
  cli.add_option("--scene", o.scene, "start in this scene (0 menu, 1-20 levels, 21 credits)")
      ->check(CLI::Range(0, 21));
  cli.add_option("--gui-dump", o.guiDump, "write the texts of the last GUI pass to this file");
  bool silent = false;
  cli.add_flag("--no-sound", silent, "do not open the audio device");
  cli.add_flag("--fps", o.fps, "report the frame rate at the end");
  bool verbose = false;
  cli.add_flag("--verbose", verbose,
               "also show the game's information log lines (some are written every frame); warnings and "
               "errors are always shown");
  CLI11_PARSE(cli, argc, argv);
  engine::Log::SetShownLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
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

  auto owned =
      std::make_unique<engine::FilePreferenceStore>("dreadmere", std::filesystem::path(o.preferences));
  engine::FilePreferenceStore& store = *owned;
  auto previous = engine::ReplaceCurrentPreferences(std::move(owned));
  Dreadmere::RegisterGeneratedAssets();
  // The player's options, as the preference file holds them (bad values warned and defaulted).
  Dreadmere::GameOptions::Current() = Dreadmere::GameOptions::Read(store);
  Dreadmere::GameOptions::Current().Apply();
  int status = o.headless ? Dreadmere::RunHeadless(o, script) : Dreadmere::RunWindowed(o, script);
  // Saved here rather than left to the store's destruction, so a lost save is not a silent success.
  if (store.HasUnsavedChanges() && !store.Save()) {
    std::cerr << "dreadmere: the progress could not be saved"
              << (store.FilePath() ? " to " + store.FilePath()->string()
                                   : std::string(" (no data directory)"))
              << "\n";
    status = 1;
  }
  engine::ReplaceCurrentPreferences(std::move(previous));
  return status;
}
