// The windowed game's screens, rendered for real in a virtual display (run under xvfb-run):
// the menu, a level, its pause menu and its level-complete screen must each show something and
// differ from one another; the hit flash must tint the view without hiding it; and the figures
// of a level (a skeleton, the key, a cauldron, the key-locked door) must show where they stand.
// Every picture is kept in the folder given as the first argument, to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/advertising.h"
#include "engine/character_controller_first_person.h"
#include "engine/desktop/desktop_app.h"
#include "engine/desktop/screenshot.h"
#include "engine/display_settings.h"
#include "engine/input.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "engine/mesh_components.h"
#include "engine/physics_world.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "engine/quaternion.h"
#include "engine/render_environment.h"
#include "game/level_management.h"
#include "scenes/dreadmere_scenes.h"
#include "scenes/generated_assets.h"
#include "scenes/level_scene.h"
#include "scenes/level_themes.h"
#include "tests/desktop/screens/picture_checks.h"
#include "tests/scenes/scene_fixture.h"

namespace Dreadmere {
namespace {

using engine::Image;
using engine::Vector3;
using engine::desktop::DesktopApp;
using engine::desktop::testing::ChangedShare;
using engine::desktop::testing::IsBlank;
using engine::desktop::testing::StatsOf;

std::filesystem::path g_folder = "screens";

class DesktopScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetGameStatics();
    previousStore_ = engine::ReplaceCurrentPreferences(std::make_unique<engine::InMemoryPreferenceStore>());
    previousAds_ = engine::ReplaceCurrentAdvertising(std::make_unique<engine::LoggingAdvertisingService>());
    Dreadmere::RegisterGeneratedAssets();
    engine::desktop::DesktopOptions options;
    options.window.vsync = false;
    options.audio = false;
    std::string error;
    app_ = DesktopApp::Open(options, error);
    ASSERT_TRUE(app_) << "no window: " << error;
    physics_ = std::make_unique<engine::PhysicsWorld>(app_->engine());
    RegisterDreadmereScenes(app_->engine());
    std::filesystem::create_directories(g_folder);
  }

  void TearDown() override {
    physics_.reset();
    app_.reset();
    engine::ReplaceCurrentPreferences(std::move(previousStore_));
    engine::ReplaceCurrentAdvertising(std::move(previousAds_));
    testing::ResetGameStatics();
  }

