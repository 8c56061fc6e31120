#include "scenes/level_textures.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/image_drawing.h"
#include "scenes/surface_images.h"

namespace Dreadmere::LevelTextures {

namespace {

std::shared_ptr<engine::Texture> MakeTexture(const char* name, engine::Image image) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = name;
  texture->image = std::move(image);
  return texture;
}

std::shared_ptr<engine::Texture> FloorTexture() {
  static const auto texture = MakeTexture("Level floor", MakeFloorImage());
  return texture;
}
std::shared_ptr<engine::Texture> WallTexture() {
  static const auto texture = MakeTexture("Level wall", MakeWallImage());
  return texture;
}
std::shared_ptr<engine::Texture> DoorTexture() {
  static const auto texture = MakeTexture("Level door", MakeDoorImage());
  return texture;
}
std::shared_ptr<engine::Texture> CeilingTexture() {
  static const auto texture = MakeTexture("Level ceiling", MakeCeilingImage());
  return texture;
}

std::shared_ptr<engine::Material> Textured(const char* name, std::shared_ptr<engine::Texture> texture,
                                           engine::Color32 tint) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = tint;
  material->mainTexture = std::move(texture);
  return material;
}

engine::Color32 Multiply(engine::Color32 a, engine::Color32 b) {
  // The product is formed as int, so 255 * 255 does not overflow, and the division drops the
  // fraction: 236 and 200 give 47200 / 255 = 185. A factor of 255 leaves the other one unchanged.
  auto m = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x * y / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

using Materials = std::array<std::shared_ptr<engine::Material>, 9>;

// The texture with its colour partly taken out: each pixel moved by the share towards its own grey,
// lifted by 70 %.
std::shared_ptr<engine::Texture> WashedOut(const std::shared_ptr<engine::Texture>& texture, float share) {
  // With nothing to take out, the shared texture itself is handed on, so theme 1 and the untinted
  // set use the same textures.
  if (share <= 0) return texture;
  engine::Image image = texture->image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const engine::Color32 c = image.GetPixel(x, y);
      // Dark red brick turns to a pale grey stone: the grey is lifted, or the stone would be black.
      const int lifted = (c.r * 54 + c.g * 183 + c.b * 19) * 17 / (256 * 10);
      // The weights add up to 256 and 17 / 10 is the lift. A pixel of (150, 60, 40) sums to 19840,
      // which gives 131 where the plain grey would be 77. White would reach 433, so the result is
      // capped before it is narrowed to a byte.
      const auto grey = static_cast<std::uint8_t>(std::min(255, lifted));
      image.SetPixel(x, y, engine::drawing::Mix(c, {grey, grey, grey, c.a}, share));
    }
  return MakeTexture((texture->name + " (washed out)").c_str(), std::move(image));
}

// Tints multiply the texture: white leaves it as drawn, so rooms read warmer than corridors and
// the outer wall darker than both. The theme's tints multiply in on top.
Materials MakeMaterials(const LevelTheme& theme) {
  const engine::Color32 floor = theme.floorTint, wall = theme.wallTint, ceiling = theme.ceilingTint,
                        door = theme.doorTint;
  const auto floorTexture = WashedOut(FloorTexture(), theme.washOut);
  const auto wallTexture = WashedOut(WallTexture(), theme.washOut);
  const auto ceilingTexture = WashedOut(CeilingTexture(), theme.washOut);
  // The order must be that of the Surface enum, because Material uses the enum value as the index.
  // The door post takes the door texture unwashed, whatever the theme's washOut.
  return {
      Textured("Corridor floor", floorTexture, Multiply({255, 255, 255, 255}, floor)),
      Textured("Room floor", floorTexture, Multiply({255, 236, 205, 255}, floor)),
      Textured("Corridor wall", wallTexture, Multiply({215, 215, 225, 255}, wall)),
      Textured("Room wall", wallTexture, Multiply({255, 240, 222, 255}, wall)),
      Textured("Perimeter wall", wallTexture, Multiply({160, 160, 170, 255}, wall)),
      Textured("Door post", DoorTexture(), Multiply({200, 190, 180, 255}, door)),
      Textured("Rock", wallTexture, Multiply({120, 112, 104, 255}, wall)),
      Textured("Corridor ceiling", ceilingTexture, Multiply({255, 255, 255, 255}, ceiling)),
      Textured("Room ceiling", ceilingTexture, Multiply({255, 244, 232, 255}, ceiling)),
  };
}

// The look the levels had before they had themes: the plain tints.
const LevelTheme& Untinted() {
  static const LevelTheme theme;
  return theme;
}

}  // namespace

std::shared_ptr<engine::Material> Material(Surface surface) {
  static const Materials materials = MakeMaterials(Untinted());
  const auto index = static_cast<std::size_t>(surface);
  // A value outside the enum gives nullptr, also a negative one, which the cast turns into a huge
  // index.
  return index < materials.size() ? materials[index] : nullptr;
}

std::shared_ptr<engine::Material> Material(int theme, Surface surface) {
  if (theme < 1 || theme > kThemeCount) return Material(surface);
  // All five sets are built on the first call with a valid theme, whichever one it asks for, so
  // that call pays for washing the textures of themes 2 to 5.
  static const std::array<Materials, kThemeCount> themed = {MakeMaterials(Theme(1)), MakeMaterials(Theme(2)),
                                                            MakeMaterials(Theme(3)), MakeMaterials(Theme(4)),
                                                            MakeMaterials(Theme(5))};
  const Materials& materials = themed[static_cast<std::size_t>(theme - 1)];
  const auto index = static_cast<std::size_t>(surface);
  return index < materials.size() ? materials[index] : nullptr;
}

std::shared_ptr<engine::Material> DoorMaterial(const std::string& name, engine::Color32 colour) {
  // Six tenths of the way to white: a channel of 20 ends near 161 and one of 200 near 233.
  auto material =
      Textured(name.c_str(), DoorTexture(), engine::drawing::Mix(colour, {255, 255, 255, 255}, 0.6f));
  return material;
}

}  // namespace Dreadmere::LevelTextures
