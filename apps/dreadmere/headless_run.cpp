#include "apps/dreadmere/headless_run.h"

#include <iostream>

#include "apps/dreadmere/gui_dump.h"
#include "apps/dreadmere/press_queue.h"
#include "engine/input.h"
#include "scenes/headless_game.h"

namespace Dreadmere {

int RunHeadless(const RunOptions& o, std::optional<engine::ScriptedInput>& script) {
  if (!o.screenshot.empty()) {
    std::cerr << "dreadmere: --screenshot needs the window; run without --headless (under xvfb-run -a when "
                 "there is no display)\n";
    return 2;
  }
  HeadlessGame game(1.0f / 60.0f, o.width, o.height);
  if (!game.Start(o.scene)) {
    std::cerr << "dreadmere: no scene " << o.scene << "\n";
    return 2;
  }
  engine::HeadlessGui& gui = game.app().gui();
  PressQueue presses(o.presses);
  engine::InputState& input = engine::InputState::Current();
  // Without --frames the run lasts until the script and the presses are done, and two frames
  // more so the last press's screen is drawn.
  long frames = 0;
  long framesAfterDone = 2;
  for (;;) {
    if (o.frames > 0) {
      if (frames >= o.frames) break;
    } else if ((!script || script->Finished()) && (presses.Done() || presses.givenUp())) {
      if (framesAfterDone-- == 0) break;
    }
    input.BeginFrame();
    if (script) script->Apply(input);
    if (auto text = presses.Next(gui.lastPass())) input.PressGuiButton(*text);
    // The headless GUI takes presses by text; hand it this frame's.
    for (const std::string& text : input.TakeGuiPresses()) gui.PressButton(text);
    game.app().Step();
    for (const std::string& text : gui.unmatchedPresses())
      std::cerr << "dreadmere: warning: frame " << frames << ": no button \"" << text
                << "\" was on screen to press\n";
    ++frames;
    if (game.app().engine().quitRequested()) break;
  }

  int status = 0;
  if (!presses.Done()) {
    for (const std::string& text : presses.Pending())
      std::cerr << "dreadmere: press \"" << text << "\" was not made: no such button appeared\n";
    status = 1;
  }
  if (!o.guiDump.empty() && !WriteGuiDump(gui.lastPass(), o.guiDump)) status = 1;
  std::cout << "dreadmere: ran " << frames << " frames headless\n" << game.StateSummary();
  return status;
}

}  // namespace Dreadmere
