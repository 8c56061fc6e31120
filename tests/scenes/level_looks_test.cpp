// How the levels look: the loading screen before every scene change, the five themes, textures
// that run on across the pieces, the solid spinning key, the cauldron, the key-locked door, the
// outlined text and pickups that stay in view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "components/meshes_3d_physical_map_behaviour.h"
#include "engine/desktop/view_camera.h"
#include "engine/mesh_components.h"
#include "engine/render_environment.h"
#include "game/key_spin.h"
#include "physical/default_asset_dimensions.h"
#include "physical/default_assets.h"
#include "scenes/actor_looks.h"
#include "scenes/door_templates.h"
#include "scenes/dreadmere_scenes.h"
#include "scenes/level_actors.h"
#include "scenes/level_pieces.h"
#include "scenes/level_textures.h"
#include "scenes/level_themes.h"
#include "scenes/scene_assets.h"
#include "tests/scenes/scene_fixture.h"

namespace Dreadmere::testing {
namespace {

using engine::Vector3;

// The helpers drive the running game by pressing buttons and stepping frames, then judge the
// result by the commands of the last GUI pass.
class LevelLooksTest : public GameFixture {
 protected:
  // Only labels whose text begins with "Loading" count, so anything may follow the word, but a
  // button or a label with the word further on does not match.
  bool LoadingOnScreen() {
    for (const engine::GuiCommand& c : game().app().gui().lastPass())
      if (c.kind == engine::GuiCommandKind::Label && c.text.rfind("Loading", 0) == 0) return true;
    return false;
  }
  // Presses the button and counts the passes that show "Loading" until the scene has changed.
  int LoadingPassesAfterPressing(const std::string& button) {
    // This cannot be an ASSERT, because a fatal assertion returns without a value and the method
    // returns the count.
    EXPECT_TRUE(game().app().gui().LastPassHasText(button)) << button;
    game().app().gui().PressButton(button);
    // Taken before the first step, so the loop can tell that frames have really passed since the
    // press.
    const long frame = game().app().engine().time().frameCount;
    int passes = 0;
    // Every pass until the new scene is in place was drawn over the old one.
    for (int i = 0; i < 200; ++i) {
      game().app().Step();
      passes += LoadingOnScreen() ? 1 : 0;
      // A load need not be pending right after the press, so at least two frames must pass before
      // "nothing pending" counts as done. Pressed at frame 10, the loop can end at frame 12 at the
      // earliest.
      if (!game().app().engine().sceneLoadPending() && game().app().engine().time().frameCount > frame + 1)
        break;
    }
    // The loop gives up after 200 steps, so a load that never finishes fails here instead of
    // hanging the test.
    EXPECT_FALSE(game().app().engine().sceneLoadPending());
    return passes;
  }
  // Puts the player straight on the exit instead of walking there, then steps until the level's
  // end is drawn.
  void CompleteLevel() {
    Player()->transform().SetPosition(Layout()->WorldOf(Layout()->plan.exit));
    for (int i = 0; i < 20 && !game().app().gui().LastPassHasText("Level Complete!"); ++i)
      game().app().Step();
    // A failure here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(game().app().gui().LastPassHasText("Level Complete!"));
  }
};

// Follows one game through three scene changes in a row, so each part depends on the scene the
// previous one reached.
TEST_F(LevelLooksTest, TheLoadingScreenShowsForSeveralFramesWhereverALevelLoads) {
  NewGame();
  ASSERT_TRUE(game().Start());
  game().app().Step();
  Press("Start");
  // Menu to level 1.
  EXPECT_GE(LoadingPassesAfterPressing("1"), kLoadingScreenFrames);
  ASSERT_EQ(ActiveScene(), 1);
  game().app().Step();
  // Level 1 is continued by a button before it is completed; level 2 further down is completed
  // without that press.
  Press("Continue");
  CompleteLevel();
  // Level complete to the next level.
  EXPECT_GE(LoadingPassesAfterPressing("Next Level"), kLoadingScreenFrames);
  ASSERT_EQ(ActiveScene(), 2);
  game().app().Step();
  CompleteLevel();
  // Level complete to the menu.
  EXPECT_GE(LoadingPassesAfterPressing("Main Menu"), kLoadingScreenFrames);
  ASSERT_EQ(ActiveScene(), 0);
}

TEST_F(LevelLooksTest, TheLoadingScreenShowsBeforeALostLevelIsPlayedAgain) {
  NewGame();
  ASSERT_TRUE(game().Start(2));
  game().app().Step();
  // Setting the health only prepares the loss. The game notices it while stepping, so the loop
  // waits for the replay button to be drawn.
  LevelManagement::currentHealth = 0;
  for (int i = 0; i < 10 && !game().app().gui().LastPassHasText("Replay Level"); ++i) game().app().Step();
  EXPECT_GE(LoadingPassesAfterPressing("Replay Level"), kLoadingScreenFrames);
  game().app().Step();
  // The flag is read from the level component after the reload, which shows that the level starts
  // afresh.
  EXPECT_FALSE(Level()->Dead);
}

TEST(LevelThemesTest, FiveThemesOfFourLevelsEachGrowDarker) {
  std::set<std::string_view> names;
  for (int level = 1; level <= 20; ++level) {
    const LevelTheme& theme = ThemeOfLevel(level);
    // Integer division groups the levels in fours: level 4 gives 3 / 4 + 1 = 1, level 5 gives 4 /
    // 4 + 1 = 2 and level 20 gives 19 / 4 + 1 = 5.
    EXPECT_EQ(theme.number, (level - 1) / 4 + 1) << level;
    names.insert(theme.name);
  }
  EXPECT_EQ(names.size(), 5u);
  // Weighs the channels by how bright they look to the eye. The result runs from 0 to 255 and
  // serves only to compare two colours.
  auto luminance = [](engine::Color32 c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };
  // Comparing each theme with the one before it is enough to order all of them.
  for (int n = 2; n <= kThemeCount; ++n) {
    const LevelTheme &lighter = Theme(n - 1), &darker = Theme(n);
    EXPECT_LT(darker.ambient, lighter.ambient) << n;
    EXPECT_LT(darker.lightRange, lighter.lightRange) << n;
    EXPECT_LT(darker.fogEnd, lighter.fogEnd) << n;
    // Fog may stay equally dark between neighbouring themes; the other values must fall strictly.
    EXPECT_LE(luminance(darker.fogColor), luminance(lighter.fogColor)) << n;
    EXPECT_LT(luminance(darker.wallTint), luminance(lighter.wallTint)) << n;
    EXPECT_LT(luminance(darker.floorTint), luminance(lighter.floorTint)) << n;
  }
  // Numbers outside the range fall back to the first theme. Scenes 0 and 21 are the menu and the
  // credits, so they get a valid theme as well.
  EXPECT_EQ(ThemeOfLevel(0).number, 1);
  EXPECT_EQ(ThemeOfLevel(21).number, 1);
  EXPECT_EQ(Theme(9).number, 1);
}

TEST(LevelThemesTest, EachThemeHasItsOwnSurfacesAndEveryListStillHoldsOneRecord) {
  std::set<std::shared_ptr<engine::Material>> walls;
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    const auto wall = LevelTextures::Material(theme, LevelTextures::Surface::CorridorWall);
    ASSERT_TRUE(wall && wall->mainTexture);
    // A second request must return the same object, since the checks below and in other tests
    // compare materials by pointer.
    EXPECT_EQ(LevelTextures::Material(theme, LevelTextures::Surface::CorridorWall), wall);
    walls.insert(wall);
    DungeonGenerator::Meshes3DPhysicalMapBehaviour meshes;
    DungeonGenerator::RegisterDefaultAssets();
    LevelPieces::UseTexturedPieces(meshes, theme);
    ASSERT_TRUE(meshes.corridorWallVariations);
    // Textured pieces replace the list's content rather than adding to it, so one record with
    // weight 1 remains.
    ASSERT_EQ(meshes.corridorWallVariations->size(), 1u);
    EXPECT_EQ((*meshes.corridorWallVariations)[0].weight, 1);
    const auto piece = (*meshes.corridorWallVariations)[0].choice;
    EXPECT_EQ(piece->root().GetComponent<engine::MeshRenderer>()->sharedMaterial(), wall) << theme;
  }
  // The set holds pointers, so two themes sharing one wall material would make it smaller than the
  // number of themes.
  EXPECT_EQ(walls.size(), static_cast<std::size_t>(kThemeCount));
}

TEST_F(LevelLooksTest, EveryLevelIsLitAndFoggedByItsTheme) {
  // These levels belong to themes 1, 2, 4 and 5.
  for (int level : {1, 8, 13, 20}) {
    NewGame();
    ASSERT_TRUE(game().Start(level));
    const engine::RenderEnvironment* environment =
        game().scene().Find("Level")->GetComponent<engine::RenderEnvironment>();
    ASSERT_NE(environment, nullptr) << level;
    const LevelTheme& theme = ThemeOfLevel(level);
    EXPECT_EQ(environment->fogColor, theme.fogColor);
    EXPECT_EQ(environment->lightColor, theme.lightColor);
    EXPECT_FLOAT_EQ(environment->ambient, theme.ambient);
    EXPECT_FLOAT_EQ(environment->fogEnd, theme.fogEnd);
    // The walls wear the theme's surfaces.
    bool themedWall = false;
    // One renderer with the theme's wall material is enough, as the map also holds floors and
    // other pieces with their own surfaces.
    for (engine::MeshRenderer* r :
         game().scene().Find("Map")->GetComponentsInChildren<engine::MeshRenderer>())
      themedWall =
          themedWall ||
          r->sharedMaterial() == LevelTextures::Material(theme.number, LevelTextures::Surface::CorridorWall);
    EXPECT_TRUE(themedWall) << level;
  }
}

TEST_F(LevelLooksTest, TexturesRunOnAcrossTheJoinsOfTheBatchedPieces) {
  NewGame();
  ASSERT_TRUE(game().Start(3));
  int batches = 0;
  long shared = 0;
  for (engine::MeshFilter* f : game().scene().Find("Map")->GetComponentsInChildren<engine::MeshFilter>()) {
    if (!f->sharedMesh || f->sharedMesh->name.rfind("Combined Mesh", 0) != 0) continue;
    // Other objects can refer to the same combined mesh, so only the object named like the mesh is
    // taken and each batch is checked once.
    if (f->gameObject().name() != f->sharedMesh->name) continue;  // the batch's own holder
    ++batches;
    const engine::Mesh& m = *f->sharedMesh;
    // Corners that pieces share, facing the same way, must show the same point of the texture.
    std::map<std::tuple<long, long, long, long, long, long>, engine::Vector2> seen;
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
      const Vector3 p = m.vertices[i], n = m.normals[i];
      // Positions are rounded to a thousandth of a unit, so 1.2341 and 1.2339 both become 1234 and
      // count as one corner. The rounded normal keeps surfaces that meet at an edge but face
      // different ways apart.
      const auto key =
          std::make_tuple(std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000),
                          std::lround(n.x), std::lround(n.y), std::lround(n.z));
      // emplace keeps the first entry for a key, so every later vertex at that corner is compared
      // with the first one found there.
      const auto [it, fresh] = seen.emplace(key, m.uvs[i]);
      if (fresh) continue;
      ++shared;
      // The coordinates must match outright, not just up to a whole repeat: 0.25 against 1.25
      // fails, though a repeating texture would look the same.
      EXPECT_NEAR(it->second.x, m.uvs[i].x, 1e-3) << m.name << " at " << p.x << " " << p.y << " " << p.z;
      EXPECT_NEAR(it->second.y, m.uvs[i].y, 1e-3) << m.name;
    }
  }
  // Without these lower bounds the test would pass when no batch or no shared corner was found.
  EXPECT_GT(batches, 3);
  EXPECT_GT(shared, 100);
}

