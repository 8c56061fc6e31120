#include "scenes/level_themes.h"

#include <array>

#include "engine/game_object.h"
#include "scenes/level_table.h"

namespace Dreadmere {

namespace {

LevelTheme Make(int number, std::string_view name, engine::Color32 floor, engine::Color32 wall,
                engine::Color32 ceiling, engine::Color32 door, engine::Color32 light, float ambient,
                float range, float fogStart, float fogEnd, engine::Color32 fog) {
  LevelTheme t;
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

// number, name, floor, wall, ceiling, door tints, light, ambient, light range, fog start, end, colour
const std::array<LevelTheme, kThemeCount> kThemes = {
    Make(1, "Sandstone halls", {255, 236, 200, 255}, {255, 222, 170, 255}, {240, 225, 200, 255},
         {255, 240, 220, 255}, {255, 238, 205, 255}, 0.30f, 16.0f, 6.0f, 24.0f, {26, 21, 17, 255}),
    Make(2, "Mossy crypt", {190, 215, 170, 255}, {170, 200, 160, 255}, {175, 195, 165, 255},
         {210, 225, 190, 255}, {225, 245, 205, 255}, 0.24f, 14.0f, 5.0f, 21.0f, {12, 19, 13, 255}),
    Make(3, "Frozen vault", {175, 195, 230, 255}, {160, 185, 235, 255}, {170, 185, 215, 255},
         {190, 205, 235, 255}, {190, 212, 255, 255}, 0.19f, 12.5f, 4.5f, 19.0f, {8, 11, 22, 255}),
    Make(4, "Blood catacombs", {200, 130, 115, 255}, {200, 110, 95, 255}, {170, 110, 100, 255},
         {215, 150, 130, 255}, {255, 165, 120, 255}, 0.15f, 11.0f, 4.0f, 16.0f, {16, 5, 5, 255}),
    Make(5, "The abyss", {120, 110, 135, 255}, {105, 95, 125, 255}, {95, 88, 110, 255}, {140, 125, 160, 255},
         {190, 160, 255, 255}, 0.10f, 9.5f, 3.0f, 13.0f, {4, 3, 8, 255}),
};

}  // namespace

const LevelTheme& Theme(int number) {
  if (number < 1 || number > kThemeCount) return kThemes.front();
  return kThemes[static_cast<std::size_t>(number - 1)];
}

const LevelTheme& ThemeOfLevel(int level) {
  if (level < kFirstLevel || level > kLastLevel) return Theme(1);
  return Theme((level - kFirstLevel) / kLevelsPerTheme + 1);
}

engine::RenderEnvironment& AddThemeLighting(engine::GameObject& object, const LevelTheme& theme) {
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
