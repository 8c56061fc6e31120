/*
 * Holds the table of level looks and hands them out by theme number or by level. ThemeOfLevel
 * turns a level into a theme number and goes through Theme, which does the range check and the
 * lookup. AddThemeLighting copies the light and fog values of a look onto a game object; the tints
 * and washOut play no part there, since they belong to the materials.
 */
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
    Make(1, "Sandstone halls", 0.0f, {255, 236, 200, 255}, {255, 222, 170, 255}, {240, 225, 200, 255},
         {255, 240, 220, 255}, {255, 238, 205, 255}, 0.30f, 16.0f, 6.0f, 24.0f, {26, 21, 17, 255}),
    Make(2, "Mossy crypt", 0.8f, {200, 225, 180, 255}, {185, 220, 170, 255}, {185, 205, 175, 255},
         {210, 225, 190, 255}, {225, 245, 205, 255}, 0.25f, 14.0f, 5.0f, 21.0f, {12, 19, 13, 255}),
    Make(3, "Frozen vault", 0.85f, {175, 195, 230, 255}, {160, 185, 235, 255}, {170, 185, 215, 255},
         {190, 205, 235, 255}, {195, 215, 255, 255}, 0.21f, 12.5f, 4.5f, 19.0f, {8, 11, 22, 255}),
    Make(4, "Blood catacombs", 0.3f, {200, 130, 115, 255}, {205, 125, 110, 255}, {170, 110, 100, 255},
         {215, 150, 130, 255}, {255, 170, 125, 255}, 0.17f, 11.0f, 4.0f, 16.0f, {16, 5, 5, 255}),
    Make(5, "The abyss", 0.9f, {135, 125, 150, 255}, {140, 130, 165, 255}, {110, 102, 125, 255},
         {150, 135, 170, 255}, {200, 175, 255, 255}, 0.13f, 10.0f, 3.5f, 14.0f, {4, 3, 8, 255}),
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