  void Run(int frames, std::vector<std::string> presses = {}) {
    for (int i = 0; i < frames; ++i) {
      DesktopApp::FrameRequest request;
      if (i == 0) request.presses = presses;
      app_->RunFrame(request);
    }
  }
  // Presses the button (it must be on screen) and runs on until the press has been drawn.
  void Press(const std::string& text) {
    ASSERT_TRUE(OnScreen(text)) << "no \"" << text << "\" on screen";
    Run(3, {text});
  }
  bool OnScreen(const std::string& text) const {
    for (const engine::GuiCommand& c : app_->gui().lastPass())
      if (c.text == text) return true;
    return false;
  }
  void RunUntilScene(int scene) {
    for (int i = 0; i < 200 && app_->engine().activeSceneNumber() != scene; ++i) Run(1);
    ASSERT_EQ(app_->engine().activeSceneNumber(), scene);
    Run(3);
  }
  Image Shot(const std::string& name) {
    Image picture;
    DesktopApp::FrameRequest request;
    request.capture = &picture;
    app_->RunFrame(request);
    EXPECT_TRUE(engine::desktop::WritePng(picture, g_folder / (name + ".png")));
    return picture;
  }
  engine::GameObject* Player() { return app_->engine().scene().FindWithTag("Player"); }
  const LevelLayout* Layout() {
    engine::GameObject* level = app_->engine().scene().Find("Level");
    return level ? level->GetComponent<LevelLayout>() : nullptr;
  }
  // Stands the player `back` units from the point, on the side of the given way, and turns the
  // view to it the way a player does, with the mouse (whatever the controller's sensitivity).
  void LookAt(Vector3 target, Vector3 fromDirection, float back) {
    const Vector3 away = fromDirection.Normalized();
    Vector3 at = target + away * back;
    at.y = 0;
    engine::GameObject* player = Player();
    ASSERT_NE(player, nullptr);
    player->transform().SetPosition(at);
    const float wanted = std::atan2(-away.x, -away.z) * 57.29578f;
    auto* controller = player->GetComponent<engine::FirstPersonController>();
    ASSERT_NE(controller, nullptr);
    auto gap = [&] { return std::remainder(wanted - controller->yaw(), 360.0f); };
    float degreesPerPixel = 0;
    for (int i = 0; i < 40 && std::abs(gap()) > 0.5f; ++i) {
      const float before = controller->yaw();
      const float dx = degreesPerPixel == 0 ? 10.0f : std::clamp(gap() / degreesPerPixel, -2000.0f, 2000.0f);
      Mouse(dx);
      const float turned = std::remainder(controller->yaw() - before, 360.0f);
      if (degreesPerPixel == 0 && std::abs(turned) > 1e-3f) degreesPerPixel = turned / dx;
      player->transform().SetPosition(at);
    }
    ASSERT_LT(std::abs(gap()), 0.5f) << "the view did not turn";
  }
  // One frame with the mouse moved sideways by dx.
  void Mouse(float dx) {
    const long next = engine::InputState::Current().frameIndex() + 1;
    auto script = engine::ScriptedInput::Parse("frame " + std::to_string(next) + " mouse " +
                                               std::to_string(static_cast<int>(std::lround(dx))) + " 0\n");
    DesktopApp::FrameRequest request;
    request.script = &script;
    app_->RunFrame(request);
  }
  // The way from a cell of the level towards its open neighbour (so the view is not a wall).
  Vector3 OpenSide(GridCell c) {
    const LevelLayout* layout = Layout();
    for (const LevelWalk::Step& s : layout->walk.Steps(c)) {
      const Vector3 d = layout->WorldOf(s.to) - layout->WorldOf(c);
      return d;
    }
    return {0, 0, -1};
  }
  void StartLevelOne() {
    app_->engine().LoadSceneNow(0);
    Run(5);
    Press("Start");
    Press("1");
    RunUntilScene(1);
    Press("Continue");  // the tutorial's first dialog
  }

  std::unique_ptr<DesktopApp> app_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  engine::LogCapture quiet_;

 private:
  std::unique_ptr<engine::PreferenceStore> previousStore_;
  std::unique_ptr<engine::AdvertisingService> previousAds_;
};

TEST_F(DesktopScreens, MenuLevelPauseAndCompleteScreensShowAndDifferFromEachOther) {
  app_->engine().LoadSceneNow(0);
  Run(10);
  std::map<std::string, Image> shots;
  shots["menu"] = Shot("menu");
  Press("Start");
  Press("1");
  RunUntilScene(1);
  Press("Continue");
  Run(20);
  shots["level"] = Shot("level");
  Press("Options");
  ASSERT_TRUE(OnScreen("Resume"));
  shots["pause"] = Shot("pause");
  Press("Resume");
  ASSERT_NE(Layout(), nullptr);
  Player()->transform().SetPosition(Layout()->WorldOf(Layout()->plan.exit));
  for (int i = 0; i < 30 && !OnScreen("Level Complete!"); ++i) Run(1);
  ASSERT_TRUE(OnScreen("Level Complete!"));
  shots["complete"] = Shot("complete");

  for (const auto& [name, picture] : shots) EXPECT_FALSE(IsBlank(picture)) << name << " is blank";
  for (const auto& [a, first] : shots)
    for (const auto& [b, second] : shots)
      if (a < b) {
        EXPECT_GT(ChangedShare(first, second), 0.01) << a << " and " << b << " look the same";
      }
}

