#pragma once

// The five looks of the levels, four levels each and darker from one to the next: the tint of
// the floors, walls and ceilings, the colour and reach of the light the player carries, and the
// fog. The look changes only materials and lighting; the dungeons stay as generated.
//
//   1 Sandstone halls (levels 1-4)    yellow-tan sandstone blocks, warm light, long sight
//   2 Mossy crypt (5-8)               green-grey stone, pale green light
//   3 Frozen vault (9-12)             blue stone, cold light
//   4 Blood catacombs (13-16)         blood-red brick, ember light
//   5 The abyss (17-20)               near-black stone, violet light, short sight

#include <string_view>

#include "engine/image.h"
#include "engine/render_environment.h"

namespace Dreadmere {

struct LevelTheme {
  int number = 1;  // 1 to 5
  std::string_view name;
  // Multiplied into the surfaces' own tints.
  engine::Color32 floorTint{255, 255, 255, 255};
  engine::Color32 wallTint{255, 255, 255, 255};
  engine::Color32 ceilingTint{255, 255, 255, 255};
  engine::Color32 doorTint{255, 255, 255, 255};
  // How much of the stone's own colour is taken out before the tints go on (0 keeps it, 1 leaves
  // grey stone), so a theme's tint reads as the stone's colour rather than stained red brick.
  float washOut = 0;
  engine::Color32 lightColor{255, 255, 255, 255};
  float ambient = 0.2f;
  float lightRange = 14;
  float fogStart = 5;
  float fogEnd = 22;
  engine::Color32 fogColor{0, 0, 0, 255};
};

inline constexpr int kThemeCount = 5;
inline constexpr int kLevelsPerTheme = 4;

// Theme 1 to 5; other numbers give theme 1.
const LevelTheme& Theme(int number);
// The theme of level 1 to 20 (other levels: theme 1).
const LevelTheme& ThemeOfLevel(int level);

// Puts the theme's light and fog on the object as a RenderEnvironment.
engine::RenderEnvironment& AddThemeLighting(engine::GameObject& object, const LevelTheme& theme);

}  // namespace Dreadmere
