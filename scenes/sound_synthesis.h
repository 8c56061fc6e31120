#pragma once

// The game's sounds and its four music tracks, synthesised at start-up from fixed recipes (no
// sample files): mono 16-bit clips at 22 050 Hz. The same recipe gives the same samples on every
// run, and every track ends where it starts, so it loops without a click.

#include <memory>
#include <string_view>

#include "engine/sound_clip.h"

namespace Dreadmere {

inline constexpr int kSynthesisRate = 22050;
inline constexpr int kMusicTrackCount = 4;

enum class SoundEffect { CandyPickup, KeyPickup, Hit, DoorOpen, SkeletonGroan, Footstep, Bubbling, Click };

std::shared_ptr<engine::SoundClip> SynthesiseEffect(SoundEffect effect);
// track: 0 to 3; other values give track 0. Each track lasts a whole number of bars.
std::shared_ptr<engine::SoundClip> SynthesiseMusicTrack(int track);

std::string_view EffectName(SoundEffect effect);

}  // namespace Dreadmere
