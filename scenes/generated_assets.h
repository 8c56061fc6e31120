#pragma once

// Registers the game's textures, sprites, materials and sounds, which our own code makes, in the
// engine's resource registry under fixed paths, for the scene builders to load; the game's
// executable calls it at start-up, before any scene is built:
//
//   Dreadmere/Textures/{Floor,Wall,Door,Ceiling,Skeleton,Candy,Candy2,Candy3,Key,Cauldron,PowerBar,
//                      PowerBarBack,RedPowerBar}
//     (Texture; the figures also as Sprite, the surfaces also as Material; Candy pink, Candy2
//     green, Candy3 blue)
//   Dreadmere/Sounds/{CandyPickup,KeyPickup,Hit,DoorOpen,SkeletonGroan,Footstep,Bubbling,Click}
//   Dreadmere/Music/{Music1,Music2,Music3,Music4}
//
// Registering again replaces the assets with equal fresh ones.

#include <string>
#include <string_view>

namespace Dreadmere {

inline constexpr std::string_view kTextureFolder = "Dreadmere/Textures";
inline constexpr std::string_view kSoundFolder = "Dreadmere/Sounds";
inline constexpr std::string_view kMusicFolder = "Dreadmere/Music";

void RegisterGeneratedAssets();

std::string TexturePath(std::string_view name);
std::string SoundPath(std::string_view name);
std::string MusicPath(int track);  // track 0 to 3 -> "Dreadmere/Music/Music1" ... "Music4"

}  // namespace Dreadmere
