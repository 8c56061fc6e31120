#include "scenes/level_textures.h"

#include <array>
#include <cstddef>

#include "engine/image_drawing.h"
#include "engine/surface_images.h"

namespace Dreadmere::LevelTextures {

namespace {

std::shared_ptr<engine::Texture> MakeTexture(const char* name, engine::Image image) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = name;
  texture->image = std::move(image);
  return texture;
}

std::shared_ptr<engine::Texture> FloorTexture() {
  static const auto texture = MakeTexture("Level floor", engine::MakeFloorImage());
  return texture;
}
std::shared_ptr<engine::Texture> WallTexture() {
  static const auto texture = MakeTexture("Level wall", engine::MakeWallImage());
  return texture;
}
std::shared_ptr<engine::Texture> DoorTexture() {
  static const auto texture = MakeTexture("Level door", engine::MakeDoorImage());
  return texture;
}
std::shared_ptr<engine::Texture> CeilingTexture() {
  static const auto texture = MakeTexture("Level ceiling", engine::MakeCeilingImage());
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

// Tints multiply the texture: white leaves it as drawn, so rooms read warmer than corridors and
// the outer wall darker than both.
std::array<std::shared_ptr<engine::Material>, 9> MakeMaterials() {
  return {
      Textured("Corridor floor", FloorTexture(), {255, 255, 255, 255}),
      Textured("Room floor", FloorTexture(), {255, 236, 205, 255}),
      Textured("Corridor wall", WallTexture(), {215, 215, 225, 255}),
      Textured("Room wall", WallTexture(), {255, 240, 222, 255}),
      Textured("Perimeter wall", WallTexture(), {160, 160, 170, 255}),
      Textured("Door post", DoorTexture(), {200, 190, 180, 255}),
      Textured("Rock", WallTexture(), {120, 112, 104, 255}),
      Textured("Corridor ceiling", CeilingTexture(), {255, 255, 255, 255}),
      Textured("Room ceiling", CeilingTexture(), {255, 244, 232, 255}),
  };
}

}  // namespace

std::shared_ptr<engine::Material> Material(Surface surface) {
  static const auto materials = MakeMaterials();
  const auto index = static_cast<std::size_t>(surface);
  return index < materials.size() ? materials[index] : nullptr;
}

std::shared_ptr<engine::Material> DoorMaterial(const std::string& name, engine::Color32 colour) {
  auto material =
      Textured(name.c_str(), DoorTexture(), engine::drawing::Mix(colour, {255, 255, 255, 255}, 0.6f));
  return material;
}

}  // namespace Dreadmere::LevelTextures
