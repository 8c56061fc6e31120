// How the level select shows each level: locked levels dimmed, open ones as drawn, and the
// stored best score under the button of every level that has one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_app.h"
#include "engine/scene.h"
#include "game/game_center.h"
#include "tests/ui/menu_test_services.h"
#include "ui/main_menu.h"

namespace Dreadmere {
namespace {

using engine::GuiCommand;
using engine::GuiCommandKind;

class LevelSelectLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainMenu::Progress = ProgressValues{};
    MainMenu::SoundLevel = 0;
    app.engine().RegisterScene(0, [](engine::Scene& scene) {
      engine::GameObject& center = scene.CreateObject("GameCenter");
      center.SetTag("GameCenter");
      center.AddComponent<GameCenter>();
      scene.CreateObject("Menu").AddComponent<MainMenu>().s1 = testing::MenuTestServices::NamedStylesSkin();
    });
  }
  void TearDown() override { MainMenu::Progress = ProgressValues{}; }

  // The level select's pass.
  void OpenLevelSelect() {
    ASSERT_TRUE(app.LoadScene(0));
    app.Step();
    app.gui().PressButton("Start");
    app.Step();
    app.Step();
  }
  std::vector<const GuiCommand*> Of(GuiCommandKind kind) {
    std::vector<const GuiCommand*> found;
    for (const GuiCommand& c : app.gui().lastPass())
      if (c.kind == kind) found.push_back(&c);
    return found;
  }

  testing::MenuTestServices services;
  engine::HeadlessApp app;
};

TEST_F(LevelSelectLooksTest, LockedLevelsAreDimmedAndOpenOnesAreNot) {
  services.store().SetString("Save1", "1");  // level 2 open
  OpenLevelSelect();
  std::vector<const GuiCommand*> buttons;  // the level buttons, without "Back"
  for (const GuiCommand* b : Of(GuiCommandKind::Button))
    if (b->text != MainMenu::kBackText) buttons.push_back(b);
  ASSERT_EQ(buttons.size(), 20u);
  for (const GuiCommand* b : buttons) {
    const engine::Color32 c = b->color;
    if (b->text == "Locked") {
      // Darker and fainter than the open buttons, on every channel.
      EXPECT_LE(c.r, 140) << "a locked button is not dimmed";
      EXPECT_LE(c.g, 140);
      EXPECT_LE(c.b, 140);
      EXPECT_LT(c.a, 255);
    } else {
      EXPECT_EQ(c, (engine::Color32{255, 255, 255, 255})) << b->text;
    }
  }
  // The dimming stays with the locked buttons: what follows them is drawn as usual.
  EXPECT_EQ(app.gui().FindInLastPass("Dreadmere")->color, (engine::Color32{255, 255, 255, 255}));
}

TEST_F(LevelSelectLooksTest, EveryStoredBestScoreShowsUnderItsLevelsButton) {
  services.store().SetString("Save1", "1");     // level 2 open
  services.store().SetString("Save2", "1");     // level 3 open
  services.store().SetString("Save20", "490");  // level 1's best
  services.store().SetString("Save21", "-12");  // level 2's best: a negative score still shows
  services.store().SetString("Save24", "900");  // level 5's best, though level 5 is locked
  OpenLevelSelect();
  const GuiCommand* one = app.gui().FindInLastPass("Best 490");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->kind, GuiCommandKind::Label);
  // In the gap between the button of level 1 (22, 350, 190, 80) and the row below.
  EXPECT_EQ(one->rect, engine::Rect(22, 430, 190, MainMenu::kBestScoreHeight));
  EXPECT_EQ(one->style.name, "custom8");
  const GuiCommand* two = app.gui().FindInLastPass("Best -12");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->rect, engine::Rect(222, 430, 190, MainMenu::kBestScoreHeight));
  // Level 3 has no best yet and level 5 is locked: no label for them.
  EXPECT_EQ(Of(GuiCommandKind::Label).size(), 4u);  // title, heading and the two bests
  EXPECT_FALSE(app.gui().LastPassHasText("Best 900"));
}

TEST_F(LevelSelectLooksTest, BestScoreTextReadsTheMenusCopyOfTheProgress) {
  EXPECT_EQ(MainMenu::BestScoreText(1), "");
  MainMenu::Progress.Level1Score = 490;
  MainMenu::Progress.Level20Score = 123456;
  EXPECT_EQ(MainMenu::BestScoreText(1), "Best 490");
  EXPECT_EQ(MainMenu::BestScoreText(20), "Best 123456");
  EXPECT_EQ(MainMenu::BestScoreText(0), "");
  EXPECT_EQ(MainMenu::BestScoreText(21), "");
}

}  // namespace
}  // namespace Dreadmere
