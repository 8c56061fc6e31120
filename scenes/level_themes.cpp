#include "scenes/level_themes.h"

#include <array>

#include "engine/game_object.h"
#include "scenes/level_table.h"

namespace Dreadmere {

namespace {

// The five colours after washOut come in the order floor, wall, ceiling, door, light, and fog is
// last; swapped ones would still compile. The name is a view, so it must point at text that
// outlives the theme, as the literals in kThemes do.
LevelTheme Make(int number, std::string_view name, float washOut, engine::Color32 floor, engine::Color32 wall,
                engine::Color32 ceiling, engine::Color32 door, engine::Color32 light, float ambient,
                float range, float fogStart, float fogEnd, engine::Color32 fog) {
  LevelTheme t;
  t.washOut = washOut;
  t.number = number;
  t.name = name;
  t.floorTint = floor;
  t.wallTint = wall;
  t.ceilingTint = ceiling;
  t.doorTint = door;
  t.lightColor = light;
  t.ambient = ambient;
  t.lightRange = range;
  t.fogStart = fogStart;
  t.fogEnd = fogEnd;
  t.fogColor = fog;
  return t;
}

// number, name, wash-out, floor, wall, ceiling, door tints, light, ambient, light range, fog start, end,
// fog colour
const std::array<LevelTheme, kThemeCount> kThemes = {
    Make(1, "Sandstone halls", 0.9f, {250, 236, 195, 255}, {255, 242, 190, 255}, {240, 228, 195, 255},
         {255, 235, 205, 255}, {255, 244, 215, 255}, 0.92f, 22.0f, 8.0f, 30.0f, {40, 34, 25, 255}),
    Make(2, "Mossy crypt", 0.8f, {200, 225, 180, 255}, {185, 220, 170, 255}, {185, 205, 175, 255},
         {210, 225, 190, 255}, {225, 245, 205, 255}, 0.90f, 20.0f, 7.0f, 27.0f, {18, 26, 19, 255}),
    Make(3, "Frozen vault", 0.85f, {175, 195, 230, 255}, {160, 185, 235, 255}, {170, 185, 215, 255},
         {190, 205, 235, 255}, {195, 215, 255, 255}, 0.88f, 18.0f, 6.5f, 25.0f, {14, 17, 30, 255}),
    Make(4, "Blood catacombs", 0.3f, {250, 170, 155, 255}, {255, 160, 145, 255}, {225, 150, 140, 255},
         {230, 170, 150, 255}, {255, 205, 175, 255}, 0.87f, 17.0f, 6.0f, 23.0f, {30, 10, 10, 255}),
    Make(5, "The abyss", 0.9f, {170, 160, 190, 255}, {175, 165, 200, 255}, {145, 135, 160, 255},
         {175, 160, 195, 255}, {220, 200, 255, 255}, 0.58f, 16.0f, 5.5f, 21.0f, {12, 10, 18, 255}),
};

}  // namespace

const LevelTheme& Theme(int number) {
  if (number < 1 || number > kThemeCount) return kThemes.front();
  return kThemes[static_cast<std::size_t>(number - 1)];
}

const LevelTheme& ThemeOfLevel(int level) {
  if (level < kFirstLevel || level > kLastLevel) return Theme(1);
  // Integer division groups the levels: counted from 1, level 7 gives 6 / 4 + 1 = 2 and level 20
  // gives 19 / 4 + 1 = 5.
  return Theme((level - kFirstLevel) / kLevelsPerTheme + 1);
}

engine::RenderEnvironment& AddThemeLighting(engine::GameObject& object, const LevelTheme& theme) {
  // AddComponent is called every time, without a look for a RenderEnvironment already on the
  // object.
  auto& environment = object.AddComponent<engine::RenderEnvironment>();
  environment.lightColor = theme.lightColor;
  environment.ambient = theme.ambient;
  environment.lightRange = theme.lightRange;
  environment.fogStart = theme.fogStart;
  environment.fogEnd = theme.fogEnd;
  environment.fogColor = theme.fogColor;
  return environment;
}

}  // namespace Dreadmere