// The title screen with its "Quit", the options screen it opens, and the brightness option
// lifting a level's view (the pictures menu-with-quit.png, options.png, brightness-*.png).
TEST_F(DesktopScreens, TheOptionsScreenShowsAndBrightnessLiftsTheView) {
  app_->engine().LoadSceneNow(0);
  Run(5);
  ASSERT_TRUE(OnScreen("Quit"));
  const Image menu = Shot("menu-with-quit");
  Press("Settings");
  ASSERT_TRUE(OnScreen("-##Music volume"));
  const Image options = Shot("options");
  EXPECT_FALSE(IsBlank(options));
  EXPECT_GT(ChangedShare(menu, options), 0.05) << "the options screen looks like the title";
  Press("Back");

  app_->engine().LoadSceneNow(17);
  Run(3);
  app_->engine().SetTimeScale(0);
  const GridCell start = Layout()->plan.start;
  const LevelWalk::Step way = Layout()->walk.Steps(start).front();
  LookAt(Layout()->WorldOf(way.to), Layout()->WorldOf(start) - Layout()->WorldOf(way.to), 2.0f);
  const engine::Rect below{0, 200, 1024, 568};
  double brightness[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    engine::DisplaySettings::Current().gamma = i == 0 ? 1.0f : 1.6f;
    Run(2);
    const auto stats = StatsOf(Shot(i == 0 ? "brightness-1" : "brightness-1.6"), below);
    brightness[i] = (stats.red + stats.green + stats.blue) / 3;
  }
  engine::DisplaySettings::Current().gamma = 1.0f;
  EXPECT_GT(brightness[1], brightness[0] * 1.3) << brightness[0] << " -> " << brightness[1];
}

// The first level of each theme seen from its start along the open way, as the player first sees
// it: each theme darker than the one before, the darkest still readable, and the sandstone halls
// a colour of their own beside the blood catacombs.
TEST_F(DesktopScreens, TheThemesGrowDarkerStayReadableAndSandstoneIsNotBlood) {
  struct Look {
    double red, green, blue;
    double brightness() const { return (red + green + blue) / 3; }
  };
  std::vector<Look> looks;
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    const int level = (theme - 1) * kLevelsPerTheme + 1;
    app_->engine().LoadSceneNow(level);
    Run(2);
    if (OnScreen("Continue")) Press("Continue");
    app_->engine().SetTimeScale(0);
    const LevelLayout* layout = Layout();
    ASSERT_NE(layout, nullptr);
    const GridCell start = layout->plan.start;
    // From the start down every way that leaves it, below the head-up display.
    Look look{0, 0, 0};
    int views = 0;
    for (const LevelWalk::Step& step : layout->walk.Steps(start)) {
      const Vector3 to = layout->WorldOf(step.to), from = layout->WorldOf(start);
      LookAt(to, from - to, (from - to).Magnitude());
      Run(2);
      const Image view = Shot("theme-" + std::to_string(theme) + "-" + std::to_string(views));
      const auto stats =
          StatsOf(view, {0, 200, static_cast<float>(view.width), static_cast<float>(view.height - 200)});
      look.red += stats.red;
      look.green += stats.green;
      look.blue += stats.blue;
      ++views;
    }
    ASSERT_GT(views, 0);
    looks.push_back({look.red / views, look.green / views, look.blue / views});
    const auto& stats = looks.back();
    std::printf("theme %d (level %d): mean colour %.1f %.1f %.1f, brightness %.1f\n", theme, level, stats.red,
                stats.green, stats.blue, looks.back().brightness());
  }
  for (std::size_t i = 1; i < looks.size(); ++i)
    EXPECT_LT(looks[i].brightness(), looks[i - 1].brightness()) << "theme " << i + 1 << " is not darker";
  EXPECT_GE(looks.back().brightness(), 40.0) << "the darkest theme is too dark to read";
  // Sandstone is yellow-brown (green close to red), blood catacombs red (green far under red).
  const double sandGreen = looks[0].green / looks[0].red, bloodGreen = looks[3].green / looks[3].red;
  EXPECT_GT(sandGreen - bloodGreen, 0.15) << "sandstone " << sandGreen << ", blood " << bloodGreen;
  EXPECT_GT(sandGreen, 0.7) << "the sandstone halls are red brick";
}

