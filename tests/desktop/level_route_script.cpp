// level_route_script OUT_SCRIPT: writes an input script (engine/input_script.h) with which
// `dreadmere --headless` on a fresh preference file goes from the menu into level 1 and completes
// it: it presses "Start" and "1", walks the level's own route (start, key, first candy, exit) with
// the movement keys alone and presses "Continue" on every tutorial dialog.
//
// The script is recorded by playing the game here, in the same headless frame loop the executable
// runs (input, presses, one fixed step), steering towards the route's next point each frame. The
// game is deterministic, so replaying the recorded keys and presses there does the same. Prints
// "completed at frame N" and exits 0, or says where it got stuck and exits 1.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/character_controller_first_person.h"
#include "engine/input.h"
#include "engine/input_keys.h"
#include "engine/log.h"
#include "game/level_management.h"
#include "scenes/generated_assets.h"
#include "scenes/headless_game.h"
#include "scenes/level_scene.h"

namespace {

using engine::Key;
using engine::Vector3;

constexpr int kLevel = 1;
constexpr long kFrameBudget = 60L * 60 * 10;  // ten minutes of play

class Recorder {
 public:
  explicit Recorder(engine::InputState& input) : input_(input) {}

  void Press(long frame, const std::string& text) {
    script_ << "frame " << frame << " press " << text << "\n";
    input_.PressGuiButton(text);
  }
  // Holds exactly the keys given, writing the changes.
  void Hold(long frame, const std::set<Key>& keys) {
    for (Key key : held_)
      if (!keys.count(key)) Write(frame, key, false);
    for (Key key : keys)
      if (!held_.count(key)) Write(frame, key, true);
    held_ = keys;
  }
  std::string Text() const { return script_.str(); }

 private:
  void Write(long frame, Key key, bool down) {
    script_ << "frame " << frame << " key " << engine::KeyName(key) << (down ? " down" : " up") << "\n";
    input_.SetKey(key, down);
  }

  engine::InputState& input_;
  std::ostringstream script_;
  std::set<Key> held_;
};

bool OnScreen(const engine::HeadlessGui& gui, const std::string& text) {
  for (const engine::GuiCommand& c : gui.lastPass())
    if (c.kind == engine::GuiCommandKind::Button && c.text == text) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: level_route_script OUT_SCRIPT\n";
    return 2;
  }
  engine::Log::SetShownLevel(engine::LogLevel::Warning);
  // As dreadmere does before it starts the game.
  Dreadmere::RegisterGeneratedAssets();
  Dreadmere::HeadlessGame game(1.0f / 60.0f, 1024, 768);
  if (!game.Start(0)) return 1;
  engine::HeadlessGui& gui = game.app().gui();
  engine::InputState& input = engine::InputState::Current();
  Recorder recorder(input);

  std::vector<Vector3> points;
  std::size_t next = 0;
  bool pressedLastFrame = false;
  bool chose = false;
  long completedAt = -1;
  for (long n = 0; n < kFrameBudget; ++n) {
    input.BeginFrame();
    const long frame = input.frameIndex();
    const int scene = game.app().engine().activeSceneNumber();
    std::set<Key> keys;
    // A pressed screen may still show in the pass after the press; such a frame presses nothing.
    const bool mayPress = !pressedLastFrame;
    pressedLastFrame = false;
    if (scene == 0 && mayPress) {
      const std::string text = OnScreen(gui, "1") ? "1" : "Start";
      if (!chose && OnScreen(gui, text)) {
        recorder.Press(frame, text);
        pressedLastFrame = true;
        chose = text == "1";
      }
    } else if (scene == kLevel) {
      engine::GameObject* level = game.scene().Find("Level");
      auto* layout = level ? level->GetComponent<Dreadmere::LevelLayout>() : nullptr;
      engine::GameObject* player = game.scene().FindWithTag("Player");
      auto* controller = player ? player->GetComponent<engine::FirstPersonController>() : nullptr;
      if (layout && points.empty())
        for (Dreadmere::GridCell c : layout->plan.route) points.push_back(layout->WorldOf(c));
      if (Dreadmere::LevelManagement::EndLevel) {
        if (completedAt < 0) completedAt = frame;
      } else if (OnScreen(gui, "Continue")) {
        if (mayPress) {
          recorder.Press(frame, "Continue");
          pressedLastFrame = true;
        }
      } else if (controller && controller->canMove && next < points.size()) {
        const float stride = controller->speed * game.app().step();
        Vector3 to = points[next] - player->transform().position();
        to.y = 0;
        const float forward = Vector3::Dot(to, player->transform().forward());
        const float right = Vector3::Dot(to, player->transform().right());
        if (std::abs(forward) <= stride / 2 && std::abs(right) <= stride / 2) {
          ++next;
        } else {
          if (forward > stride / 2) keys.insert(Key::W);
          if (forward < -stride / 2) keys.insert(Key::S);
          if (right > stride / 2) keys.insert(Key::D);
          if (right < -stride / 2) keys.insert(Key::A);
        }
      }
    }
    recorder.Hold(frame, keys);
    for (const std::string& text : input.TakeGuiPresses()) gui.PressButton(text);
    game.app().Step();
    if (completedAt >= 0 && frame >= completedAt + 10) break;
  }

  if (completedAt < 0) {
    std::cerr << "level_route_script: level " << kLevel << " not completed in " << kFrameBudget
              << " frames; reached route point " << next << " of " << points.size() << "\n";
    return 1;
  }
  std::ofstream out(argv[1]);
  out << "# from the menu through level 1 to its exit, recorded by level_route_script\n" << recorder.Text();
  if (!out) {
    std::cerr << "level_route_script: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cout << "completed at frame " << completedAt << "\n";
  return 0;
}
