/*
 * Steps the credits screen through a headless engine and checks the state and the recorded GUI
 * calls after chosen frames. The timeline runs through method 1 (two still lines), 2 (all lines
 * scrolling) and 3 (one last line held), after which scene 0 loads. RegisterScenes must run before
 * LoadScene, and a first frame must pass before there is anything drawn to inspect. The other
 * tests cover centring on different screen sizes and the dependence of the waits on the time
 * scale.
 */
#include "ui/end_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_app.h"
#include "engine/scene.h"
#include "game/game_settings.h"
#include "tests/ui/menu_test_services.h"

namespace Dreadmere {
namespace {

using engine::GuiCommand;
using engine::GuiCommandKind;
using engine::Rect;

constexpr int kCreditsScene = 21;

// Scene 0 is registered as well because the credits end by loading it. The skin supplies the named
// styles that the centring test checks.
void RegisterScenes(engine::HeadlessApp& app) {
  app.engine().RegisterScene(0, [](engine::Scene& scene) { scene.CreateObject("Menu"); });
  app.engine().RegisterScene(kCreditsScene, [](engine::Scene& scene) {
    scene.CreateObject("Credits").AddComponent<EndScript>().s1 = testing::MenuTestServices::NamedStylesSkin();
  });
}

// Works only while the credits scene is active, since the lookup is dereferenced unchecked. Fetch
// it again after a step and do not keep the reference, because the object goes away with its
// scene.
EndScript& Credits(engine::HeadlessApp& app) {
  return *app.scene().Find("Credits")->GetComponent<EndScript>();
}

std::vector<std::string> DrawnTexts(const engine::HeadlessGui& gui) {
  std::vector<std::string> texts;
  for (const GuiCommand& c : gui.lastPass()) texts.push_back(c.text);
  return texts;
}

TEST(EndScriptTest, TimelineAtSixtyFramesPerSecond) {
  engine::HeadlessApp app(1.0f / 60);
  RegisterScenes(app);
  ASSERT_TRUE(app.LoadScene(kCreditsScene));

  // Still phase: the two congratulation lines, for 5 s after the first pass.
  app.Step();
  EXPECT_EQ(Credits(app).method, 1);
  EXPECT_EQ(DrawnTexts(app.gui()), (std::vector<std::string>{"You Beat the Maze!", "Thank You for Playing"}));
  EXPECT_EQ(app.gui().lastPass()[0].rect.y, 200);
  EXPECT_EQ(app.gui().lastPass()[1].rect.y, 375);
  const double firstPassTime = app.engine().time().time;
  // The frame cap ends the loop if the phase never changes, so the ASSERT after it fails instead
  // of the test hanging.
  int frames = 1;
  while (Credits(app).method == 1 && frames < 1000) {
    app.Step();
    ++frames;
  }
  ASSERT_EQ(Credits(app).method, 2);
  const double stillFor = app.engine().time().time - firstPassTime;
  EXPECT_GE(stillFor, 5.0);
  // The wait can only end on a frame, so it may overshoot 5 s by up to one frame. The other half
  // frame allows for rounding.
  EXPECT_LT(stillFor, 5.0 + 1.5 / 60);
  EXPECT_EQ(Credits(app).a, 0);
  // The pass of the change already draws every line, still at offset 0.
  ASSERT_EQ(app.gui().lastPass().size(), 13u);
  EXPECT_EQ(app.gui().lastPass()[2].text, "Created By:");
  EXPECT_EQ(app.gui().lastPass()[3].text, GameSettings::kCreditedName);
  EXPECT_EQ(app.gui().lastPass()[11].text, GameSettings::kPublisherName);
  EXPECT_EQ(app.gui().lastPass()[12].rect.y, 3300);

  // Scrolling: 4 units every second frame.
  app.Step();
  EXPECT_EQ(Credits(app).a, 0);
  EXPECT_EQ(Credits(app).b, 1);
  app.Step();
  EXPECT_EQ(Credits(app).a, 4);
  EXPECT_EQ(Credits(app).b, 0);
  EXPECT_EQ(Credits(app).Set1, 796);
  EXPECT_EQ(app.gui().lastPass()[2].rect.y, 796);

  // At an offset of 3100 the publisher line stands at -200 and the scroll goes on.
  app.Step(2 * (3100 - 4) / 4);
  EXPECT_EQ(Credits(app).a, 3100);
  EXPECT_EQ(Credits(app).Set10, -200);
  EXPECT_EQ(Credits(app).method, 2);
  EXPECT_EQ(app.gui().lastPass().size(), 13u);

  // 3104: the final hold, with only the last line where the scroll stopped.
  app.Step();
  EXPECT_EQ(Credits(app).method, 2);
  app.Step();
  EXPECT_EQ(Credits(app).a, 3104);
  EXPECT_EQ(Credits(app).method, 3);
  ASSERT_EQ(app.gui().lastPass().size(), 1u);
  EXPECT_EQ(app.gui().lastPass()[0].text, "Thank You Again for Playing");
  // The line starts at 3300 and has moved up by 3104, which leaves it at 196.
  EXPECT_EQ(app.gui().lastPass()[0].rect.y, 196);
  // 1552 frames of scrolling make about 26 s at 60 frames per second.
  const double holdStart = app.engine().time().time;
  // An offset of 3104 takes 776 moves at two frames each, which gives the 1552 frames.
  EXPECT_NEAR(holdStart - firstPassTime - stillFor, 1552 * static_cast<double>(app.step()), 1e-9);

  // The menu loads 3 s later; the offset no longer moves meanwhile.
  frames = 0;
  // The scene number is tested first, because Credits would find no object once the menu scene has
  // loaded.
  while (app.engine().activeSceneNumber() == kCreditsScene && frames < 1000) {
    EXPECT_EQ(Credits(app).a, 3104);
    app.Step();
    ++frames;
  }
  EXPECT_EQ(app.engine().activeSceneNumber(), 0);
  EXPECT_GE(frames, 180);
  // Three seconds are 180 frames of 1/60 s. One more is allowed because the summed float steps may
  // fall just short of 3.
  EXPECT_LE(frames, 181);
}

class EndScriptCentringTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EndScriptCentringTest, LinesAreCentredOnTheScreen) {
  const auto [width, height] = GetParam();
  engine::HeadlessApp app(1.0f / 60, width, height);
  RegisterScenes(app);
  ASSERT_TRUE(app.LoadScene(kCreditsScene));
  app.Step();
  // Jumps straight to the scrolling phase to skip the 5 s wait. The next frame then draws all 13
  // lines.
  Credits(app).method = 2;
  app.Step();
  ASSERT_EQ(app.gui().lastPass().size(), 13u);
  for (const GuiCommand& line : app.gui().lastPass()) {
    EXPECT_EQ(line.kind, GuiCommandKind::Label);
    // The position is in the 1024-wide reference space, so it is 162 on both screens. Only the
    // matrix depends on the real size: at a width of 2800 the centre 512 lands on pixel 1400.
    EXPECT_EQ(line.rect.x, (1024 - 700) / 2) << line.text;
    EXPECT_EQ(line.rect.width, 700);
    EXPECT_EQ(line.rect.height, 200);
    EXPECT_EQ(line.style.name, "custom7");
    // In pixels the line's centre is the screen's centre.
    const engine::Vector3 left = line.matrix.MultiplyPoint({line.rect.x, line.rect.y, 0});
    const engine::Vector3 right = line.matrix.MultiplyPoint({line.rect.xMax(), line.rect.y, 0});
    EXPECT_FLOAT_EQ((left.x + right.x) / 2, static_cast<float>(width) / 2) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, EndScriptCentringTest,
                         ::testing::Values(std::pair{1024, 768}, std::pair{2800, 1200}));

TEST(EndScriptTest, WaitsNeverEndAtTimeScaleZero) {
  engine::HeadlessApp app(1.0f / 60);
  RegisterScenes(app);
  ASSERT_TRUE(app.LoadScene(kCreditsScene));
  app.engine().SetTimeScale(0);
  // At normal speed 600 frames would be 10 s, twice the first wait. The waits count scaled time,
  // so none of it has elapsed when the scale returns to 1, and the full 5 s are still to come.
  app.Step(600);
  EXPECT_EQ(Credits(app).method, 1);
  EXPECT_EQ(app.engine().activeSceneNumber(), kCreditsScene);
  app.engine().SetTimeScale(1);
  app.RunFor(5.1);
  EXPECT_EQ(Credits(app).method, 2);
}

}  // namespace
}  // namespace Dreadmere