TEST_F(DesktopScreens, TheHitFlashTintsTheViewRedWithoutHidingIt) {
  StartLevelOne();
  Run(5);
  const Image before = Shot("before-hit");
  engine::GameObject* player = Player();
  ASSERT_NE(player, nullptr);
  player->GetComponent<LevelManagement>()->Hit();
  Run(2);
  const Image flash = Shot("hit-flash");
  // The middle of the view, away from the head-up display.
  const engine::Rect middle{312, 234, 400, 300};
  const auto plain = StatsOf(before, middle), tinted = StatsOf(flash, middle);
  EXPECT_GT(tinted.red - tinted.green, plain.red - plain.green + 20) << "no red tint";
  // The maze still shows through: the pane is not one flat red.
  EXPECT_GT(tinted.colours, 200);
  EXPECT_GT(ChangedShare(before, flash), 0.3);
}

// The hit flash tints all of the view, its outer fifths too, at 4:3, 16:9 and 32:9 (the widest
// window the game fits); the pictures are kept as hit-flash-WxH.png.
TEST_F(DesktopScreens, TheHitFlashCoversTheWholeViewAtEveryWindowShape) {
  StartLevelOne();
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1024, 768}, {1024, 576}, {1024, 288}}) {
    app_->window().SetSize(w, h);
    Run(5);
    ASSERT_EQ(app_->window().width(), w);
    ASSERT_EQ(app_->window().height(), h);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const Image before = Shot("before-hit-" + size);
    Player()->GetComponent<LevelManagement>()->Hit();
    Run(2);
    const Image flash = Shot("hit-flash-" + size);
    // Five strips across, below the head-up display (the lower three fifths of the view).
    for (int strip = 0; strip < 5; ++strip) {
      const engine::Rect r{static_cast<float>(strip * w / 5), 0.4f * static_cast<float>(h),
                           static_cast<float>(w / 5), 0.6f * static_cast<float>(h)};
      const auto plain = StatsOf(before, r), tinted = StatsOf(flash, r);
      EXPECT_GT(tinted.red - tinted.green, plain.red - plain.green + 20) << size << " strip " << strip;
    }
    Run(40);  // the flash is over
  }
  app_->window().SetSize(1024, 768);
  Run(2);
}

TEST_F(DesktopScreens, TheHeadUpLabelsReadOverAWhiteView) {
  StartLevelOne();
  // Everything a step away vanishes into white fog: the palest background there is.
  auto* environment = app_->engine().scene().Find("Level")->GetComponent<engine::RenderEnvironment>();
  ASSERT_NE(environment, nullptr);
  environment->fogColor = {255, 255, 255, 255};
  environment->fogStart = 0;
  environment->fogEnd = 0.05f;
  Run(3);
  const Image picture = Shot("white-view");
  // Where "Health" is written (65, 85): light glyphs with a dark ring around them.
  int light = 0, dark = 0, white = 0;
  for (int y = 86; y < 108; ++y)
    for (int x = 66; x < 150; ++x) {
      const engine::Color32 c = picture.GetPixel(x, y);
      const int sum = c.r + c.g + c.b;
      dark += sum < 3 * 70;
      light += sum > 3 * 200;
      white += c.r == 255 && c.g == 255 && c.b == 255;
    }
  EXPECT_GT(white, 200) << "the background is not white";
  EXPECT_GT(dark, 150) << "the label has no dark edge to stand out by";
  EXPECT_GT(light, 100);
}

