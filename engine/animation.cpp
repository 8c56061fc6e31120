/*
 * Plays keyframe clips on an object and its descendants. Update advances each playing state by the
 * frame's step, wraps or stops it at the ends, and passes it to Apply, which samples the tracks at
 * the state's time and writes local positions and rotations. Play and Sample also go through
 * Apply, so a pose depends on the state's time and not on how it was reached.
 */
#include "engine/animation.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {
namespace {

// Needs at least one key and ascending times: front and back are read unchecked, so Apply tests
// for empty tracks first. With keys at 0, 2 and 4 and t = 3, the key at 2 is passed over and the
// values at 2 and 4 are blended at (3 - 2) / 2 = 0.5.
template <class Lerp>
Vector3 SampleKeys(const std::vector<Vector3Key>& keys, float t, Lerp lerp) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const Vector3Key& a = keys[i - 1];
    const Vector3Key& b = keys[i];
    const float span = b.time - a.time;
    return lerp(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
  }
  return keys.back().value;
}

}  // namespace

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  for (AnimationState& s : states_)
    if (s.clip->name == clip->name) {
      // Only the clip is swapped: time, speed and the playing flag carry over from the old one.
      s.clip = std::move(clip);
      return;
    }
  // Growing the vector can move the states, so pointers obtained from State before this call may
  // dangle.
  states_.push_back(AnimationState{std::move(clip)});
}

AnimationState* Animation::State(std::string_view name) {
  for (AnimationState& s : states_)
    if (s.clip->name == name) return &s;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = State(name);
  if (!target) {
    Log::Warning("No animation clip named \"" + std::string(name) + "\"", this);
    return false;
  }
  for (AnimationState& s : states_) s.playing = false;
  target->playing = true;
  // Shows the pose at once instead of at the next Update. Time is not rewound: a Once clip that
  // ran to its end needs its time set to 0 before it can be replayed.
  Apply(*target);
  return true;
}

bool Animation::Play() { return !states_.empty() && Play(states_.front().clip->name); }

void Animation::Stop() {
  for (AnimationState& s : states_) s.playing = false;
}

bool Animation::isPlaying() const {
  for (const AnimationState& s : states_)
    if (s.playing) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const AnimationState& s : states_)
    if (s.playing && s.clip->name == name) return true;
  return false;
}

void Animation::Sample(std::string_view name) {
  if (const AnimationState* s = State(name)) Apply(*s);
}

void Animation::Update() {
  const Engine* host = engine();
  const float dt = host ? host->time().deltaTime : 0.0f;
  for (AnimationState& s : states_) {
    if (!s.playing) continue;
    const float length = s.length();
    s.time += dt * s.speed;
    if (s.clip->wrapMode == WrapMode::Loop && length > 0) {
      // fmod keeps the sign, so backward play needs the correction below: with length 2, a time of
      // -0.5 stays -0.5 and becomes 1.5.
      s.time = std::fmod(s.time, length);
      if (s.time < 0) s.time += length;
    } else if (s.time >= length && s.speed >= 0) {
      s.time = length;
      s.playing = false;
    } else if (s.time <= 0 && s.speed < 0) {
      s.time = 0;
      s.playing = false;
    }
    // Also runs on the frame that stops the clip, so an overshooting step still lands on the exact
    // end pose.
    Apply(s);
  }
}

void Animation::Apply(const AnimationState& state) {
  for (const AnimationTrack& track : state.clip->tracks) {
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    // A path that matches no descendant skips just that track; the others still play.
    if (!target) continue;
    if (!track.localPosition.empty())
      target->SetLocalPosition(SampleKeys(track.localPosition, state.time, Vector3::Lerp));
    if (!track.localEuler.empty()) {
      // Euler keys are blended through quaternions so that 350 -> 10 turns the short way.
      const auto slerpEuler = [](Vector3 a, Vector3 b, float t) {
        // At the ends the key's own angles are returned, since a trip through a quaternion can
        // yield different angles for the same rotation.
        if (t <= 0) return a;
        if (t >= 1) return b;
        return Quaternion::Slerp(Quaternion::Euler(a), Quaternion::Euler(b), t).EulerAngles();
      };
      target->SetLocalEulerAngles(SampleKeys(track.localEuler, state.time, slerpEuler));
    }
  }
}

}  // namespace engine
