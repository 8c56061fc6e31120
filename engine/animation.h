#pragma once

// Animation clips and the clip player component.
//
// A clip holds keyframe tracks of local position and local Euler rotation, each for the object
// itself or a descendant named by a path ("Leaf" or "Frame/Leaf"). Values between keyframes are
// interpolated linearly (positions) or by slerp (rotations); before the first and after the
// last keyframe the end values hold.
//
// The player steps in its Update with the frame's game-time step times the state's speed. A
// positive speed plays from the state's time towards the length, a negative one backwards
// towards 0; reaching the end applies the end pose and stops (WrapMode::Once) or wraps
// (WrapMode::Loop). To play a clip backwards from its end: state.speed = -1, state.time =
// state.length(), Play(name).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

enum class WrapMode { Once, Loop };

struct Vector3Key {
  float time = 0;
  Vector3 value;
};

struct AnimationTrack {
  std::string path;                       // "" for the animated object itself
  std::vector<Vector3Key> localPosition;  // ascending times; empty leaves the position alone
  std::vector<Vector3Key> localEuler;     // degrees; empty leaves the rotation alone
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationTrack> tracks;
};

struct AnimationState {
  std::shared_ptr<const AnimationClip> clip;
  float time = 0;
  float speed = 1;
  bool playing = false;
  float length() const { return clip ? clip->length : 0; }
  const std::string& name() const { return clip->name; }
};

class Animation : public ComponentOf<Animation> {
 public:
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  // The state of the named clip, or nullptr.
  AnimationState* State(std::string_view name);
  // Starts the named clip from its state's current time (other clips stop); false when unknown.
  bool Play(std::string_view name);
  // Plays the first clip added.
  bool Play();
  void Stop();
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Applies the named clip's pose at its state's time without playing.
  void Sample(std::string_view name);

  void Update() override;

 private:
  void Apply(const AnimationState& state);
  std::vector<AnimationState> states_;
};

}  // namespace engine
