/*
 * Builds small playable levels in code. A maze is first carved as a grid of booleans, then turned
 * into wall, floor and ceiling objects, and a level adds sprites, a player, music and an on-screen
 * menu button to it. The level builder has to make the maze before the figures, because they are
 * parented to the "Maze" root and placed by grid position. Registration hands the engine one
 * builder per scene number, and the menu, levels and credits share one skin that is made on first
 * use.
 */
#include "apps/dreadmere/demo_scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/character_controller_first_person.h"
#include "engine/desktop/generated_assets.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/material.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "engine/static_batching.h"
#include "engine/transform.h"
#include "game/game_center.h"
#include "game/music_script.h"
#include "ui/end_script.h"
#include "ui/main_menu.h"

namespace Dreadmere {
namespace {

constexpr float kCell = 2.0f;        // world units per maze cell
constexpr float kWallHeight = 2.5f;  // world units

// Falls back to a default material when the load gives none, so the maze pieces still get a
// material without their texture.
std::shared_ptr<engine::Material> LoadMaterial(std::string_view name) {
  if (auto m = engine::Resources::Load<engine::Material>(engine::desktop::TexturePath(name))) return m;
  return std::make_shared<engine::Material>();
}

// The maze's open cells: a depth-first carve with a fixed small generator (demo content, apart
// from the dungeon generator's seeded source).
std::vector<std::vector<bool>> CarveMaze(int width, int height) {
  // Cell (x, y) sits at grid (2x + 1, 2y + 1), which leaves a grid line between neighbours and
  // around the edge for walls. A 7 x 7 maze gives a 15 x 15 grid, and its border rows 0 and 14
  // stay closed.
  const int w = 2 * width + 1, h = 2 * height + 1;
  std::vector<std::vector<bool>> open(static_cast<std::size_t>(w),
                                      std::vector<bool>(static_cast<std::size_t>(h)));
  // The seed is a constant, so the same size carves the same maze on every call.
  unsigned state = 12345u;
  auto next = [&](unsigned n) {
    state = state * 1103515245u + 12345u;
    // Takes the high bits because the low bits of a generator with a power-of-two modulus repeat
    // after short periods. The caller must not pass 0 for n; the dead-end test below sees to that.
    return (state >> 16) % n;
  };
  std::vector<std::pair<int, int>> stack{{0, 0}};
  // An open cell also serves as the visited mark, so the start has to be opened by hand before the
  // walk looks at its neighbours.
  open[1][1] = true;
  // Both tables share the index d: 0 is +y, 1 is +x, 2 is -y and 3 is -x.
  const int dx[4] = {0, 1, 0, -1}, dy[4] = {1, 0, -1, 0};
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    int choices[4], count = 0;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d], ny = y + dy[d];
      if (nx >= 0 && ny >= 0 && nx < width && ny < height &&
          !open[static_cast<std::size_t>(2 * nx + 1)][static_cast<std::size_t>(2 * ny + 1)])
        choices[count++] = d;
    }
    // At a dead end the walk steps back to the previous cell and tries its other neighbours. Each
    // cell is pushed once, when it is opened, so the stack runs empty and the loop ends.
    if (!count) {
      stack.pop_back();
      continue;
    }
    const int d = choices[next(static_cast<unsigned>(count))];
    // Opens the wall between the two cells, then the next line opens the neighbour itself. From
    // cell (0, 0) with d = 1 these are grid (2, 1) and (3, 1).
    open[static_cast<std::size_t>(2 * x + 1 + dx[d])][static_cast<std::size_t>(2 * y + 1 + dy[d])] = true;
    open[static_cast<std::size_t>(2 * (x + dx[d]) + 1)][static_cast<std::size_t>(2 * (y + dy[d]) + 1)] = true;
    stack.push_back({x + dx[d], y + dy[d]});
  }
  // Each cell after the first was entered through one opened wall, so there are no loops and one
  // route joins any two cells. For 7 x 7 that is 49 cells and 48 passages: 97 open squares of 225,
  // leaving 128 walls.
  return open;
}

// The position is local to the parent. A figure whose sprite cannot be loaded is left out, and the
// level is still built.
void AddFigure(engine::Scene& scene, engine::Transform& parent, std::string_view name, engine::Vector3 at) {
  auto sprite = engine::Resources::Load<engine::Sprite>(engine::desktop::TexturePath(name));
  if (!sprite) return;
  engine::GameObject& figure = scene.CreateObject(std::string(name));
  figure.transform().SetParent(&parent, false);
  figure.transform().SetLocalPosition(at);
  figure.AddComponent<engine::SpriteRenderer>().sprite = sprite;
}