TEST_F(DesktopScreens, TheLevelsFiguresShowWhereTheyStand) {
  // Level 2 has a skeleton, a cauldron, the key and the key-locked door. Time stands still, so
  // every figure stays where the level put it.
  app_->engine().LoadSceneNow(2);
  Run(1);
  app_->engine().SetTimeScale(0);
  Run(2);
  const LevelLayout* layout = Layout();
  ASSERT_NE(layout, nullptr);
  ASSERT_FALSE(layout->plan.cauldrons.empty());
  ASSERT_FALSE(layout->plan.skeletons.empty());
  engine::Scene& scene = app_->engine().scene();
  engine::GameObject* door = nullptr;
  for (engine::GameObject* o : scene.AllObjects())
    if (o->name() == "Key-locked door") door = o;
  ASSERT_NE(door, nullptr);
  struct View {
    const char* name;
    GridCell cell;                           // the floor cell it stands on or next to
    Vector3 target;                          // looked at
    float back;                              // from this far along the cell's open side
    double least;                            // share of the picture that must change without it
    std::vector<engine::GameObject*> parts;  // hidden for the comparison picture
  };
  const GridCell lock = layout->plan.lockPassage;
  // A skeleton stands on its first waypoint facing +z (as placed) until it first moves; seen from
  // in front where a corridor leads that way, so its glowing eyes look at the camera.
  std::size_t facing = 0;
  for (std::size_t i = 0; i < layout->plan.skeletons.size(); ++i) {
    const GridCell c = layout->plan.skeletons[i].waypoints[0];
    for (const LevelWalk::Step& step : layout->walk.Steps(c))
      if (step.to.y > c.y && facing == 0) facing = i + 1;
  }
  const std::size_t shown = facing > 0 ? facing - 1 : 0;
  const GridCell skeletonCell = layout->plan.skeletons[shown].waypoints[0];
  engine::GameObject* skeletonFigure =
      &scene.Find("Level/Skeleton " + std::to_string(shown + 1))->transform().Find("Figure")->gameObject();
  // Only the skeleton judged is in the pictures: another may stand where a camera is put.
  for (std::size_t i = 0; i < layout->plan.skeletons.size(); ++i)
    if (i != shown) scene.Find("Level/Skeleton " + std::to_string(i + 1))->SetActive(false);
  const std::vector<View> views = {
      {"key", layout->plan.key, layout->WorldOf(layout->plan.key), 1.6f, 0.004, {scene.Find("Level/Key")}},
      {"cauldron",
       layout->plan.cauldrons.front(),
       layout->WorldOf(layout->plan.cauldrons.front()),
       1.9f,
       0.01,
       {scene.Find("Level/Cauldron")}},
      {"skeleton", skeletonCell, layout->WorldOf(skeletonCell), 2.4f, 0.01, {skeletonFigure}},
  };
  for (const View& v : views) {
    for (engine::GameObject* part : v.parts) ASSERT_NE(part, nullptr) << v.name;
    const bool fromFront = v.parts.front() == skeletonFigure && facing > 0;
    LookAt(v.target, fromFront ? Vector3{0, 0, 1} : OpenSide(v.cell), v.back);
    Run(2);
    const Image shown = Shot(v.name);
    for (engine::GameObject* part : v.parts) part->SetActive(false);
    Run(1);
    const Image hidden = Shot(std::string(v.name) + "-hidden");
    for (engine::GameObject* part : v.parts) part->SetActive(true);
    EXPECT_FALSE(IsBlank(shown)) << v.name;
    EXPECT_GT(ChangedShare(shown, hidden), v.least) << v.name << " does not show";
  }
  // The key-locked door, from the key's side (the other leads to the exit): its bands and lock
  // plate show.
  std::vector<engine::GameObject*> marks;
  for (engine::MeshRenderer* r : door->GetComponentsInChildren<engine::MeshRenderer>())
    if (r->gameObject().name() != "Panel") marks.push_back(&r->gameObject());
  ASSERT_GE(marks.size(), 3u);
  const Vector3 across = (lock.x % 2 == 0) ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
  const Vector3 doorAt = layout->WorldOf(lock);
  const Vector3 keySide = layout->WorldOf(layout->plan.key) - doorAt;
  const Vector3 away = Vector3::Dot(keySide, across) > 0 ? across : across * -1.0f;
  LookAt(doorAt, away, 1.8f);
  Run(2);
  const Image marked = Shot("locked-door");
  for (engine::GameObject* m : marks) m->SetActive(false);
  Run(1);
  const Image plain = Shot("locked-door-plain");
  for (engine::GameObject* m : marks) m->SetActive(true);
  EXPECT_GT(ChangedShare(marked, plain), 0.02) << "the lock's marks do not show";
  app_->engine().SetTimeScale(1);
}

}  // namespace
}  // namespace Dreadmere

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) Dreadmere::g_folder = argv[1];
  return RUN_ALL_TESTS();
}
