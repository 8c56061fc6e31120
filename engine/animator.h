#pragma once

// Animator state: named boolean and number parameters that drive an object's animation.
// The state machine itself is the renderer's business; scripts set and read the flags.

#include <map>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
 public:
  void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
  // False for a flag never set.
  bool GetBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  float GetFloat(std::string_view name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
  }
  float speed = 1;

 private:
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