// The demo level's screen: its name and the way back to the menu.
class DemoLevelScreen : public engine::ComponentOf<DemoLevelScreen> {
 public:
  std::shared_ptr<const engine::GuiSkin> skin;
  void OnGUI() override {
    engine::Gui& gui = *engine::Gui::Active();
    gui.SetSkin(skin);
    // The rectangles below are in the 1024 x 768 reference space, so the matrix must be set before
    // they are drawn. The button, for example, ends at 794 + 210 = 1004, 20 units from the right
    // edge.
    gui.SetMatrix(engine::Gui::ReferenceScale(gui.screenWidth(), gui.screenHeight()));
    const int level = engine()->activeSceneNumber();
    // Custom style 1 is the gold banner style of DemoSkin, so this relies on the skin set above.
    gui.Label({20, 10, 600, 60}, "Demo level " + std::to_string(level), gui.skin().Custom(1));
    gui.Box({20, 668, 560, 80}, "Walk with WASD or the arrow keys, look with the mouse");
    if (gui.Button({794, 10, 210, 75}, "Main Menu")) engine()->LoadScene(0);
  }
};

void BuildDemoLevel(engine::Scene& scene, bool batch) {
  // This object carries the tag but no GameCenter component, unlike the one the menu scene
  // creates.
  scene.CreateObject("GameCenter").SetTag("GameCenter");
  BuildDemoMaze(scene, 7, 7, batch);
  engine::GameObject* maze = scene.Find("Maze");
  // The grid indices of the figures are all odd, which makes them maze cells and therefore open
  // whatever way the carve went: (3, 5) is cell (1, 2). An even index could put a figure inside a
  // wall.
  AddFigure(scene, maze->transform(), "Skeleton", {3 * kCell, 1.0f, 5 * kCell});
  AddFigure(scene, maze->transform(), "Candy", {1 * kCell, 0.5f, 5 * kCell});
  AddFigure(scene, maze->transform(), "Key", {5 * kCell, 0.7f, 1 * kCell});
  AddFigure(scene, maze->transform(), "Cauldron", {5 * kCell, 0.6f, 3 * kCell});

  engine::GameObject& player = scene.CreateObject("Player");
  player.SetTag("Player");
  // Grid (1, 1), the cell where the carve starts, at world (2, 1.2, 2).
  player.transform().SetPosition({kCell, 1.2f, kCell});
  player.AddComponent<engine::FirstPersonController>().speed = 3.0f;

  engine::GameObject& music = scene.CreateObject("Music");
  music.AddComponent<engine::AudioSource>();
  MusicScript& script = music.AddComponent<MusicScript>();
  // A clip that did not load is pushed as well, so the index in the list stays equal to the track
  // number.
  for (int track = 0; track < 4; ++track)
    script.Music.push_back(engine::Resources::Load<engine::SoundClip>(engine::desktop::MusicPath(track)));

  scene.CreateObject("Screen").AddComponent<DemoLevelScreen>().skin = DemoSkin();
}

}  // namespace

// The static local is built by the first call and shared by later ones. It is handed out as const,
// so one screen cannot restyle the others through it.
std::shared_ptr<const engine::GuiSkin> DemoSkin() {
  static const std::shared_ptr<const engine::GuiSkin> skin = [] {
    auto s = std::make_shared<engine::GuiSkin>();
    s->name = "Dreadmere";
    s->button.fontSize = 28;
    s->button.fontStyle = engine::FontStyle::Bold;
    s->box.fontSize = 20;
    s->label.fontSize = 20;
    struct StyleSpec {
      int size;
      engine::Color32 color;
      engine::TextAnchor anchor;
      engine::FontStyle weight;
    };
    const engine::Color32 bone{236, 228, 206, 255}, gold{240, 200, 70, 255}, blood{200, 40, 40, 255};
    // The order matters, because users pick a style by its index here. A new entry belongs at the
    // end, and the array size and the loop bound below must grow with it.
    const StyleSpec specs[8] = {
        {24, bone, engine::TextAnchor::UpperLeft, engine::FontStyle::Bold},       // 0 head-up labels
        {44, gold, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold},    // 1 banners
        {40, bone, engine::TextAnchor::UpperLeft, engine::FontStyle::Bold},       // 2 menu headings
        {96, blood, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold},   // 3 the title
        {28, bone, engine::TextAnchor::UpperLeft, engine::FontStyle::Normal},     // 4 dialog text
        {32, gold, engine::TextAnchor::MiddleCenter, engine::FontStyle::Normal},  // 5
        {28, gold, engine::TextAnchor::UpperLeft, engine::FontStyle::Bold},       // 6 score
        {40, bone, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold},    // 7 credits
    };
    for (int i = 0; i < 8; ++i) {
      engine::GuiStyle style;
      style.name = "custom" + std::to_string(i);
      style.fontSize = specs[i].size;
      style.textColor = specs[i].color;
      style.alignment = specs[i].anchor;
      style.fontStyle = specs[i].weight;
      // Only the dialog text, style 4, wraps its lines.
      style.wordWrap = i == 4;
      s->customStyles.push_back(style);
    }
    return s;
  }();
  return skin;
}

