#pragma once

// A door that opens while bodies stand in the trigger volume of its object and closes when the
// last one leaves. This base counts the bodies; the door kinds decide how to move.
//
// Only the first entry and the last exit call AnimateOpen / AnimateClose. Their argument is
// "Player" when the body causing that call is tagged "Player", and empty otherwise, so a door
// can tell the player from a skeleton walking through it.

#include <string_view>

#include "engine/component.h"
#include "engine/game_object.h"

namespace Dreadmere {

class AbstractOpenDoors : public engine::Component {
 public:
  int inside_objects_number = 0;  // bodies inside the trigger volume now

  virtual void AnimateOpen(std::string_view other) = 0;
  virtual void AnimateClose(std::string_view other) = 0;

  void OnTriggerEnter(engine::GameObject& other) override;
  void OnTriggerExit(engine::GameObject& other) override;

 protected:
  AbstractOpenDoors() = default;
  AbstractOpenDoors(const AbstractOpenDoors&) = default;
};

}  // namespace Dreadmere
