#pragma once

// The game's own simple assets, made in code so that the game needs no files and runs the same
// with or without a window: the GUI skin with its custom styles, the health-bar textures, and
// short synthesised sound clips (pickups, hits, doors, the skeletons' chase sound, four music
// tracks). Each is made once and shared.

#include <memory>

#include "engine/gui_style.h"
#include "engine/image.h"
#include "engine/sound_clip.h"

namespace Dreadmere::SceneAssets {

// Custom styles 0 to 8: 0 head-up labels, 1 banners and the clock, 2 headings and "Loading",
// 3 the title, 4 dialog lines, 5 spare, 6 the score, 7 credit lines, 8 best scores in the level
// select. Every text style has a dark outline, so it reads on light and dark backgrounds alike.
std::shared_ptr<const engine::GuiSkin> Skin();

std::shared_ptr<engine::Texture> PowerBar();      // the health fill
std::shared_ptr<engine::Texture> PowerBarBack();  // the frame
std::shared_ptr<engine::Texture> RedPowerBar();   // under the fill

enum class Sound { Candy, Key, Hit, Door, DoorLock, Chase };
std::shared_ptr<engine::SoundClip> Clip(Sound sound);
// Track 0 to 3 (others give track 0).
std::shared_ptr<engine::SoundClip> MusicTrack(int track);

}  // namespace Dreadmere::SceneAssets
