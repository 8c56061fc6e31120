#include "scenes/headless_game.h"

#include <sstream>

#include "game/level_management.h"
#include "scenes/dreadmere_scenes.h"
#include "ui/main_menu.h"

namespace Dreadmere {

// The physics world takes the app's engine, so app_ must stay declared before physics_: members
// are built in the order of declaration, whatever this list says.
HeadlessGame::HeadlessGame(float step, int screenWidth, int screenHeight)
    : app_(step, screenWidth, screenHeight), physics_(app_.engine()) {
  RegisterDreadmereScenes(app_.engine());
}

bool HeadlessGame::Start(int scene) { return app_.LoadScene(scene); }

std::string HeadlessGame::StateSummary() { return GameStateSummary(app_.engine(), &app_.gui()); }

std::string GameStateSummary(engine::Engine& engine, const engine::HeadlessGui* gui) {
  using LM = LevelManagement;
  std::ostringstream out;
  const engine::Time& time = engine.time();
  const int number = engine.activeSceneNumber();
  out << "frame: " << time.frameCount << "\n";
  out << "time: " << time.time << "\n";
  out << "scene: " << number << "\n";
  if (number >= 1 && number <= 20) {
    out << "health: " << LM::currentHealth << "\n";
    out << "lives: " << LM::Lives << "\n";
    out << "keys: " << LM::KeyNum << "\n";
    out << "score: " << LM::Score << "\n";
    out << "level complete: " << (LM::EndLevel ? "yes" : "no") << "\n";
    out << "player dead: " << (LM::PlayerDead ? "yes" : "no") << "\n";
    out << "paused: " << (LM::Pause ? "yes" : "no") << "\n";
    if (engine::GameObject* player = engine.scene().FindWithTag("Player")) {
      const engine::Vector3 p = player->transform().position();
      out << "player position: " << p.x << " " << p.y << " " << p.z << "\n";
      if (auto* level = player->GetComponent<LM>()) out << "clock: " << level->time << "\n";
    }
  }
  // Level 1 is always playable; the others as the active scene's copy of the progress says.
  out << "unlocked levels: 1";
  for (int level = 2; level <= LevelManagement::kLevelCount; ++level) {
    const int unlock = number == 0 ? *MainMenu::Progress.LevelUnlock(level) : LM::LevelUnlock(level);
    if (unlock != 0) out << " " << level;
  }
  out << "\n";
  if (gui) {
    out << "buttons:";
    for (const auto& command : gui->lastPass())
      if (command.kind == engine::GuiCommandKind::Button) out << " [" << command.text << "]";
    out << "\n";
  }
  return out.str();
}

}  // namespace Dreadmere