TEST_F(LevelLooksTest, TheKeyIsASolidUprightKeyThatSpinsAboutTheVertical) {
  NewGame();
  ASSERT_TRUE(game().Start(1));
  engine::GameObject* key = game().scene().Find("Level/Key");
  ASSERT_NE(key, nullptr);
  // A sprite would be a flat picture, so the key must be drawn from a mesh.
  EXPECT_EQ(key->GetComponent<engine::SpriteRenderer>(), nullptr);
  ASSERT_NE(key->GetComponent<engine::MeshRenderer>(), nullptr);
  const engine::Mesh& mesh = *key->GetComponent<engine::MeshFilter>()->sharedMesh;
  // Transforms every vertex with the key's current matrix, so each call measures the key as it is
  // turned at that moment. The limits start inverted, so the first vertex sets both.
  auto worldExtent = [&] {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    const engine::Matrix4x4 m = key->transform().localToWorldMatrix();
    for (const Vector3& v : mesh.vertices) {
      const Vector3 w = m.MultiplyPoint(v);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return std::make_pair(lo, hi);
  };
  game().app().Step();
  const auto [lo0, hi0] = worldExtent();
  // Upright: taller than wide or deep, and its bow (the top) stays on top while it turns.
  EXPECT_GT(hi0.y - lo0.y, 0.4f);
  EXPECT_GT(hi0.y - lo0.y, 1.5f * std::max(hi0.x - lo0.x, hi0.z - lo0.z));
  // A quarter turn later (190 degrees a second) the key shows another side.
  game().app().RunFor(90.0 / KeySpin::kDegreesPerSecond);
  // At 190 degrees a second a quarter turn takes about 0.47 seconds. A half turn would not do, as
  // it gives the same extents again.
  const auto [lo1, hi1] = worldExtent();
  // Turning about the vertical leaves the height unchanged; a tilting axis would alter it.
  EXPECT_NEAR(hi1.y - lo1.y, hi0.y - lo0.y, 0.01f);
  const float width0 = hi0.x - lo0.x, width1 = hi1.x - lo1.x;
  // A quarter turn swaps width and depth, so the width changes visibly only if the key is clearly
  // wider one way than the other.
  EXPECT_GT(std::abs(width1 - width0), 0.08f) << "the spin does not show";
}

TEST(ActorLooksTest, TheCauldronIsARoundBelliedPotWithAGlowingBrew) {
  const engine::Mesh& pot = *ActorLooks::CauldronPotMesh();
  // The pot's radius at a height: the widest vertex within a thin slice.
  auto radiusAt = [&](float y) {
    // Stays 0 when no vertex lies within 0.03 of the height, so the heights asked for must be
    // close to a ring of vertices.
    float r = 0;
    for (const Vector3& v : pot.vertices)
      if (std::abs(v.y - y) < 0.03f) r = std::max(r, std::sqrt(v.x * v.x + v.z * v.z));
    return r;
  };
  const float base = radiusAt(0.2f), belly = radiusAt(0.52f),
              neck = radiusAt(ActorLooks::kCauldronRimHeight - 0.1f);
  // With a base radius of 0.3, for example, the belly must exceed 0.36.
  EXPECT_GT(belly, 1.2f * base);
  EXPECT_GT(belly, 1.15f * neck);
  // A lip at the rim, wider than the neck below it.
  EXPECT_GT(radiusAt(ActorLooks::kCauldronRimHeight), neck);
  // Legs: the pot stands on three points that reach the floor.
  float lowest = 1e9f;
  for (const Vector3& v : pot.vertices) lowest = std::min(lowest, v.y);
  // The mesh's own origin lies at floor level, so a pot placed at height 0 neither floats nor
  // sinks.
  EXPECT_NEAR(lowest, 0, 1e-4);
  // Unlit materials ignore the scene's light, so brew and embers keep glowing in the darker
  // themes.
  EXPECT_TRUE(ActorLooks::CauldronBrewMaterial()->unlit);
  EXPECT_TRUE(ActorLooks::CauldronEmbersMaterial()->unlit);
  const engine::Color32 iron = ActorLooks::CauldronPotMaterial()->color;
  // The sum stands for an average above 80 per channel: 90, 80 and 75 add up to 245 and pass.
  EXPECT_GT(iron.r + iron.g + iron.b, 3 * 80) << "iron too dark to show its shape";
}

TEST_F(LevelLooksTest, ALevelsCauldronShowsItsPotBrewAndEmbers) {
  NewGame();
  // Level 2 is the first level that must have a cauldron.
  ASSERT_TRUE(game().Start(2));
  engine::GameObject* cauldron = game().scene().Find("Level/Cauldron");
  ASSERT_NE(cauldron, nullptr);
  // Compares pointers: the level uses the shared pot mesh itself, not a copy.
  EXPECT_EQ(cauldron->GetComponent<engine::MeshFilter>()->sharedMesh, ActorLooks::CauldronPotMesh());
  ASSERT_NE(cauldron->transform().Find("Cauldron brew"), nullptr);
  ASSERT_NE(cauldron->transform().Find("Cauldron embers"), nullptr);
  EXPECT_TRUE(cauldron->transform()
                  .Find("Cauldron brew")
                  ->gameObject()
                  .GetComponent<engine::MeshRenderer>()
                  ->sharedMaterial()
                  ->unlit);
}

TEST(DoorLooksTest, OnlyTheKeyLockedDoorCarriesALockPlateAndIronBands) {
  // Counts the renderers below the door's root that carry the name; a match adds 1 because the
  // comparison converts to an integer.
  auto partsNamed = [](const engine::ObjectTemplate& door, std::string_view name) {
    int n = 0;
    for (engine::MeshRenderer* r : door.root().GetComponentsInChildren<engine::MeshRenderer>(true))
      n += r->gameObject().name() == name;
    return n;
  };
  const auto locked = DoorTemplates::KeyLockedDoor();
  EXPECT_EQ(partsNamed(*locked, DoorTemplates::kLockPlateName), 1);
  EXPECT_EQ(partsNamed(*locked, DoorTemplates::kLockBandName), 2);
  // The marks stand out of both faces of the leaf.
  const engine::Transform* plate = locked->root().transform().Find("Leaf/Panel/Lock plate");
  ASSERT_NE(plate, nullptr);
  // The leaf's thickness runs along x. For a leaf 0.1 thick the plate must be deeper than 0.12,
  // which leaves more than 0.01 on each face when it is centred.
  const float plateDepth = plate->gameObject().GetComponent<engine::MeshFilter>()->bounds().size().x;
  EXPECT_GT(plateDepth, DungeonGenerator::default_assets::kDoorThickness + 0.02f);
  // Checks every choice of both lists, since a lock mark on an ordinary door would mislead the
  // player.
  for (const auto& list : {DoorTemplates::CorridorDoors(), DoorTemplates::RoomDoors()})
    for (const auto& choice : list) {
      EXPECT_EQ(partsNamed(*choice.choice, DoorTemplates::kLockPlateName), 0) << choice.choice->root().name();
      EXPECT_EQ(partsNamed(*choice.choice, DoorTemplates::kLockBandName), 0) << choice.choice->root().name();
    }
}

TEST(PickupViewTest, AKeyOrCandyAheadStaysInViewUntilThePlayerTouchesIt) {
  // A player looking straight ahead, walking up to a pickup that floats at its height.
  const engine::desktop::ViewCamera view;
  // Half the vertical view angle in radians, the most a point may lie below the line of sight and
  // still be seen. A view of 60 degrees would give about 0.52.
  const float halfFov = view.verticalFovDegrees * 0.5f * 3.14159265f / 180.0f;
  const float eye = LevelActors::kEyeHeight;
  // Touching: the walking body's side meets the pickup's box (half size 0.25).
  const float touching = LevelActors::kPlayerRadius + 0.25f;
  // Walks in from 4 units in steps of 0.05. The angle grows as the distance shrinks, so the last
  // steps before touching are the hardest.
  for (float distance = 4.0f; distance >= touching; distance -= 0.05f) {
    // The angle follows from the drop below the eye and the distance: a drop of 0.5 seen from 0.6
    // away gives about 0.69.
    const float below = std::atan2(eye - LevelActors::kPickupHeight, distance);
    EXPECT_LT(below, halfFov) << "out of view at " << distance;
  }
  // Raising pickups keeps them in view, but the top of their box must stay below the top of the
  // player's body.
  EXPECT_LT(LevelActors::kPickupHeight + 0.25f, LevelActors::kPlayerHeight) << "the body must still touch it";
}

TEST_F(LevelLooksTest, ThePickupsOfALevelFloatAtTheirHeight) {
  NewGame();
  ASSERT_TRUE(game().Start(1));
  int pickups = 0;
  // The space after "Candy" is part of the prefix, so only names with something following the word
  // are counted.
  for (engine::GameObject* o : game().scene().AllObjects())
    if (o->name() == "Key" || o->name().rfind("Candy ", 0) == 0) {
      ++pickups;
      EXPECT_NEAR(o->transform().position().y, LevelActors::kPickupHeight, 1e-4) << o->name();
    }
  // The key and at least one candy must be found, or the height check would have had too little to
  // look at.
  EXPECT_GE(pickups, 2);
}

TEST(SkinLooksTest, EveryTextStyleHasADarkOutlineAgainstItsLightText) {
  // Scaled to the range 0 to 1, unlike the theme test's version, because the contrast formula adds
  // 0.05 on that scale.
  auto luminance = [](engine::Color32 c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0; };
  const auto skin = SceneAssets::Skin();
  ASSERT_GE(skin->customStyles.size(), 9u);
  for (const engine::GuiStyle& style : skin->customStyles) {
    // An outline that is nearly transparent would not separate the text from the scene, whatever
    // its colour.
    EXPECT_GE(style.outlineColor.a, 200) << style.name;
    // Contrast ratio of the text against its outline, as for readable text on any ground.
    const double lighter = std::max(luminance(style.textColor), luminance(style.outlineColor)) + 0.05;
    const double darker = std::min(luminance(style.textColor), luminance(style.outlineColor)) + 0.05;
    // White on black reaches 1.05 / 0.05 = 21. Luminances of 0.6 and 0.05 give 0.65 / 0.10 = 6.5
    // and pass, while 0.4 and 0.1 give 0.45 / 0.15 = 3 and fail.
    EXPECT_GE(lighter / darker, 4.5) << style.name;
  }
}

}  // namespace
}  // namespace Dreadmere::testing
