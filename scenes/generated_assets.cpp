#include "scenes/generated_assets.h"

#include "engine/material.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "scenes/figure_images.h"
#include "scenes/sound_synthesis.h"

namespace Dreadmere {
namespace {

using engine::Image;
using engine::Material;
using engine::Resources;
using engine::Sprite;

void RegisterSurface(std::string_view name, Image image) {
  auto texture = MakeTexture(name, std::move(image));
  auto material = std::make_shared<Material>();
  material->name = std::string(name);
  material->mainTexture = texture;
  Resources::Register(TexturePath(name), texture);
  Resources::Register(TexturePath(name), material);
}

void RegisterFigure(std::string_view name, Image image, float pixelsPerUnit) {
  auto texture = MakeTexture(name, std::move(image));
  Resources::Register(TexturePath(name), texture);
  Resources::Register(TexturePath(name), Sprite::FromTexture(texture, pixelsPerUnit));
}

}  // namespace

std::string TexturePath(std::string_view name) {
  return std::string(kTextureFolder) + "/" + std::string(name);
}
std::string SoundPath(std::string_view name) { return std::string(kSoundFolder) + "/" + std::string(name); }
std::string MusicPath(int track) {
  return std::string(kMusicFolder) + "/Music" +
         std::to_string((track >= 0 && track < kMusicTrackCount ? track : 0) + 1);
}

void RegisterGeneratedAssets() {
  RegisterSurface("Floor", MakeFloorImage());
  RegisterSurface("Wall", MakeWallImage());
  RegisterSurface("Door", MakeDoorImage());
  RegisterSurface("Ceiling", MakeCeilingImage());
  // Figures one to two units tall, the size of the pieces they stand in.
  RegisterFigure("Skeleton", MakeSkeletonImage(), 64);
  RegisterFigure("Candy", MakeCandyImage(64, {235, 60, 140, 255}), 128);
  RegisterFigure("Candy2", MakeCandyImage(64, {60, 200, 70, 255}), 128);
  RegisterFigure("Candy3", MakeCandyImage(64, {50, 110, 240, 255}), 128);
  RegisterFigure("Key", MakeKeyImage(), 96);  // a little larger, to be made out down a corridor
  RegisterFigure("Cauldron", MakeCauldronImage(), 128);
  Resources::Register(TexturePath("PowerBar"),
                      MakeTexture("PowerBar", MakeBarImage({40, 170, 60, 255}, {120, 230, 90, 255})));
  Resources::Register(TexturePath("PowerBarBack"),
                      MakeTexture("PowerBarBack", MakeBarImage({30, 30, 34, 220}, {50, 50, 56, 220})));
  Resources::Register(TexturePath("RedPowerBar"),
                      MakeTexture("RedPowerBar", MakeBarImage({170, 30, 30, 255}, {240, 80, 60, 255})));

  for (SoundEffect e :
       {SoundEffect::CandyPickup, SoundEffect::KeyPickup, SoundEffect::Hit, SoundEffect::DoorOpen,
        SoundEffect::SkeletonGroan, SoundEffect::Footstep, SoundEffect::Bubbling, SoundEffect::Click})
    Resources::Register(SoundPath(EffectName(e)), SynthesiseEffect(e));
  for (int track = 0; track < kMusicTrackCount; ++track)
    Resources::Register(MusicPath(track), SynthesiseMusicTrack(track));
}

}  // namespace Dreadmere
