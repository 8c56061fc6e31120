/*
 * Checks that the headless GUI records what a component draws and feeds scripted presses back to
 * it. Menu draws through the active Gui during a step of the app, and the tests read the recorded
 * pass afterwards. Presses are queued between steps, so their effect shows only after the next
 * Step.
 */
#include "engine/headless/headless_gui.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_app.h"

namespace engine {
namespace {

// Shared by the whole file and raised by Menu, so a test that counts presses resets it first.
int g_starts = 0;

struct Menu : ComponentOf<Menu> {
  std::shared_ptr<GuiSkin> skin = std::make_shared<GuiSkin>();
  Menu() {
    GuiStyle title;
    title.fontSize = 40;
    title.alignment = TextAnchor::MiddleCenter;
    title.fontStyle = FontStyle::Bold;
    // The title style sits at index 1, which is the index OnGUI passes to Custom.
    skin->customStyles = {GuiStyle{}, title};
  }
  void OnGUI() override {
    Gui& gui = *Gui::Active();
    gui.SetSkin(skin);
    gui.SetMatrix(Gui::ReferenceScale(gui.screenWidth(), gui.screenHeight()));
    gui.SetDepth(1);
    gui.Box({0, 0, 1024, 768});
    gui.Label({312, 100, 400, 80}, "Dreadmere", gui.skin().Custom(1));
    if (gui.Button({412, 600, 200, 80}, "Start")) ++g_starts;
    gui.Button({412, 690, 200, 60}, "Credits");
  }
};

TEST(HeadlessGuiTest, RecordsEveryCallOfAPass) {
  HeadlessApp app(1.0f / 60, 2048, 1536);
  app.scene().CreateObject("Menu").AddComponent<Menu>();
  app.Step();
  const auto& pass = app.gui().lastPass();
  ASSERT_EQ(pass.size(), 4u);
  EXPECT_EQ(pass[0].kind, GuiCommandKind::Box);
  EXPECT_EQ(pass[1].kind, GuiCommandKind::Label);
  EXPECT_EQ(pass[1].text, "Dreadmere");
  EXPECT_EQ(pass[1].style.fontSize, 40);
  EXPECT_EQ(pass[1].style.fontStyle, FontStyle::Bold);
  EXPECT_EQ(pass[1].rect, Rect(312, 100, 400, 80));
  EXPECT_EQ(pass[1].depth, 1);
  // 2048 / 1024 and 1536 / 768 both give 2. The recorded rect stays in reference units and the
  // scale travels separately in the matrix.
  EXPECT_EQ(pass[1].matrix, Matrix4x4::Scale({2, 2, 1}));
  EXPECT_EQ(pass[2].kind, GuiCommandKind::Button);
  EXPECT_FALSE(pass[2].pressed);
  EXPECT_EQ(app.gui().passCount(), 1);
}

TEST(HeadlessGuiTest, ScriptedPressesReachTheNextPass) {
  HeadlessApp app;
  app.scene().CreateObject("Menu").AddComponent<Menu>();
  g_starts = 0;
  app.Step();
  app.gui().PressButton("Start");
  EXPECT_EQ(g_starts, 0);
  app.Step();
  EXPECT_EQ(g_starts, 1);
  EXPECT_TRUE(app.gui().FindInLastPass("Start")->pressed);
  app.Step();
  EXPECT_EQ(g_starts, 1);  // a press lasts one pass

  EXPECT_TRUE(app.gui().PressAt(500, 620));  // inside "Start" in reference space
  app.Step();
  EXPECT_EQ(g_starts, 2);
  EXPECT_FALSE(app.gui().PressAt(5, 5));  // only the box is there
  // A name that no button carries presses nothing and is listed as unmatched once the step has
  // run.
  app.gui().PressButton("Nowhere");
  app.Step();
  EXPECT_EQ(g_starts, 2);
  EXPECT_EQ(app.gui().unmatchedPresses(), (std::vector<std::string>{"Nowhere"}));
}

TEST(HeadlessGuiTest, DrawingOutsideAPassIsIgnored) {
  HeadlessGui backend;
  Gui gui(backend);
  EXPECT_EQ(Gui::Active(), nullptr);
  // Without an open pass the button reports no press, and the backend's last pass stays empty.
  EXPECT_FALSE(gui.Button({0, 0, 10, 10}, "x"));
  gui.BeginPass(1024, 768);
  EXPECT_EQ(Gui::Active(), &gui);
  gui.EndPass();
  EXPECT_EQ(Gui::Active(), nullptr);
  EXPECT_TRUE(backend.lastPass().empty());
}

}  // namespace
}  // namespace engine