// Lays one wall, or a floor and a ceiling, on each grid square. A 7 x 7 maze makes 128 walls, 97
// floors and 97 ceilings, 322 objects before batching, which is why pieces of a kind share one
// mesh and one material.
void BuildDemoMaze(engine::Scene& scene, int width, int height, bool batch) {
  const auto open = CarveMaze(width, height);
  engine::GameObject& root = scene.CreateObject("Maze");
  const auto wallMaterial = LoadMaterial("Wall");
  const auto floorMaterial = LoadMaterial("Floor");
  const auto ceilingMaterial = LoadMaterial("Ceiling");
  const auto wallMesh = engine::Mesh::Box({kCell, kWallHeight, kCell});
  const auto floorMesh = engine::Mesh::Plane(kCell, kCell);
  auto piece = [&](std::string name, const std::shared_ptr<engine::Mesh>& mesh,
                   const std::shared_ptr<engine::Material>& material, engine::Vector3 at, bool flip) {
    engine::GameObject& o = scene.CreateObject(std::move(name));
    o.transform().SetParent(&root.transform(), false);
    o.transform().SetLocalPosition(at);
    // The ceiling reuses the floor's plane, turned over about the x axis to face down into the
    // corridor.
    if (flip) o.transform().SetLocalEulerAngles({180, 0, 0});
    o.SetStatic(true);
    o.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  };
  for (std::size_t x = 0; x < open.size(); ++x)
    for (std::size_t y = 0; y < open[x].size(); ++y) {
      // Grid x becomes world x and grid y becomes world z, so square (3, 5) lies at (6, 0, 10).
      const engine::Vector3 at{static_cast<float>(x) * kCell, 0, static_cast<float>(y) * kCell};
      if (open[x][y]) {
        piece("Floor", floorMesh, floorMaterial, at, false);
        piece("Ceiling", floorMesh, ceilingMaterial, at + engine::Vector3{0, kWallHeight, 0}, true);
      } else {
        // The box is raised by half its height, 1.25, to stand on the floor and reach the ceiling
        // at 2.5.
        piece("Wall", wallMesh, wallMaterial, at + engine::Vector3{0, kWallHeight / 2, 0}, false);
      }
    }
  // Batching needs one material: the walls, floors and ceilings are batched per kind.
  if (batch) {
    // The group gets the plural name, "Walls" for "Wall", so the name test below cannot take the
    // group itself for a piece.
    for (const char* kind : {"Wall", "Floor", "Ceiling"}) {
      engine::GameObject& group = scene.CreateObject(std::string(kind) + "s");
      group.transform().SetParent(&root.transform(), false);
      // The pieces are collected first, because giving them a new parent changes the list of
      // children being walked.
      std::vector<engine::Transform*> members;
      for (engine::Transform* child : root.transform().children())
        if (child->gameObject().name() == kind) members.push_back(child);
      for (engine::Transform* m : members) m->SetParent(&group.transform(), true);
      engine::StaticBatching::Combine(group);
    }
  }
}

void RegisterDemoScenes(engine::Engine& engine) {
  engine.RegisterScene(0, [](engine::Scene& scene) {
    engine::GameObject& center = scene.CreateObject("GameCenter");
    center.SetTag("GameCenter");
    center.AddComponent<GameCenter>();
    scene.CreateObject("Menu").AddComponent<MainMenu>().s1 = DemoSkin();
  });
  // One builder serves all twenty levels, so they have the same maze. The level number on the
  // screen comes from the engine's active scene.
  for (int level = 1; level <= 20; ++level)
    engine.RegisterScene(level, [](engine::Scene& scene) { BuildDemoLevel(scene, true); });
  engine.RegisterScene(21, [](engine::Scene& scene) {
    scene.CreateObject("Credits").AddComponent<EndScript>().s1 = DemoSkin();
  });
}

}  // namespace Dreadmere
