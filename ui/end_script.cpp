#include "ui/end_script.h"

#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/matrix4x4.h"
#include "game/game_settings.h"

namespace Dreadmere {

namespace {

constexpr int kMainMenuScene = 0;
// The scroll ends once the publisher line is fully above the top edge.
constexpr int kScrollEndOffset = 3101;

}  // namespace

EndScript::EndScript()
    : creditedName(GameSettings::kCreditedName), publisherName(GameSettings::kPublisherName) {}

void EndScript::Start() { method = 1; }

void EndScript::Update() {
  if (method == 2) ++b;
  if (b >= 2) {
    // 4 units every second frame: the speed follows the frame rate.
    a += 4;
    b = 0;
  }
  Set0 = 200 - a;
  Set00 = 375 - a;
  Set1 = 800 - a;
  Set2 = 900 - a;
  Set3 = 1300 - a;
  Set4 = 1400 - a;
  Set5 = 1800 - a;
  Set6 = 1900 - a;
  Set7 = 2300 - a;
  Set8 = 2450 - a;
  Set9 = 2800 - a;
  Set10 = 2900 - a;
  Set11 = 3300 - a;
  // Repeats every frame once reached; the first hold to finish loads the menu.
  if (a >= kScrollEndOffset) {
    method = 3;
    StartRoutine(Hold2());
  }
}

void EndScript::DrawLine(int y, const std::string& text) const {
  engine::Gui& gui = *engine::Gui::Active();
  gui.Label({LineX(), static_cast<float>(y), kLineWidth, kLineHeight}, text, gui.skin().Custom(7));
}

void EndScript::OnGUI() {
  engine::Gui* gui = engine::Gui::Active();
  if (!gui) return;
  gui->SetSkin(s1);
  gui->SetMatrix(engine::Matrix4x4::Scale({static_cast<float>(gui->screenWidth()) / native_width,
                                           static_cast<float>(gui->screenHeight()) / native_height, 1}));

  if (method == 1) {
    DrawLine(200, "You Beat the Maze!");
    DrawLine(375, "Thank You for Playing");
    // A new hold starts on every pass of the still phase; the first one ends it.
    StartRoutine(Hold());
  }
  if (method == 2) {
    DrawLine(Set0, "You Beat the Maze!");
    DrawLine(Set00, "Thank You for Playing");
    DrawLine(Set1, "Created By:");
    DrawLine(Set2, creditedName);
    DrawLine(Set3, "Programmer:");
    DrawLine(Set4, creditedName);
    DrawLine(Set5, "Level Designer:");
    DrawLine(Set6, creditedName);
    DrawLine(Set7, "Music and Sound Effects :");
    DrawLine(Set8, creditedName);
    DrawLine(Set9, "Published by:");
    DrawLine(Set10, publisherName);
    DrawLine(Set11, "Thank You Again for Playing");
  }
  if (method == 3) DrawLine(Set11, "Thank You Again for Playing");
}

engine::Routine EndScript::Hold() {
  co_await engine::WaitForSeconds{5};
  method = 2;
}

engine::Routine EndScript::Hold2() {
  co_await engine::WaitForSeconds{3};
  if (engine::Engine* e = engine()) e->LoadScene(kMainMenuScene);
}

}  // namespace Dreadmere
